#pragma once
// The goals part of a level file, and which level the file is.
//
//   "level": {"ID": 7, "mode": "Adventure", "intro": "..."}   optional; default: from where the
//            file lies; "intro" is the start card's line on what the level teaches
//   "goals": {"isTimerGame": true, "TimeGiven": 90, "isScoreGame": true, ...}
//
// Every field of "goals" is optional and takes the game's default (GoalsData below); an
// unknown field, a wrong type or a value out of range is refused as everywhere in the file.
// Beyond single values the loader checks that the level can work: "numToGet" has 9 entries,
// the treasure goal fits on the board edge the pieces fall toward (both edges in Adventure,
// whose gravity is drawn at start), a level has at most 9 piece kinds, and the colours to
// collect are ones the level draws and checks. A level without a time limit loads with a
// warning: only time left counts as a win, so it can never be won.
#include <array>
#include <optional>
#include <string>

#include "goals/GoalSettings.h"
#include "progress/ModeGame.h"
#include "scenes/SettingFields.h"

namespace gf {

class LevelReader;
class SceneObject;
class WinningConditions;
struct LevelData;

inline constexpr double kMaxGoalSeconds = 36000;  // the longest time limit, and the checks' periods
inline constexpr int kMaxGoalCount = 1000000000;  // the largest score, move limit and count

// The "goals" section, and the "level" section beside it: the settings of WinningConditions
// that it takes as they stand (goals/GoalSettings.h, with the defaults of a new level), the
// goal cells' count, and which level this is.
struct GoalsData : GoalSettings {
  int treasureGoal = 0;  // how many goal cells, from the corner along the edge

  // "level": which level this is; none: the level scene decides (from the file's place).
  std::optional<int> ID;
  std::optional<ModeGame> mode;
  // "level.intro": what the level teaches, in a line for the player (its start card).
  std::string intro;
};

// The fields of "goals", in the order they are read. The checks that need the rest of the
// level (the colours to collect, the goal cells along the floor) follow in readGoals.
inline constexpr SettingField<GoalsData> kGoalSettingFields[] = {
    {"checkSpeed", &GoalsData::checkSpeed, SettingRange::above(0, kMaxGoalSeconds)},
    {"specialTheLeftovers", &GoalsData::specialTheLeftovers},
    {"secondsPerSpecial", &GoalsData::secondsPerSpecial, SettingRange::above(0, kMaxGoalSeconds)},
    {"movesPerSpecial", &GoalsData::movesPerSpecial, {1, kMaxGoalCount}},
    {"popSpecialsBeforeEnd", &GoalsData::popSpecialsBeforeEnd},
    {"isTimerGame", &GoalsData::isTimerGame},
    {"TimeGiven", &GoalsData::TimeGiven, SettingRange::above(0, kMaxGoalSeconds)},
    {"isScoreGame", &GoalsData::isScoreGame},
    {"scoreToReach", &GoalsData::scoreToReach, {0, kMaxGoalCount}},
    {"isMaxMovesGame", &GoalsData::isMaxMovesGame},
    {"allowedMoves", &GoalsData::allowedMoves, {1, kMaxGoalCount}},
    {"isClearShadedGame", &GoalsData::isClearShadedGame},
    {"isGetTypesGame", &GoalsData::isGetTypesGame},
    {"numToGet", &GoalsData::numToGet, {0, kMaxGoalCount}},
    {"isTreasureGame", &GoalsData::isTreasureGame},
    {"numOfTreasures", &GoalsData::numOfTreasures, {1, kMaxGoalCount}},
    {"maxOnScreen", &GoalsData::maxOnScreen, {1, kMaxGoalCount}},
    // The chance is turned into "one in 100 / chance": 0 would divide by zero.
    {"chanceToSpawn", &GoalsData::chanceToSpawn, {1, 100}},
    {"treasureGoal", &GoalsData::treasureGoal, {0, kMaxGoalCount}},
};

inline constexpr int kMaxPieceKindsWithGoals = 9;  // the collect counts have nine entries

// Reads "level" and "goals" (either may be null) into level.goals and checks them against
// the rest of the level, which must be read already. Warnings go to level.warnings.
void readGoals(LevelReader& reader, const nlohmann::json* levelPart, const nlohmann::json* goals, LevelData& level);

// Gives a WinningConditions the level's settings.
void applyGoals(WinningConditions& wc, const GoalsData& goals);
// Gives the goals their text objects on the scene's in-game window: the moves left (with its
// caption) in the bottom band, and the time left over the time bar while leftover time is
// converted; and, in a treasure level, an arrow by the treasure count that shows where the
// treasures go (turned by a TreasureDirection on the goals' own object, which starts after
// the board has drawn its gravity).
void addGoalDisplay(SceneObject& inGameWindow, WinningConditions& wc);

}  // namespace gf
