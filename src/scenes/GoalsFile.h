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

#include <nlohmann/json_fwd.hpp>

#include "progress/ModeGame.h"

namespace gf {

class LevelReader;
class SceneObject;
class WinningConditions;
struct LevelData;

// The settings of WinningConditions, with the defaults of a new level.
struct GoalsData {
  float checkSpeed = 1;
  bool specialTheLeftovers = true;
  float secondsPerSpecial = 5;
  int movesPerSpecial = 5;
  bool popSpecialsBeforeEnd = true;
  bool isTimerGame = false;
  float TimeGiven = 120;
  bool isScoreGame = false;
  int scoreToReach = 100000;
  bool isMaxMovesGame = false;
  int allowedMoves = 40;
  bool isClearShadedGame = false;
  bool isGetTypesGame = false;
  std::array<int, 9> numToGet{};
  bool isTreasureGame = false;
  int numOfTreasures = 3;
  int maxOnScreen = 2;
  int chanceToSpawn = 10;
  int treasureGoal = 0;  // how many goal cells, from the corner along the edge

  // "level": which level this is; none: the level scene decides (from the file's place).
  std::optional<int> ID;
  std::optional<ModeGame> mode;
  // "level.intro": what the level teaches, in a line for the player (its start card).
  std::string intro;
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
