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
// the name to the top-level field list. A section of single values ("gameManager", "goals")
// is read from a field table (scenes/SettingFields.h): a new setting is a member of its
// struct, with its default, and a line in the table, with its name and range.
//
// Loading never throws and never half-succeeds: a file that is not valid JSON, has an unknown
// field, a wrong type, a value out of range or a board of the wrong size gives one message
// naming the file, the field and what was expected, and no level.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameManagerSettings.h"
#include "scenes/GoalsFile.h"
#include "scenes/LayoutFile.h"
#include "scenes/SettingFields.h"

namespace gf {

// The sides a board may have, in cells (gameManager.boardWidth and boardHeight). 48 x 48 is
// the largest board that keeps the software path's frames within 8 ms and the simulator at a
// hundred times real time (docs/performance.md); 64 x 64 did neither.
inline constexpr int kMinBoardSide = 1;
inline constexpr int kMaxBoardSide = 48;

inline constexpr int kMaxColours = 9;  // colours a level may have (gameManager.NumOfActiveType)
inline constexpr double kMaxSettingSeconds = 3600;  // the longest of the engine's timings

// The "gameManager" section: the GameManager's settings that the engine takes as they stand
// (engine/GameManagerSettings.h, with the defaults of a new GameManager), and two that the
// level scene turns into visuals. Scene references (text visuals, the combo pop-up, the
// managers) are made by the level scene, not stored.
struct GameSettings : GameManagerSettings {
  bool scoreHUD = false;         // the cells get the standard score pop-up
  std::string defaultBackPanel;  // picture of the back panel; empty: none
};

// The fields of "gameManager", in the order they are read.
inline constexpr SettingField<GameSettings> kGameSettingFields[] = {
    {"usingPoolManager", &GameSettings::usingPoolManager},
    {"boardWidth", &GameSettings::boardWidth, {kMinBoardSide, kMaxBoardSide}},
    {"boardHeight", &GameSettings::boardHeight, {kMinBoardSide, kMaxBoardSide}},
    {"size", &GameSettings::size, SettingRange::above(0, 1000)},
    // The piece must keep some room inside its cell: padding eats it from both sides.
    {"paddingPercentage", &GameSettings::paddingPercentage, SettingRange::below(0, 50)},
    {"showCorners", &GameSettings::showCorners},
    {"showGrid", &GameSettings::showGrid},
    {"showPaddedTile", &GameSettings::showPaddedTile},
    {"NumOfActiveType", &GameSettings::NumOfActiveType, {1, kMaxColours}},
    {"eliminatePreStartMatch", &GameSettings::eliminatePreStartMatch},
    {"pieceDropExtraEffect", &GameSettings::pieceDropExtraEffect},
    {"moveOnlyAfterSettle", &GameSettings::moveOnlyAfterSettle},
    {"movingResetsCombo", &GameSettings::movingResetsCombo},
    {"delayedGravity", &GameSettings::delayedGravity},
    {"gravityDelayTime", &GameSettings::gravityDelayTime, {0, kMaxSettingSeconds}},
    {"acceleratedVelocity", &GameSettings::acceleratedVelocity},
    {"displayScoreHUD", &GameSettings::displayScoreHUD},
    {"scoreHUD", &GameSettings::scoreHUD},
    {"piecesDropSpeed", &GameSettings::piecesDropSpeed, {0, kMaxSettingSeconds}},
    {"boardRefreshSpeed", &GameSettings::boardRefreshSpeed, {0, kMaxSettingSeconds}},
    {"gameUpdateSpeed", &GameSettings::gameUpdateSpeed, {0, kMaxSettingSeconds}},
    {"noMoreMoveResetTime", &GameSettings::noMoreMoveResetTime, {0, kMaxSettingSeconds}},
    {"suggestionTimer", &GameSettings::suggestionTimer, {0, kMaxSettingSeconds}},
    {"gemSwitchSpeed", &GameSettings::gemSwitchSpeed, {0, kMaxSettingSeconds}},
    {"currentGravity", &GameSettings::currentGravity},
    {"defaultBackPanel", &GameSettings::defaultBackPanel},
};

// A single-value setting of "gameManager" or "goals", for tools that write level files (the
// editor): its default as the file writes it, and the values it may take. Empty for a name
// that neither table has.
struct LevelSetting {
  nlohmann::json byDefault;
  SettingRange range;
};
std::optional<LevelSetting> levelSetting(std::string_view section, std::string_view key);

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
  static constexpr int kMaxColours = gf::kMaxColours;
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
