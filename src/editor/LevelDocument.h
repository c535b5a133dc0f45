#pragma once
// A level file opened for editing: the file's JSON as it was read (every section, its field
// order and the `comment` kept), and the board drawn as four layers of tokens per cell, the
// tokens of the file's drawn rows (docs/levels.md):
//   panel   layout.panelRows   ".", "R2", "A1"  (a mark, optionally a strength)
//   piece   layout.pieceRows   "." or a kind of "pieces" by name or index
//   colour  layout.colorRows   "." or a colour number 1..N (relative colours)
//   board   board              "?" or a colour letter, optionally ":Kind"
// A layer read from flat arrays (panelArray, ...) is turned into tokens too.
//
// Writing puts back into the JSON only the layers that changed (as drawn rows, in the house
// style of JsonStyle.h); an unchanged layer keeps the file's own text, so opening a file and
// writing it again gives the same bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/JsonStyle.h"

namespace gf::editor {

struct CellTokens {
  std::string panel = ".";
  std::string piece = ".";
  std::string colour = ".";
  std::string board = "?";
  bool operator==(const CellTokens&) const = default;
};

enum class Layer { Panel, Piece, Colour, Board };
inline constexpr Layer kLayers[] = {Layer::Panel, Layer::Piece, Layer::Colour, Layer::Board};

// The empty token of a layer ("." or "?").
std::string_view emptyToken(Layer layer);
std::string& tokenOf(CellTokens& c, Layer layer);
const std::string& tokenOf(const CellTokens& c, Layer layer);

class LevelDocument {
public:
  // Reads JSON text. Only text that is not a JSON object is refused (the message says why);
  // a file that the level loader would refuse still opens, so that its fault can be mended.
  static std::optional<LevelDocument> parse(std::string_view text, std::string* error = nullptr);
  // A new level: `width` x `height`, every cell ordinary.
  static LevelDocument blank(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // [x, y] as on the game board: y = 0 is the bottom row.
  CellTokens& at(int x, int y) { return cells_[std::size_t(y * width_ + x)]; }
  const CellTokens& at(int x, int y) const { return cells_[std::size_t(y * width_ + x)]; }

  // The file's sections other than the drawn layers. Editing code changes settings here.
  Json& json() { return json_; }
  const Json& json() const { return json_; }
  // A section (created empty at the end when absent, for writing).
  Json& section(const std::string& name);
  // A field of a section, or null.
  const Json* field(std::string_view section, std::string_view key) const;

  // The board's size. Cells keep their [x, y]; new cells are empty. Also sets
  // gameManager.boardWidth and boardHeight.
  void resize(int width, int height);
  // Replaces every cell (a board of another size, after a turn).
  void setCells(int width, int height, std::vector<CellTokens> cells);
  const std::vector<CellTokens>& cells() const { return cells_; }

  // Whether a layer has anything but empty tokens.
  bool layerUsed(Layer layer) const;
  // The layer's tokens as drawn rows, top row first, columns lined up.
  std::vector<std::string> rowsOf(Layer layer) const;

  // The level file's text: the JSON with every changed layer written back as rows.
  std::string write() const;

  bool operator==(const LevelDocument& o) const {
    return width_ == o.width_ && height_ == o.height_ && cells_ == o.cells_ && json_ == o.json_;
  }

private:
  void readLayers();
  bool layerChanged(Layer layer) const;

  Json json_ = Json::object();
  int width_ = 4, height_ = 4;
  std::vector<CellTokens> cells_;
  // As read, to tell which layers changed.
  int readWidth_ = 4, readHeight_ = 4;
  std::vector<CellTokens> readCells_;
  // The column width of each layer's rows as the file draws them (tokens padded to it).
  std::size_t column_[4] = {2, 1, 1, 1};
};

}  // namespace gf::editor
