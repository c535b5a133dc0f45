#pragma once
// The panels and the layout of a level file: the ordered list of panel kinds with their
// settings, and for every cell its panel kind and strength, an optional preset piece kind and
// an optional preset colour (docs/levels.md, "Panels and layout").
//
// The per-cell arrays run row by row from the top row, each row left to right: the entry of
// cell [x, y] is at (boardHeight - 1 - y) * boardWidth + x. A file gives them either as flat
// arrays (panelArray, pStrength, pieceArray, colorArray) or drawn as rows of tokens, top row
// first (panelRows, pieceRows, colorRows); both forms load into the same arrays.
//
// Every rule is checked when the file loads; a layout that breaks one never starts, and the
// one message names the file, the field, the cell [x, y] and what was expected. A portal
// entrance with no exit of its strength is allowed but reported as a warning.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gf {

class BoardLayout;
class LevelReader;
class PanelDefinition;
class SceneObject;
struct LevelData;

// One panel kind of the level. Settings left unset keep the kind's own.
struct PanelKindData {
  std::string kind;  // the registered kind name, e.g. "RockPanel"
  char mark = 0;     // its letter in panelRows (the kind's usual letter when 0)
  std::optional<bool> isInFront, hasStartingPiece, hasDefaultPanel, hasNoSkin;
  std::optional<int> defaultStrength;
  int skins = 0;           // skin pictures, one per strength (0: the kind's usual number)
  float frameTime = 0.1f;  // portals: seconds per animation frame
  static constexpr int kMaxStrength = 99;
  static constexpr int kMaxSkins = 16;
};

// The kind list of a file that gives none: the basic panel alone.
PanelKindData basicPanelKind();
// The usual panelRows letter of a kind ('.' for BasicPanel, 'R' for RockPanel, ...; '?' when
// it has none).
char usualPanelMark(const std::string& kind);
// The usual number of skins of a kind.
int usualPanelSkins(const std::string& kind);

struct LayoutData {
  bool randomOnStart = false;
  std::vector<int> randomPanelLimit;  // one per panel kind
  std::vector<int> panelArray, pStrength, pieceArray, colorArray;  // one per cell, in the cell order
};

// Reads the "panels" and "layout" sections (either may be null: absent) into `level`, whose
// board size, colours and piece kinds are already read. The first fault goes to `reader`;
// warnings are appended to level.warnings.
void readPanelsAndLayout(LevelReader& reader, const nlohmann::json* panels, const nlohmann::json* layout, LevelData& level);

// The level's panel kinds on the panel manager, in order, configured and skinned. A name the
// registry does not know is logged and left out.
std::vector<PanelDefinition*> addPanelKinds(SceneObject& panelManager, const LevelData& level);
// Fills the layout's arrays, scatter settings and limits from the level.
void applyLayout(BoardLayout& layout, const LevelData& level);

}  // namespace gf
