/*
 * Decides when a level ends and plays out its ending. start reports the goals and starts three
 * loops: the clock raises timeKeeper, the collector raises treasuresCollected, and the check pass
 * compares these and the GameManager's score, moves and counts with the settings. A condition that
 * holds goes to goalReached, which lets the first one start gameOverRoutine. That turns leftovers
 * into specials, fires them, waits for the board to settle and calls LevelManager::EndGame.
 * canSpawnTreasure uses treasureList and treasuresCollected to limit new treasures to those still
 * wanted.
 */
#include "goals/WinningConditions.h"

// [SECTION] Scene start     [SECTION] Check pass and clock     [SECTION] End of game
// [SECTION] Treasures

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "engine/BoardPanel.h"
#include "engine/PanelDefinition.h"
#include "panels/ShadedPanel.h"
#include "engine/NormalPiece.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/ui/Label.h"
#include "progress/LevelManager.h"

namespace gf {

namespace {
// A real number as a player reads it: 8 shows as "8", 7.5 as "7.5": the fewest digits that
// read back as the same number. (Not floating-point std::to_chars: the C++ libraries of the
// browser and Android builds lack it.)
std::string realText(float v) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

// The end-of-game conversions and firings never run longer than this many specials: a board
// that keeps making specials as fast as they are fired must still end.
constexpr int kMaxPops = 2000;
}  // namespace

void WinningConditions::gameAwake() { context().set(this); }

// =========================================================================================
// [SECTION] Scene start
// =========================================================================================

void WinningConditions::awake() {
  gm = object().get<GameManager>();
  if (!gm) {
    Log::error("WinningConditions: no GameManager on \"" + object().name() + "\"; the level has no goals");
    return;
  }
  // The board places the goal cells once it has fixed its gravity.
  gm->links.setTreasureGoal = [this] { SetTreasureGoal(); };
  // The level's mode and its running score live in the level manager; the scene may have
  // linked them already.
  if (!gm->links.isAdventureMode)
    gm->links.isAdventureMode = [] {
      return LevelManager::Instance() && LevelManager::Instance()->typeLevel == ModeGame::Adventure;
    };
  if (!gm->links.scoreChanged)
    gm->links.scoreChanged = [](int score) {
      if (LevelManager* lm = LevelManager::Instance()) lm->Score(score);
    };
}

void WinningConditions::onDestroy() {
  context().clear(this);
}

void WinningConditions::start() {
  if (!gm) return;
  LevelManager* lm = LevelManager::Instance();
  if (isScoreGame && lm) lm->SetupScoreGame(scoreToReach);
  if (isTimerGame && lm) {
    lm->TimeOfLevel = TimeGiven;
    lm->CurrentTimeOfLevel(TimeGiven);
  }
  if (!isMaxMovesGame) {
    if (movesLabel) movesLabel->object().setActive(false);
    if (movesText) movesText->object().setActive(false);
  }
  if (isTreasureGame && lm) lm->SetupTreasureGame(numOfTreasures);
  if (isGetTypesGame) setUpTypes();
  // Counted before the first check pass, which runs inside routineCheck() and may already end the
  // level: goalReached then calls progress(), which measures against this count.
  if (isClearShadedGame) shadedAtStart_ = shadedLeft();
  routineCheck();
  timer();
  collectTreasure();
}

void WinningConditions::setUpTypes() {
  LevelManager* lm = LevelManager::Instance();
  if (!lm || !gm) return;
  const std::size_t kinds = std::min(gm->pieceTypes.size(), numToGet.size());
  for (std::size_t i = 0; i < kinds; ++i)
    if (numToGet[i] > 0) lm->SetupCandyGame(int(i), numToGet[i]);
  lm->SoftCandyGame();
}

// =========================================================================================
// [SECTION] Check pass and clock
// =========================================================================================

RoutineId WinningConditions::routineCheck() { return startRoutine("routineCheck", routineCheckRoutine()); }

// The enabled checks run in one pass and their order settles a tie: if time runs out and the score
// is passed in the same pass, checkTime comes first and endReason is "time". The later goalReached
// finds isGameOver already set and does no more than trace.
Routine WinningConditions::routineCheckRoutine() {
  for (;;) {
    if (isGameOver) co_return;
    if (isTimerGame) checkTime();
    if (isScoreGame) checkScore();
    if (isMaxMovesGame) checkMoves();
    if (isClearShadedGame) checkShaded();
    if (isGetTypesGame) checkNumsOfType();
    if (isTreasureGame) checkTreasures();
    // It reads the game and the clock and shows them; it ends the level through a routine.
    co_await wait(checkSpeed, Quiet{topic::kEverything, 0});
  }
}

RoutineId WinningConditions::timer() { return startRoutine("timer", timerRoutine()); }

Routine WinningConditions::timerRoutine() {
  for (;;) {
    if (isGameOver) co_return;
    const LevelManager* lm = LevelManager::Instance();
    // The pause is sampled once per tick, so one that begins and ends between two ticks does not
    // hold the clock back. Without a LevelManager the clock is never paused.
    const bool paused = lm && lm->levelState == LevelState::Pause;
    if (!paused) timeKeeper += 1;
    // A second changes the clock only; while paused not even that, until the pause ends.
    co_await wait(1, paused ? Quiet{topic::kState, topic::kClock} : Quiet{0, topic::kClock});
  }
}

void WinningConditions::goalReached(const char* goal) {
  const bool ends = !isGameOver;
  if (Trace::enabled()) Trace::emit("goal", {{"goal", goal}, {"ends", ends}});
  if (!ends) return;
  // Reason and progress are stored before gameOver(), whose first step runs at once and sets
  // isGameOver. onEnding comes after it, so a listener that asks gameIsEnding() gets true.
  endReason = goal;
  progressAtEnd = progress();
  gameOver();
  if (onEnding) onEnding(endReason);
}

void WinningConditions::checkTime() {
  LevelManager* lm = LevelManager::Instance();
  const float left = TimeGiven - timeKeeper;
  if (lm) lm->CurrentTimeOfLevel(left > 0 ? left : 0);
  if (TimeGiven <= timeKeeper) {
    if (lm) lm->CurrentTimeOfLevel(0);
    goalReached("time");
  }
}

void WinningConditions::checkScore() {
  if (gm->score() > scoreToReach) goalReached("score");
}

void WinningConditions::checkMoves() {
  const bool out = gm->moves() >= allowedMoves;
  if (movesText) movesText->text = std::to_string(allowedMoves - gm->moves());
  if (out) goalReached("moves");
}

int WinningConditions::shadedLeft() const { return ShadedPanel::shadedLeft(*gm); }

GoalProgress WinningConditions::progress() const {
  GoalProgress p;
  if (!gm) return p;
  // The first goal switched on, in this order, is the one reported. A level with only a time or
  // move limit keeps the empty goal and need 0, for which share() gives 0 and met() false.
  if (isTreasureGame) {
    p.goal = "treasure";
    p.have = treasuresCollected;
    p.need = numOfTreasures;
  } else if (isGetTypesGame) {
    p.goal = "collect";
    const std::size_t kinds = std::min(gm->pieceTypes.size(), numToGet.size());
    for (std::size_t i = 0; i < kinds; ++i) {
      if (numToGet[i] <= 0) continue;
      // Surplus in one colour cannot make up for another: wanting 10 and 5 with 14 and 3 matched
      // gives 10 + 3 = 13 of 15, with 0 and 2 still to collect.
      const int got = std::min(gm->matchCount()[i], numToGet[i]);
      p.have += got;
      p.need += numToGet[i];
      p.stillToCollect[i] = numToGet[i] - got;
    }
  } else if (isClearShadedGame) {
    p.goal = "shaded";
    p.need = shadedAtStart_;
    // Held at 0 in case there are more shades now than at the start: 3 then and 5 now counts as 0,
    // not -2.
    p.have = std::max(0, shadedAtStart_ - shadedLeft());
  } else if (isScoreGame) {
    p.goal = "score";
    p.have = gm->score();
    p.need = scoreToReach;
  }
  return p;
}

void WinningConditions::checkShaded() {
  if (shadedLeft() == 0) goalReached("shaded");
}

void WinningConditions::checkNumsOfType() {
  LevelManager* lm = LevelManager::Instance();
  // Stays true unless a wanted colour falls short, so a level whose counts are all 0 ends on the
  // first pass.
  bool all = true;
  // A level has at most nine piece kinds (the loader checks it); the counts have nine entries.
  const std::size_t kinds = std::min(gm->pieceTypes.size(), numToGet.size());
  for (std::size_t i = 0; i < kinds; ++i) {
    if (gm->matchCount()[i] < numToGet[i]) all = false;
    if (numToGet[i] > 0 && lm) lm->SetNumCandy(int(i), numToGet[i] - gm->matchCount()[i]);
  }
  if (all) goalReached("collect");
}

void WinningConditions::checkTreasures() {
  // Presets could put more treasures on the board than the goal asks for; passing the count
  // ends the level as reaching it does.
  if (treasuresCollected >= numOfTreasures) goalReached("treasure");
}

// =========================================================================================
// [SECTION] End of game
// =========================================================================================

void WinningConditions::playSound(PlayFx fx) {
  if (gm && gm->audioScript) gm->audioScript->playSound(fx);
}

RoutineId WinningConditions::gameOver() { return startRoutine("gameOver", gameOverRoutine()); }

// Everything up to the first wait runs inside the gameOver() call, so isGameOver is set before
// goalReached returns. That stops the check pass and the clock at their next turn and keeps a
// later goal from starting a second ending.
Routine WinningConditions::gameOverRoutine() {
  playSound(PlayFx::GAMEOVER);
  gm->stopInput();
  isGameOver = true;
  gm->showHintPulse(false);  // the level ends: the hinted gem takes its own size back
  co_await wait(1);

  // Asked before the conversions, before each firing and, on either path below, before the result
  // is recorded, so that what one step set moving finishes first.
  auto settled = [this] { return gm->checkedPossibleMove(); };
  if (specialTheLeftovers) {
    while (!settled()) co_await wait(0.5);
    if (isTimerGame)
      while (convertTime()) co_await wait(0.5);
    if (isMaxMovesGame)
      while (convertMoves()) co_await wait(0.5);
  }
  if (popSpecialsBeforeEnd) {
    for (int pops = 0;; ++pops) {
      while (!settled()) co_await wait(0.5);
      // Looked for again after each settling, since a fired special may set off or create others.
      // This test precedes the limit, so a board cleared by exactly 2000 firings logs no error.
      if (!hasRemainingSpecials()) break;
      if (pops >= kMaxPops) {
        Log::error("the end of the level fired " + std::to_string(kMaxPops) +
                   " specials and the board still makes more; the rest stay unfired");
        break;
      }
      popASpecialPiece();
      co_await wait(gm->gameUpdateSpeed);
    }
  } else {
    while (!settled()) co_await wait(1);
  }

  gm->setGameOver();
  LevelManager* lm = LevelManager::Instance();
  if (lm)
    lm->EndGame();
  else
    Log::error("the level ended but the scene has no LevelManager: no result is recorded");
  if (Trace::enabled()) {
    const bool won = lm && lm->currentTime != 0;
    Trace::emit("end", {{"reason", endReason},
                        {"won", won},
                        {"stars", won ? lm->Star : 0},
                        {"timeLeft", lm ? lm->currentTime : 0.f},
                        {"score", gm->score()},
                        {"moves", gm->moves()}});
  }
}

bool WinningConditions::convertTime() {
  // With 10 seconds left and 5 per special this goes 10, 5, 0: two specials. One second or less is
  // left unconverted and ends the loop.
  if (!(TimeGiven - timeKeeper > 1)) return false;
  if (!randomSpecialABoard()) return false;
  timeKeeper += secondsPerSpecial;
  if (!timeText) return false;
  const float left = TimeGiven - timeKeeper;
  timeText->text = left < 0 ? "0" : realText(left);
  return true;
}

bool WinningConditions::convertMoves() {
  // With 5 moves per special, 13 moves left go 13, 8, 3, -2, which makes three specials: the last
  // costs a full 5 and the text shows 0. A single leftover move is not converted.
  if (allowedMoves - gm->moves() <= 1) return false;
  if (!randomSpecialABoard()) return false;
  allowedMoves -= movesPerSpecial;
  if (!movesText) return false;
  const int left = allowedMoves - gm->moves();
  movesText->text = left < 0 ? "0" : std::to_string(left);
  return true;
}

PieceDefinition* WinningConditions::specialKind(const char* name) const {
  SceneObject* manager = engine().find("PiecesManager");
  if (!manager) return nullptr;
  for (PieceDefinition* k : manager->getAll<PieceDefinition>())
    if (k->kindName == name) return k;
  return nullptr;
}

// The cell and the kind are both found before anything is played or changed, so a false return
// leaves the board as it was; it also ends the caller's conversion loop.
bool WinningConditions::randomSpecialABoard() {
  Board* c = getRandomBoard();
  if (!c) return false;
  static constexpr const char* kKinds[] = {"HorizontalPiece", "VerticalPiece", "BombPiece"};
  const char* name = kKinds[engine().random.range(0, 3)];
  PieceDefinition* kind = specialKind(name);
  if (!kind) {
    Log::error(std::string("the level has no ") + name + " on its \"PiecesManager\": leftovers are not converted");
    return false;
  }
  playSound(PlayFx::CONVERTSPEC);
  if (gm->animScript) gm->animScript->doAnim(animType::CONVERTSPEC, c->x(), c->y());
  const int colour = gm->ranType();
  c->convertToSpecialNoDestroy(kind, colour);
  if (Trace::enabled()) Trace::emit("convert", {{"cell", {c->x(), c->y()}}, {"kind", kind->kindName}, {"colour", colour}});
  return true;
}

Board* WinningConditions::getRandomBoard() {
  auto ordinary = [](const Board* c) { return c->isFilled() && !c->piece->pd->isSpecial; };
  // Drawing blindly for a cell that does not exist would never end.
  bool any = false;
  for (int x = 0; x < gm->boardWidth && !any; ++x)
    for (int y = 0; y < gm->boardHeight && !any; ++y) any = ordinary(gm->cell(x, y));
  if (!any) return nullptr;
  Random& random = engine().random;
  // Draws until it hits an ordinary cell, which gives each such cell the same chance; the scan
  // above has made sure there is one.
  for (;;) {
    const int x = random.range(0, gm->boardWidth);
    const int y = random.range(0, gm->boardHeight);
    if (Board* c = gm->cell(x, y); ordinary(c)) return c;
  }
}

namespace {
// Wider than pd->isSpecial: a destructible piece of any kind but NormalPiece counts. One that is
// not destructible is left out, as it could keep the firing loop busy up to its limit.
bool isRemainingSpecial(const Board& c) {
  return c.isFilled() && !dynamic_cast<NormalPiece*>(c.piece->pd) && c.piece->pd->isDestructible;
}
}  // namespace

bool WinningConditions::hasRemainingSpecials() const {
  for (int x = 0; x < gm->boardWidth; ++x)
    for (int y = 0; y < gm->boardHeight; ++y)
      if (isRemainingSpecial(*gm->cell(x, y))) return true;
  return false;
}

// Fires one special, the first found going through column 0, then column 1 and so on, and returns
// so that the caller can let the board settle before the next.
void WinningConditions::popASpecialPiece() {
  for (int x = 0; x < gm->boardWidth; ++x)
    for (int y = 0; y < gm->boardHeight; ++y) {
      Board* c = gm->cell(x, y);
      if (!isRemainingSpecial(*c)) continue;
      if (Trace::enabled()) Trace::emit("pop", {{"cell", {x, y}}, {"kind", c->piece->pd->kindName}});
      c->forceDestroyBox();
      gm->notifyBoardHasChanged();
      return;
    }
}

// =========================================================================================
// [SECTION] Treasures
// =========================================================================================

void WinningConditions::SetTreasureGoal() {
  if (!isTreasureGame || !gm) return;
  // The goal cells lie on the edge the pieces fall toward, along this level's own board.
  const int top = gm->boardHeight - 1, right = gm->boardWidth - 1;
  // Goal i lies at position i along that edge: on a board 9 wide with gravity RIGHT, goal 2 is
  // cell (8, 2). The list keeps its length; only the cells are filled in.
  for (std::size_t i = 0; i < treasureGoal.size(); ++i) {
    const int n = int(i);
    switch (gm->currentGravity) {
      case Gravity::UP: treasureGoal[i] = {n, top}; break;
      case Gravity::DOWN: treasureGoal[i] = {n, 0}; break;
      case Gravity::LEFT: treasureGoal[i] = {0, n}; break;
      case Gravity::RIGHT: treasureGoal[i] = {right, n}; break;
    }
  }
}

bool WinningConditions::canSpawnTreasure() {
  if (!isTreasureGame) return false;
  const int onBoard = int(treasureList.size());
  // Treasures on the board count as if collected: with 3 wanted, 1 collected and 2 on the board,
  // no more come. One destroyed leaves the list and opens its place again.
  if (treasuresCollected + onBoard >= numOfTreasures) return false;
  if (onBoard >= maxOnScreen) return false;
  const int n = spawnOneIn(chanceToSpawn);
  if (n == 0) return false;
  if (n == 1) return true;
  return engine().random.range(0, n) == 0;
}

int WinningConditions::spawnOneIn(int chanceToSpawn) {
  if (chanceToSpawn <= 0) return 0;  // the loader refuses it; never divide by zero
  if (chanceToSpawn >= 100) return 1;
  // Cutting to a whole number can raise the chance: 40 percent gives 2.5, then 2, so one refill in
  // two on average.
  return int(1.0 / (double(chanceToSpawn) / 100.0));
}

void WinningConditions::treasureCreated(GamePiece& gp) {
  for (const GamePiecePtr& p : treasureList)
    if (p.get() == &gp) return;
  treasureList.push_back(gp.master->piece);
  if (Trace::enabled())
    Trace::emit("treasure", {{"event", "spawn"}, {"cell", {gp.master->x(), gp.master->y()}}, {"onBoard", treasureList.size()}});
}

void WinningConditions::treasureDestroyed(GamePiece& gp) {
  const bool listed = std::any_of(treasureList.begin(), treasureList.end(),
                                  [&](const GamePiecePtr& p) { return p.get() == &gp; });
  if (!listed) return;
  forgetTreasure(gp);
  if (Trace::enabled() && gp.master)
    Trace::emit("treasure", {{"event", "lost"}, {"cell", {gp.master->x(), gp.master->y()}}});
}

void WinningConditions::forgetTreasure(const GamePiece& gp) {
  std::erase_if(treasureList, [&](const GamePiecePtr& p) { return p.get() == &gp; });
}

RoutineId WinningConditions::collectTreasure() { return startRoutine("collectTreasure", collectTreasureRoutine()); }

// The loop does not test isGameOver, so treasures brought down while the leftovers fire still
// count in treasuresCollected, though not in progressAtEnd.
Routine WinningConditions::collectTreasureRoutine() {
  for (;;) {
    for (const CellRef& g : treasureGoal) {
      for (std::size_t i = 0; i < treasureList.size(); ++i) {
        // A copy, because the erase below would leave a reference into the list pointing at
        // another entry or past its end.
        const GamePiecePtr p = treasureList[i];
        Board* m = p ? p->master : nullptr;
        if (!m || m->x() != g.x || m->y() != g.y || m->isFalling) continue;
        treasuresCollected += 1;
        Scheduler::current().touch(topic::kState);  // a cell emptied: gravity has work
        // Must come before onPieceDestroyed, which takes a piece still listed as lost and traces
        // it so.
        treasureList.erase(treasureList.begin() + std::ptrdiff_t(i));
        if (Trace::enabled())
          Trace::emit("treasure", {{"event", "collect"}, {"cell", {g.x, g.y}}, {"collected", treasuresCollected}});
        if (p->pd) p->pd->onPieceDestroyed(*p);
        p->removePiece();
        break;
      }
    }
    if (LevelManager* lm = LevelManager::Instance()) lm->SetNumTreasure(numOfTreasures - treasuresCollected);
    co_await wait(checkSpeed, Quiet{topic::kState, 0});
  }
}

}  // namespace gf
