#pragma once
// The settings of a level's goals and limits that the level gives as they stand.
//
// WinningConditions derives from this struct, so the checks read them as its own fields
// (`TimeGiven`, `scoreToReach`, ...), and the level file's "goals" section is read into the
// same struct: the level scene hands it over in one assignment. The defaults below are those
// of a new level and of a file that leaves a field out. The file's names, ranges and
// messages for these fields are the table kGoalSettingFields (scenes/GoalsFile.h): a new
// setting is a field here and a line there.
#include <array>

namespace gf {

struct GoalSettings {
  float checkSpeed = 1;             // seconds between check passes and collection passes
  bool specialTheLeftovers = true;  // at the end, leftover time and moves become specials
  float secondsPerSpecial = 5;
  int movesPerSpecial = 5;
  bool popSpecialsBeforeEnd = true;  // at the end, fire every special left on the board
  bool isTimerGame = false;
  float TimeGiven = 120;
  bool isScoreGame = false;
  int scoreToReach = 100000;  // the score must pass it, not just reach it
  bool isMaxMovesGame = false;
  int allowedMoves = 40;  // lowered by the end-of-game conversion
  bool isClearShadedGame = false;
  bool isGetTypesGame = false;
  std::array<int, 9> numToGet{};  // pieces to destroy, by colour
  bool isTreasureGame = false;
  int numOfTreasures = 3;  // to collect; also the most ever spawned and not collected
  int maxOnScreen = 2;     // most treasures on the board at once
  int chanceToSpawn = 10;  // percent, 1 to 100 (see WinningConditions::canSpawnTreasure)
};

}  // namespace gf
