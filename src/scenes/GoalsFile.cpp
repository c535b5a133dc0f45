/*
 * Reads the level and goals sections of a level file, checks them against the rest of the level
 * and hands the result to the running game. readGoals works in stages, and a stage is skipped once
 * the reader has failed, so no check works on half-read data. applyGoals then copies the settings
 * into a WinningConditions. addGoalDisplay reads the move limit and the treasure switch back from
 * that object, so it has to run after applyGoals to show the level's own values.
 */
#include "scenes/GoalsFile.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "goals/TreasureDirection.h"
#include "goals/WinningConditions.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelReader.h"
#include "scenes/LevelScene.h"
#include "platform/ui/UiKit.h"

namespace gf {
namespace {
using nlohmann::json;

// Equals both level counts in SettingGame; if those grow, this must grow too, or the new levels'
// IDs are refused.
constexpr int kMaxLevelNumber = 80;
constexpr int kDisplayedCollectColours = 6;  // the in-game display's collect slots
constexpr long kMaxIntroLetters = 100;

void readLevelPart(LevelReader& reader, const json& v, GoalsData& g) {
  ObjectReader r(reader, v, "level");
  r.integer("ID", g.ID, 1, kMaxLevelNumber);
  ModeGame mode = ModeGame::Classic;
  // g.mode is set only when the file names a mode, so the later checks can tell a missing mode
  // from Classic.
  if (r.has("mode")) {
    r.choice<ModeGame>("mode", mode, {{"Classic", ModeGame::Classic}, {"Adventure", ModeGame::Adventure}});
    g.mode = mode;
  }
  r.text("intro", g.intro);
  // The start card has room for four short lines.
  const auto letters = std::count_if(g.intro.begin(), g.intro.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // The count skips UTF-8 continuation bytes (those whose top bits are 10), so it gives code
  // points, not bytes: an accented e stored as 0xC3 0xA9 counts once. Exactly 100 letters pass and
  // 101 fail. The r.ok() test keeps this message from following an earlier error.
  if (r.ok() && (letters > kMaxIntroLetters || g.intro.find('\n') != std::string::npos))
    reader.failWith("level.intro", "one line of at most " + std::to_string(kMaxIntroLetters) +
                                       " letters for the start card, found " + std::to_string(letters) +
                                       (g.intro.find('\n') != std::string::npos ? " with a line break" : ""));
  r.finish();
}

// The names, ranges and reading order all come from kGoalSettingFields, so a new goal setting
// needs a row in that table and no code here.
void readGoalFields(LevelReader& reader, const json& v, GoalsData& g) {
  ObjectReader r(reader, v, "goals");
  readSettingFields<GoalsData>(r, kGoalSettingFields, g);
  r.finish();
}

// For error messages only. The index is the one used in numToGet: 0 is R, and 5 is O, the last
// colour the display can show.
const char* colourName(std::size_t i) {
  static constexpr const char* kNames[] = {"R", "G", "B", "Y", "P", "O", "W", "C", "K"};
  return i < std::size(kNames) ? kNames[i] : "?";
}

// A file's own `level` section must name the level where the file lies: a classic/001.json
// saying Adventure 5 would record its wins for Adventure 5 and draw Adventure gravity.
void checkLevelPlace(LevelReader& reader, const LevelData& level) {
  const LevelPlace place = levelPlaceOf(level.file);
  if (!place.known) return;
  const GoalsData& g = level.goals;
  // A value the file leaves out cannot differ, so a level section with only an intro passes in any
  // place.
  const bool idDiffers = g.ID && *g.ID != place.setup.id;
  const bool modeDiffers = g.mode && *g.mode != place.setup.mode;
  if (!idDiffers && !modeDiffers) return;
  // Starts from the file's place and overrides only what was given, so the message names a
  // complete level: a file in the place of Classic 1 that gives only ID 5 is reported as naming
  // Classic 5. When both values differ, the error is put on level.ID.
  LevelPlace named = place;
  if (g.ID) named.setup.id = *g.ID;
  if (g.mode) named.setup.mode = *g.mode;
  reader.failWith(idDiffers ? "level.ID" : "level.mode",
                  "names " + named.sceneName() + " but the file lies where " + place.sceneName() +
                      " is read from; give the number and mode of its place (or leave them out)");
}

// The checks that need the whole level.
void checkLevel(LevelReader& reader, LevelData& level, bool hasGoals) {
  const GoalsData& g = level.goals;
  if (level.pieces.size() > std::size_t(kMaxPieceKindsWithGoals))
    return reader.failWith("pieces", "a level has at most " + std::to_string(kMaxPieceKindsWithGoals) +
                                         " piece kinds (the collect counts have one entry per kind), found " +
                                         std::to_string(level.pieces.size()));
  if (g.isGetTypesGame) {
    const std::size_t kinds = level.pieces.size();
    const int colours = level.colourCount();
    bool any = false;
    // A wanted colour must pass three limits in turn, and the first one it breaks is reported.
    // With 7 piece kinds and 5 colours, index 7 fails as never checked and index 5 as never drawn;
    // with 8 kinds and 7 colours, index 6 passes both and fails on the display's six slots.
    for (std::size_t i = 0; i < g.numToGet.size(); ++i) {
      if (g.numToGet[i] <= 0) continue;
      any = true;
      const std::string path = "goals.numToGet[" + std::to_string(i) + "]";
      // The goal checks colour i only when the level has more than i piece kinds.
      if (i >= kinds)
        return reader.failWith(path, std::string("colour ") + colourName(i) + " is never checked: the collect goal counts " +
                                         "the colours 0 to " + std::to_string(kinds - 1) + " (one per piece kind, " +
                                         std::to_string(kinds) + " here)");
      if (int(i) >= colours)
        return reader.failWith(path, std::string("colour ") + colourName(i) + " never appears: the level draws " +
                                         std::to_string(colours) + " colours (gameManager.NumOfActiveType and the skins)");
      if (i >= std::size_t(kDisplayedCollectColours))
        return reader.failWith(path, std::string("colour ") + colourName(i) + " cannot be collected: the in-game display " +
                                         "shows collect targets for the colours R to O (0 to " +
                                         std::to_string(kDisplayedCollectColours - 1) + ") only");
    }
    if (!any) return reader.failWith("goals.numToGet", "isGetTypesGame is on but no colour has a count above 0");
  }
  if (g.isTreasureGame) {
    const int w = level.gameManager.boardWidth, h = level.gameManager.boardHeight;
    const bool vertical = level.gameManager.currentGravity == Gravity::UP || level.gameManager.currentGravity == Gravity::DOWN;
    // A mode given in the file is used first, then the mode of the file's place; a file in no
    // known place is checked as Classic.
    ModeGame mode = g.mode ? *g.mode : ModeGame::Classic;
    if (!g.mode) {
      const LevelPlace place = levelPlaceOf(level.file);
      if (place.known) mode = place.setup.mode;
    }
    // Adventure levels draw their gravity at start: the goal must fit along either edge.
    const int edge = mode == ModeGame::Adventure ? std::min(w, h) : vertical ? w : h;
    // On a board 9 wide and 7 high, Classic with gravity DOWN allows up to 9 goal cells and with
    // LEFT up to 7; Adventure allows 7 whatever gravity the file gives.
    const std::string which = mode == ModeGame::Adventure ? "the shorter board side (Adventure gravity is drawn at start)"
                              : vertical                   ? "the board width (gameManager.boardWidth)"
                                                           : "the board height (gameManager.boardHeight)";
    // The field's own range admits 0, which is also the default, so a treasure level that leaves
    // the count out is refused here.
    if (g.treasureGoal < 1 || g.treasureGoal > edge)
      return reader.failWith("goals.treasureGoal", "expected the number of goal cells, from 1 to " + std::to_string(edge) +
                                                       ", " + which + "; found " + std::to_string(g.treasureGoal));
    bool treasureKind = false;
    for (const PieceKindData& k : level.pieces) treasureKind = treasureKind || k.kind == "TreasurePiece";
    if (!treasureKind) return reader.failWith("pieces", "a treasure level needs the kind \"TreasurePiece\" in its pieces");
  }
  // A file without a goals section is a free-play board (samples, engine tests): nothing to warn about.
  if (!hasGoals) return;
  // A level with every goal and limit off gets both warnings, since its timer is off too. Warnings
  // do not stop the load.
  if (!g.isTimerGame)
    level.warnings.push_back(level.file + ": goals.isTimerGame is off: only time left counts as a win, so this level can never be won");
  if (!g.isTimerGame && !g.isScoreGame && !g.isMaxMovesGame && !g.isClearShadedGame && !g.isGetTypesGame &&
      !g.isTreasureGame)
    level.warnings.push_back(level.file + ": no goal or limit is on: the level never ends by itself");
}
}  // namespace

// The place is checked before the goals are read, so a file that names the wrong level is reported
// as that first. checkLevel runs even when both sections are null, so the limit on piece kinds
// holds for free-play boards too.
void readGoals(LevelReader& reader, const json* levelPart, const json* goals, LevelData& level) {
  if (levelPart && !reader.failed()) readLevelPart(reader, *levelPart, level.goals);
  if (levelPart && !reader.failed()) checkLevelPlace(reader, level);
  if (goals && !reader.failed()) readGoalFields(reader, *goals, level.goals);
  if (!reader.failed()) checkLevel(reader, level, goals != nullptr);
}

void applyGoals(WinningConditions& wc, const GoalsData& g) {
  // The cast assigns only the GoalSettings part; what WinningConditions adds itself is left alone.
  // Its treasureGoal is a list of cells where GoalsData has a count, so a count of 3 becomes three
  // default CellRef entries, with no position chosen here.
  static_cast<GoalSettings&>(wc) = g;
  wc.treasureGoal.assign(std::size_t(g.treasureGoal), CellRef{});
}

// A window that lacks one of the named children goes without that part, and the matching pointer
// in wc is not touched.
void addGoalDisplay(SceneObject& inGameWindow, WinningConditions& wc) {
  if (SceneObject* bottom = inGameWindow.findChild("Bottom")) {
    SceneObject& moves = ui::group(*bottom, "Moves", {400, -10, -1});
    wc.movesLabel = &ui::label(moves, "Caption", "MOVES", 36, {0, 70, 0}, ui::kGold, true);
    wc.movesText = &ui::title(moves, "Count", std::to_string(wc.allowedMoves), 72, {0, -10, 0});
  }
  if (SceneObject* bar = inGameWindow.findChild("TimeBar")) wc.timeText = &ui::title(*bar, "TimeLeft", "", 34, {0, 0, -0.5f});
  if (SceneObject* treasure = inGameWindow.findChild("TargetTreasure"); treasure && wc.isTreasureGame) {
    // TreasureDirection leaves DOWN at the arrow's rest rotation, turns UP by 180 and RIGHT
    // by 90 from it, and sets LEFT to no rotation at all. So the arrow points left when
    // unturned (the picture, drawn pointing down, is turned a quarter clockwise inside it)
    // and rests a quarter anticlockwise, pointing down.
    SceneObject& arrow = ui::group(*treasure, "Arrow", {90, 10, -0.5f});
    arrow.setLocalRotation(90);
    // At rest the two turns cancel (90 - 90 = 0) and the picture points down as drawn. For LEFT
    // the arrow is at 0, which leaves -90: down turned clockwise, so left. For RIGHT, 180 - 90 =
    // 90 points it right. Changing one angle without the other breaks all four directions.
    ui::sprite(arrow, "Picture", "ui/icon/arrow", {64, 64}, {}, 4).object().setLocalRotation(-90);
    wc.object().add<TreasureDirection>().myArrow = &arrow;
  }
}

}  // namespace gf
