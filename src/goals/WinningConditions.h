#pragma once
// The goals and limits of one level, and the end of the level.
//
// A component on the "GameManagerPanel" object, beside the GameManager (publishing itself in
// PlexUtils::wc() when the GameManager wakes). At scene start it reports the goals to the LevelManager and starts three
// routines: the check pass "routineCheck" (every checkSpeed seconds), the level clock "timer"
// (one second per tick) and the treasure collection "collectTreasure". The first check that
// finds its goal met or its limit reached starts the end-of-game sequence "gameOver": input
// stops, leftover time and moves become specials, every special left is fired one at a time
// once the board has settled, and LevelManager::EndGame decides win or loss.
//
// Every routine runs its first step inside the call that starts it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/GameEvents.h"
#include "engine/GamePiece.h"
#include "goals/GoalSettings.h"
#include "platform/Component.h"

namespace gf {

class Board;
class GameManager;
class Label;
class PieceDefinition;

// How far the level's goal has come: `have` of `need` (score: points of the target; collect:
// pieces of the counts, each colour counted up to its own; shaded: layers cleared of those at
// the start; treasure: treasures brought down). `goal` is empty for a level without one.
struct GoalProgress {
  std::string goal;  // "score", "collect", "shaded", "treasure"
  int have = 0;
  int need = 0;
  std::array<int, 9> stillToCollect{};  // collect: pieces still wanted, by colour
  float share() const { return need > 0 ? float(have < need ? have : need) / float(need) : 0.f; }
  bool met() const { return need > 0 && have >= need; }
};

class WinningConditions : public Component, public GameGoals, public GoalSettings {
public:

  // ---- Settings ---------------------------------------------------------------------------
  // Those a level gives as they stand are the GoalSettings this class derives from
  // (checkSpeed, TimeGiven, the goals' switches and sizes, ...). The rest the level scene
  // builds: the texts of the in-game display and the goal cells.
  Label* timeLabel = nullptr;  // a caption for the time; the level scene makes none, so null
  Label* timeText = nullptr;   // the time left while it is converted
  Label* movesLabel = nullptr;  // hidden without a move limit
  Label* movesText = nullptr;   // moves left; hidden without a move limit
  std::vector<CellRef> treasureGoal;  // its length comes with the level; placed at scene start

  // ---- Run-time state --------------------------------------------------------------------
  std::vector<GamePiecePtr> treasureList;  // spawned, on the board, not yet collected
  int treasuresCollected = 0;
  int treasuresSpawned = 0;
  GameManager* gm = nullptr;
  float timeKeeper = 0;     // seconds counted by the clock; raised by the time conversion
  bool isGameOver = false;  // the end-of-game sequence has started
  // Which goal or limit started the end-of-game sequence ("time", "score", "moves",
  // "shaded", "collect", "treasure"); empty while the level runs.
  std::string endReason;
  // The goal as it stood when the end-of-game sequence began, before the leftovers fired.
  GoalProgress progressAtEnd;
  // Told once, when the end-of-game sequence begins, with endReason (the level's banner).
  std::function<void(const std::string& reason)> onEnding;

  // ---- Lifecycle -------------------------------------------------------------------------
  void awake() override;  // links itself to the GameManager on the same object
  void start() override;  // reports the goals and starts the routines
  void onDestroy() override;
  // ---- What the engine asks ---------------------------------------------------------------
  void gameAwake() override;  // publishes itself in PlexUtils::wc()
  bool gameIsEnding() const override { return isGameOver; }

  // ---- The checks (each ends the level when its condition holds) -------------------------
  void checkTime();
  void checkScore();
  void checkMoves();
  void checkShaded();
  void checkNumsOfType();
  void checkTreasures();
  // What is left of the shades: durability + 1 summed over the shaded cells.
  int shadedLeft() const;
  // The level's goal now (the first of treasure, collect, shaded, score that is on).
  GoalProgress progress() const;

  // ---- End of game -----------------------------------------------------------------------
  RoutineId routineCheck();
  RoutineId timer();
  RoutineId gameOver();
  bool convertTime();   // one special from leftover time; true to go on
  bool convertMoves();  // one special from leftover moves; true to go on
  // Turns one random ordinary piece into a random line or bomb special. False (and nothing
  // changes) when no cell holds an ordinary piece or the level lacks those kinds.
  bool randomSpecialABoard();
  Board* getRandomBoard();  // a random cell holding an ordinary piece; null when there is none
  bool hasRemainingSpecials() const;
  void popASpecialPiece();
  void setUpTypes();

  // ---- Treasures -------------------------------------------------------------------------
  void SetTreasureGoal();
  bool canSpawnTreasure() override;
  int treasureSpawned() override { return ++treasuresSpawned; }
  // Joins treasureList (once: a treasure is dressed again when it changes looks).
  void treasureCreated(GamePiece& gp) override;
  // Collection takes the treasure off the list first; one still listed was destroyed on the
  // board, and leaves it uncounted.
  void treasureDestroyed(GamePiece& gp) override;
  // A refill gets a treasure with a chance of one in this many (0: never): 10 percent gives
  // 10, 25 gives 4, 30 gives 3, 40 gives 2, anything from 51 to 100 gives 1.
  static int spawnOneIn(int chanceToSpawn);
  RoutineId collectTreasure();
  // Forgets a treasure that left the board (collected or destroyed).
  void forgetTreasure(const GamePiece& gp);

private:
  Routine routineCheckRoutine();
  Routine timerRoutine();
  Routine gameOverRoutine();
  Routine collectTreasureRoutine();
  // A check found its condition: the first one starts the end-of-game sequence.
  void goalReached(const char* goal);
  PieceDefinition* specialKind(const char* name) const;
  int shadedAtStart_ = 0;
  void playSound(PlayFx fx);
};

}  // namespace gf
