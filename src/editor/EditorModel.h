#pragma once
// The level editor's model: a level document, the operations a designer does on it (paint,
// erase, resize, mirror, turn, settings), undo and redo of every one, the level loader's
// verdict on the current state, and saving. No SDL: the editor scene draws it and feeds it
// clicks; the tests drive it directly.
//
// Every operation that changes something is one undo step (a drag of the brush is one step
// for the whole stroke) and moves `revision()` on; one that changes nothing is no step.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelDocument.h"
#include "scenes/LevelFile.h"

namespace gf::editor {

// What a click on the board does.
struct Tool {
  enum class Kind { Panel, Portal, Piece, Colour, TreasureGoal, Erase };
  Kind kind = Kind::Panel;
  std::string name;  // Panel: the panel kind; Piece: the piece kind
  int strength = 1;  // Panel: the strength it paints
  int colour = 0;    // Colour: 0..8 (R G B Y P O W C K)
};

// Painting in mirror image: each brush stroke is repeated across the middle line(s).
enum class Symmetry { None, LeftRight, UpDown, Both };

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

// One message about the level: the loader's one line (a fault or a warning) and the cells it
// names.
struct Finding {
  bool error = false;
  std::string text;
  std::vector<Cell> cells;
};

struct Validation {
  std::vector<Finding> findings;   // the fault first, if any, then the warnings
  std::optional<LevelData> level;  // what the loader made of it; none when it refused
  bool ok() const { return level.has_value(); }
};

// The cells a loader message names: "cell [x, y]" wherever it appears, and a drawn row's
// "board[i]: token t" or "...Rows[i]: token t".
std::vector<Cell> cellsNamedIn(const std::string& message, int width, int height);

class EditorModel {
public:
  // `path` is where the level is saved (and the file name in messages).
  EditorModel(LevelDocument document, std::string path);

  const LevelDocument& document() const { return doc_; }
  const std::string& path() const { return path_; }
  std::uint64_t revision() const { return revision_; }
  bool dirty() const { return revision_ != savedRevision_; }

  // Painting. Each returns whether something changed.
  Symmetry symmetry = Symmetry::None;
  bool paint(int x, int y, const Tool& tool);
  bool erase(int x, int y);  // every layer of the cell back to empty
  // A brush drag: the paints between begin and end are one undo step.
  void beginStroke();
  void endStroke();
  // The pair number an exit click would close (0: the next portal click opens a pair).
  int openPortal() const { return openPortal_; }

  // The board.
  bool resize(int width, int height);
  bool flipLeftRight();
  bool flipUpDown();
  bool turnClockwise();

  // Settings: a field of a section ("gameManager", "goals", "level", ...). A null value
  // removes the field (it takes the game's default).
  bool setField(const std::string& section, const std::string& key, const Json& value);
  Json fieldOr(const std::string& section, const std::string& key, const Json& fallback) const;
  // A setting of "gameManager" or "goals" (scenes/LevelFile.h's tables): the file's own
  // value, or the game's default when the file leaves it out.
  Json setting(const std::string& section, const std::string& key) const;
  bool setComment(const std::string& text);
  // The piece kinds: a special kind on or off (kept in the order that lets bigger patterns
  // win), and a kind's points.
  bool setPieceKind(const std::string& kind, bool present);
  bool hasPieceKind(const std::string& kind) const;
  bool setScore(const std::string& kind, int scorePerCube);

  // Undo and redo.
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  bool undo();
  bool redo();
  static constexpr std::size_t kUndoDepth = 500;

  // The loader's verdict on the level as it stands (worked out once per revision), with the
  // editor's own warnings for Adventure boards.
  const Validation& validation();
  // The file's text as it would be saved.
  std::string text() const { return doc_.write(); }

  // Writes the file atomically (temporary file, flush to disk, rename); a failure leaves the
  // old file as it was and says why.
  bool save(std::string* error = nullptr);

  // What the palette shows for a cell's tokens (for drawing): the panel kind and strength,
  // the piece kind (empty: none), the board colour (-1: none).
  struct CellView {
    std::string panelKind;  // "BasicPanel", "RockPanel", ...; empty when the mark is unknown
    int strength = 0;
    std::string pieceKind;
    int boardColour = -1;
    std::string boardKind;  // the board token's ":Kind", resolved to a name
    int colourGroup = 0;    // colorRows number (0: random)
  };
  CellView view(int x, int y) const;
  // The treasure goal cells as the level's gravity places them.
  std::vector<Cell> treasureGoalCells() const;
  int colourCount() const;  // colours in play (NumOfActiveType, capped by the first kind's skins)

private:
  struct State {
    LevelDocument doc;
    int openPortal = 0;
  };
  // Runs a change; keeps an undo step when it changed something.
  template <class F>
  bool change(F&& f);
  bool paintOne(int x, int y, const Tool& tool);
  int panelIndex(const std::string& kind);  // adds the kind to "panels" when missing
  std::string panelToken(const std::string& kind, int strength);
  std::string markOfIndex(int index) const;
  int freePortalNumber() const;
  void keepPieceOff(CellTokens& c) const;
  bool flipOrTurn(int mode);

  LevelDocument doc_;
  std::string path_;
  int openPortal_ = 0;
  std::vector<State> undo_, redo_;
  bool inStroke_ = false;
  bool strokeChanged_ = false;
  std::uint64_t revision_ = 1, savedRevision_ = 1;
  std::uint64_t validatedRevision_ = 0;
  Validation validation_;
};

// Opens a level file for editing: the file as it is, or a new 8 x 8 level when it does not
// exist yet. Refuses (with the reason) a file that cannot be read or is not a JSON object.
std::optional<EditorModel> openForEditing(const std::string& path, std::string* error);

}  // namespace gf::editor
