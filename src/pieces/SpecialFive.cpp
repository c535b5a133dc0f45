#include "pieces/SpecialFive.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "pieces/BombPiece.h"
#include "pieces/HorizontalPiece.h"
#include "pieces/PowerHelpers.h"
#include "pieces/VerticalPiece.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace gf {

using namespace powers;

namespace {
// Each swept piece goes this long after the sweep, for these points.
constexpr float kDelayPerPiece = 0.01f;
constexpr int kSweepScore = 50;

// The waits of the colour bomb, in seconds. Each is how long the player watches something
// before pieces go; changing one changes play (and every replay).
// A new colour bomb cannot be destroyed or dragged this long after the match that made it:
// the blasts of that same match leave it standing.
constexpr float kNewBombGuard = 0.3f;
// Destroyed (or fired at the end): the lightning on the chosen colour shows this long before
// the sweep takes that colour and the bomb with it. Also the second sweep of a bomb partner.
constexpr float kOwnSweepDelay = 2.0f;
// With a normal partner: the lightning on the partner's colour, then the sweep and the bomb.
constexpr float kNormalComboDelay = 2.0f;
// With a line special: the bomb goes first; every piece of the colour, now a line special,
// fires at its own random moment in this range, so the lines cross one after another.
constexpr float kLineComboBombDelay = 1.5f;
constexpr float kLineComboFireFrom = 1.0f;
constexpr float kLineComboFireTo = 5.0f;
// With a bomb: the first sweep at once, the big blast, then a second sweep from wherever the
// colour bomb has fallen to; the bomb pulses all the while and goes after both sweeps.
constexpr double kBombComboSecondSweepAfter = 2.0;
constexpr float kBombComboBombDelay = 4.0f;
constexpr double kBombComboPulse = 0.5;  // one swell (or shrink) of its pulse, to 1.45 times its size
// With another colour bomb: both go just after the board wave starts from cell 2.
constexpr float kDoubleBombDelay = 0.1f;
// The board wave reaches one more step of row-plus-column distance this much later, and
// scores this much for each cell it takes.
constexpr float kWaveStepDelay = 0.05f;
constexpr int kWaveScore = 50;
constexpr const char* kSweepLog = "NO BOM DAC BIET NO HET VIEN CUNG MAU1";

// A piece that colour sweeps take: one of a kind without a power.
bool isOrdinary(const Board& c) { return c.isFilled() && !c.piece->pd->isSpecial; }

// The colour bomb of a combination, once mergePieces has exchanged the two pieces: on cell 2
// when that holds a colour bomb, else on cell 1; the partner on the other cell.
struct Pair {
  Board* bomb;
  Board* partner;
};
Pair findColourBomb(GameManager& g, int x1, int y1, int x2, int y2) {
  Board* a = g.cell(x1, y1);
  Board* b = g.cell(x2, y2);
  if (b->isFilled() && b->piece->pd->comboRole() == ComboRole::ColourBomb) return {b, a};
  return {a, b};
}
int colourOf(const Board& c) { return c.piece ? c.piece->slotNum : 0; }

template <class Kind>
Kind* kindOnManager(GameManager& g) {
  return g.pieceManager ? g.pieceManager->get<Kind>() : nullptr;
}
}  // namespace

SpecialFive::SpecialFive() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
  isSpecial = true;
}

bool SpecialFive::matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                                  std::vector<Board*>& linkedCubesY) {
  GameManager* g = gm();
  Board* c = g ? g->cell(xPos, yPos) : nullptr;
  if (!c || (linkedCubesX.size() < 4 && linkedCubesY.size() < 4)) return false;
  c->convertToSpecial(this, 0);
  c->panelHit();
  g->lockJustCreated(xPos, yPos, kNewBombGuard);
  return true;
}

bool SpecialFive::performPower(const std::array<int, 2>& arrayRef) {
  doPower5Match(arrayRef, kOwnSweepDelay);
  return true;
}

bool SpecialFive::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                               PieceDefinition* pdSub) {
  if (!pdSub) return false;
  RoutineId (SpecialFive::*merge)(int, int, int, int) = nullptr;
  switch (pdSub->comboRole()) {
    case ComboRole::Colour: merge = &SpecialFive::doPowerMerge5; break;
    case ComboRole::Line: merge = &SpecialFive::doPowerMerge5X; break;
    case ComboRole::Bomb: merge = &SpecialFive::doPowerMerge5T; break;
    case ComboRole::ColourBomb: merge = &SpecialFive::doPowerMerge55; break;
    case ComboRole::None: return false;
  }
  if (execute) (this->*merge)(posX1, posY1, posX2, posY2);
  return true;
}

void SpecialFive::extraPiecePositioning(SceneObject& thisPiece) {
  Vec3 p = thisPiece.localPosition();
  p.z -= thisPiece.localScale().z;
  thisPiece.setLocalPosition(p);
}

void SpecialFive::showColour(GameManager& g, int colour, int fromX, int fromY) {
  if (!g.animScript) return;
  g.animScript->raysFrom(fromX, fromY);
  for (int i = 0; i < g.boardWidth; ++i)
    for (int j = 0; j < g.boardHeight; ++j) {
      Board* c = g.cell(i, j);
      if (isOrdinary(*c) && c->piece->slotNum == colour && c->piece->thisPiece)
        g.animScript->doAnim(i, j, *c->piece->thisPiece);
    }
  g.animScript->raysFrom(-1, -1);
}

void SpecialFive::sweepColour(GameManager& g, int colour) {
  for (int i = 0; i < g.boardWidth; ++i)
    for (int j = 0; j < g.boardHeight; ++j) {
      Board* c = g.cell(i, j);
      if (isOrdinary(*c) && c->piece->slotNum == colour) g.destroyInTime(i, j, kDelayPerPiece, kSweepScore);
    }
}

// ---- Own power -----------------------------------------------------------------------

RoutineId SpecialFive::doPower5Match(const std::array<int, 2>& pos, float delay) {
  return startRoutine("doPower5Match", power5Routine(pos[0], pos[1], delay));
}

Routine SpecialFive::power5Routine(int x, int y, float delay) {
  GameManager* g = gm();
  if (!g || !g->cell(x, y)) co_return;
  sound(*g, PlayFx::RAINBOW);
  g->cell(x, y)->isFalling = true;
  Log::info(kSweepLog);
  g->destroyInTimeMarked(x, y, delay, kSweepScore);
  const int colour = g->engine().random.range(0, g->NumOfActiveType);
  trace("doPower5Match", x, y, {{"colour", colour}, {"delay", delay}});
  showColour(*g, colour, x, y);
  co_await wait(delay);
  // The pieces of that colour as they stand now: some may have arrived, some left.
  if ((g = gm())) sweepColour(*g, colour);
}

RoutineId SpecialFive::doPower5MatchColored(const std::array<int, 2>& pos, float delay, int colorType, bool visuals) {
  return startRoutine("doPower5MatchColored", power5ColoredRoutine(pos[0], pos[1], delay, colorType, visuals));
}

Routine SpecialFive::power5ColoredRoutine(int x, int y, float delay, int colorType, bool visuals) {
  GameManager* g = gm();
  if (!g) co_return;
  trace("doPower5MatchColored", x, y, {{"colour", colorType}, {"delay", delay}});
  Log::info(std::string(kSweepLog) + " " + (visuals ? "True" : "False"));
  if (visuals) {
    sound(*g, PlayFx::RAINBOW);
    Log::info(kSweepLog);
    showColour(*g, colorType, x, y);
  }
  co_await wait(delay);
  if (!(g = gm())) co_return;
  sound(*g, PlayFx::MATCHFX);
  sweepColour(*g, colorType);
}

// ---- Combinations ------------------------------------------------------------------------

RoutineId SpecialFive::doPowerMerge5(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMerge5", merge5Routine(posX1, posY1, posX2, posY2));
}

Routine SpecialFive::merge5Routine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMerge5", x1, y1, x2, y2);
  // Only the piece arriving on cell 2 moves: the one now belonging to cell 1 stays drawn, and
  // pressed, where it was, so cell 1 offers nothing to drag during the combination.
  g->mergePieces(x1, y1, x2, y2, false);
  co_await wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  const Pair p = findColourBomb(*g, x1, y1, x2, y2);
  const int colour = colourOf(*p.partner);
  g->destroyInTimeMarked(p.bomb->x(), p.bomb->y(), kNormalComboDelay, kSweepScore);
  doPower5MatchColored({x2, y2}, kNormalComboDelay, colour, true);
}

RoutineId SpecialFive::doPowerMerge5X(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMerge5X", merge5XRoutine(posX1, posY1, posX2, posY2));
}

Routine SpecialFive::merge5XRoutine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMerge5X", x1, y1, x2, y2);
  sound(*g, PlayFx::SPECIALMATCH);
  // As with a normal partner, only the piece arriving on cell 2 moves: the swapped line
  // special cannot be dragged from cell 1 onto a freshly converted one.
  g->mergePieces(x1, y1, x2, y2, false);
  co_await wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  const Pair p = findColourBomb(*g, x1, y1, x2, y2);
  const int colour = colourOf(*p.partner);
  PieceDefinition* partnerKind = p.partner->isFilled() ? p.partner->piece->pd : nullptr;
  PieceDefinition* vertical = kindOnManager<VerticalPiece>(*g);
  PieceDefinition* horizontal = kindOnManager<HorizontalPiece>(*g);
  if (!vertical || !horizontal)
    Log::error("colour bomb with a line special: the level lacks the " +
               std::string(!vertical ? "VerticalPiece" : "HorizontalPiece") +
               " kind; the swapped line special's kind stands in");
  g->destroyInTimeMarked(p.bomb->x(), p.bomb->y(), kLineComboBombDelay, kSweepScore);
  auto& random = g->engine().random;
  for (int i = 0; i < g->boardWidth; ++i)
    for (int j = 0; j < g->boardHeight; ++j) {
      Board* c = g->cell(i, j);
      if (!isOrdinary(*c) || c->piece->slotNum != colour) continue;
      PieceDefinition* to = random.range(0, 2) == 1 ? vertical : horizontal;
      if (!to) to = partnerKind;
      if (to) c->piece->specialMe(to);
      g->destroyInTime(i, j, random.range(kLineComboFireFrom, kLineComboFireTo), kSweepScore);
    }
}

RoutineId SpecialFive::doPowerMerge5T(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMerge5T", merge5TRoutine(posX1, posY1, posX2, posY2));
}

Routine SpecialFive::merge5TRoutine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMerge5T", x1, y1, x2, y2);
  sound(*g, PlayFx::STAR);
  g->mergePieces(x1, y1, x2, y2, true);
  co_await wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  const Pair p = findColourBomb(*g, x1, y1, x2, y2);
  const int colour = colourOf(*p.partner);
  g->destroyInTimeMarked(p.bomb->x(), p.bomb->y(), kBombComboBombDelay, kSweepScore);
  GamePiecePtr bomb = p.bomb->piece;
  if (bomb && bomb->thisPiece) {
    SceneObject& v = *bomb->thisPiece;
    v.engine()->tweens.scale(v, scaleBy(v.localScale(), {1.45f, 1.45f, 1.f}), kBombComboPulse).setLoopPingPong();
    if (auto* t = v.get<PieceTracker>()) t->enabled = false;
  }
  doPower5MatchColored({p.bomb->x(), p.bomb->y()}, kDelayPerPiece, colour, false);
  BombPiece* blaster = kindOnManager<BombPiece>(*g);
  if (!blaster && p.partner->isFilled()) blaster = dynamic_cast<BombPiece*>(p.partner->piece->pd);
  if (blaster) blaster->doPowerTMatchBig(p.partner->arrayRef);
  co_await wait(kBombComboSecondSweepAfter);
  if (!(g = gm())) co_return;
  // The second sweep starts where the colour bomb stands now (it may have fallen).
  if (bomb && bomb->pd && bomb->master && bomb->master->piece == bomb) {
    Board* at = bomb->master;
    at->isFalling = true;
    doPower5Match(at->arrayRef, kOwnSweepDelay);
  }
}

RoutineId SpecialFive::doPowerMerge55(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMerge55", merge55Routine(posX1, posY1, posX2, posY2));
}

Routine SpecialFive::merge55Routine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMerge55", x1, y1, x2, y2);
  sound(*g, PlayFx::STAR);
  g->mergePieces(x1, y1, x2, y2, false);
  co_await wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  g->destroyInTimeMarked(x1, y1, kDoubleBombDelay, kSweepScore);
  g->destroyInTimeMarked(x2, y2, kDoubleBombDelay, kSweepScore);
  doPower6Match({x2, y2});
}

// ---- Whole-board wave ----------------------------------------------------------------------

void SpecialFive::doPower6Match(const std::array<int, 2>& pos) {
  GameManager* g = gm();
  if (!g) return;
  trace("doPower6Match", pos[0], pos[1]);
  sound(*g, PlayFx::STAR);
  anim(*g, animType::BOMB, pos[0], pos[1]);
  boardWave(*g, pos[0], pos[1]);
}

void SpecialFive::boardWave(GameManager& g, int x, int y) {
  const int W = g.boardWidth, H = g.boardHeight;
  for (int i = 0; i < W; ++i)
    for (int j = 0; j < H; ++j) {
      const float delay = float(i + j) * kWaveStepDelay;
      if (x - i >= 0 && y - j >= 0) g.destroyInTime(x - i, y - j, delay, kWaveScore);
      if (x + i < W && y + j < H) g.destroyInTime(x + i, y + j, delay, kWaveScore);
      if (x - i >= 0 && y + j < H) g.destroyInTime(x - i, y + j, delay, kWaveScore);
      if (x + i < W && y - j >= 0) g.destroyInTime(x + i, y - j, delay, kWaveScore);
    }
}

ComboRole SpecialFive::comboRole() const { return ComboRole::ColourBomb; }

}  // namespace gf
