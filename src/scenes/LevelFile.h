#pragma once
// The level file: what one level scene is made of, as plain data, and its strict loader.
//
// A level file is a JSON object with these sections (docs/levels.md is the designers' guide):
//   "gameManager"  the match engine's settings; every one optional, with the game's default
//   "pieces"       the ordered list of piece kinds (index 0: the normal, coloured piece)
//   "board"        optional: the starting pieces, as rows of tokens, top row first
//   "panels"       the ordered list of panel kinds (index 0: the basic panel)
//   "layout"       optional: each cell's panel and strength, preset pieces and colours
//   "level"        optional: the level's ID and mode (default: from where the file lies)
//   "goals"        optional: the goals and limits (scenes/GoalsFile.h)
// Later sections slot in beside these: add the struct here, a reader in LevelFile.cpp, and
// the name to the top-level field list.
//
// Loading never throws and never half-succeeds: a file that is not valid JSON, has an unknown
// field, a wrong type, a value out of range or a board of the wrong size gives one message
// naming the file, the field and what was expected, and no level.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/GoalsFile.h"

#include "scenes/LayoutFile.h"

namespace gf {

// The sides a board may have, in cells (gameManager.boardWidth and boardHeight).
inline constexpr int kMinBoardSide = 1;
inline constexpr int kMaxBoardSide = 64;

// Settings of the GameManager, with the defaults of a freshly made one. Scene references
// (text visuals, the combo pop-up, the managers) are made by the level scene, not stored.
struct GameSettings {
  bool usingPoolManager = false;
  int boardWidth = 4;
  int boardHeight = 4;
  float size = 4.0f;
  float paddingPercentage = 20.0f;
  bool showCorners = false, showGrid = false, showPaddedTile = false;
  int NumOfActiveType = 3;
  bool eliminatePreStartMatch = false;
  bool pieceDropExtraEffect = true;
  bool moveOnlyAfterSettle = false;
  bool movingResetsCombo = true;
  bool delayedGravity = true;
  float gravityDelayTime = 0.3f;
  bool acceleratedVelocity = true;
  bool displayScoreHUD = false;
  bool scoreHUD = false;          // the cells get the standard score pop-up
  float piecesDropSpeed = 0.25f;
  float boardRefreshSpeed = 0.2f;
  float gameUpdateSpeed = 0.2f;
  float noMoreMoveResetTime = 2.0f;
  float suggestionTimer = 5.0f;
  float gemSwitchSpeed = 0.2f;
  int currentGravity = 1;         // Gravity: UP 0, DOWN 1, LEFT 2, RIGHT 3
  std::string defaultBackPanel;   // picture of the back panel; empty: none
};

// One piece kind of the level. Settings left unset keep the kind's own defaults.
struct PieceKindData {
  std::string kind;  // the registered kind name, e.g. "NormalPiece"
  std::optional<int> scorePerCube;
  std::optional<bool> isSpecial;
  std::optional<bool> ignoreReset;
  std::optional<bool> createdByMatch;
  std::optional<bool> isDestructible;
  std::optional<bool> allowGravity;
  int skins = kMaxColours;  // how many colours (skin pictures) the kind has
  static constexpr int kMaxColours = 9;
};

// The kind list of a file that gives none: the normal piece alone.
inline PieceKindData normalKind() {
  PieceKindData k;
  k.kind = "NormalPiece";
  return k;
}

// One cell of the starting board.
struct PresetCell {
  bool keep = true;  // "?": leave what game start put there
  int colour = 0;
  int kind = 0;      // index into LevelData::pieces
};

// The starting board, [x, y] as on the game board (y = 0 is the bottom row).
struct BoardPreset {
  int width = 0, height = 0;
  std::vector<PresetCell> cells;  // x-major: cells[x * height + y]
  const PresetCell& at(int x, int y) const { return cells[std::size_t(x * height + y)]; }
  PresetCell& at(int x, int y) { return cells[std::size_t(x * height + y)]; }
};

struct LevelData {
  std::string file;  // where it was read from, for messages
  GameSettings gameManager;
  std::vector<PieceKindData> pieces{normalKind()};
  std::optional<BoardPreset> board;
  std::vector<PanelKindData> panels{basicPanelKind()};  // "panels" (scenes/LayoutFile.h)
  std::optional<LayoutData> layout;                      // "layout"; none: every cell basic
  GoalsData goals;                                       // "level" and "goals" (scenes/GoalsFile.h)
  std::vector<std::string> warnings;                     // things a designer should know; the level still starts

  // The colours a board token may name: those that game start and refills can draw.
  int colourCount() const;
};

// Which piece kind names exist. The level scene passes the engine's registry; tests may pass
// their own list.
using KindNameTest = std::function<bool(std::string_view)>;

struct LevelLoad {
  std::optional<LevelData> level;
  std::string error;  // one line, set when level is empty
  bool ok() const { return level.has_value(); }
};

// Reads a level from JSON text; `file` names it in messages.
LevelLoad parseLevel(std::string_view text, std::string_view file, const KindNameTest& knownKind);
// Reads a level file from disk.
LevelLoad loadLevelFile(const std::string& path, const KindNameTest& knownKind);

}  // namespace gf
