/*
 * Turns a corner or junction match into a bomb, and carries out its blast and its two
 * combinations. Matching and destruction come in through matchConditions and performPower, while a
 * swap goes through powerMatched, which starts a routine chosen by the partner's role. Both
 * routines merge the two pieces, wait out the swap and then ask the GameManager for delayed
 * destructions. They look that manager up again after each wait and stop if it is gone.
 */
#include "pieces/BombPiece.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "pieces/HorizontalPiece.h"
#include "pieces/PowerHelpers.h"
#include "platform/Engine.h"

namespace gf {

using namespace powers;

BombPiece::BombPiece() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
  isSpecial = true;
}

bool BombPiece::matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                                std::vector<Board*>& linkedCubesY) {
  GameManager* g = gm();
  Board* c = g ? g->cell(xPos, yPos) : nullptr;
  // The centre is in neither list: two and two linked cells make an L of five pieces, while two
  // and one make no bomb.
  if (!c || linkedCubesX.size() < 2 || linkedCubesY.size() < 2) return false;
  c->convertToSpecial(this);
  c->panelHit();
  // Guards the new bomb for 0.3 s, so that blasts set off by the same match leave it standing.
  g->lockJustCreated(xPos, yPos, 0.3f);
  return true;
}

bool BombPiece::performPower(const std::array<int, 2>& arrayRef) {
  doPowerTMatch(arrayRef);
  return false;
}

bool BombPiece::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                             PieceDefinition* pdSub) {
  // The partner's role decides, not its class; with execute false the answer is given and nothing
  // starts.
  if (HorizontalPiece::isLineKind(pdSub)) {
    if (execute) doPowerMergeTX(posX1, posY1, posX2, posY2);
    return true;
  }
  if (pdSub && pdSub->comboRole() == ComboRole::Bomb) {
    if (execute) doPowerMergeT(posX1, posY1, posX2, posY2);
    return true;
  }
  return false;
}

void BombPiece::doPowerTMatch(const std::array<int, 2>& pos) { blast(pos, 1); }
void BombPiece::doPowerTMatchBig(const std::array<int, 2>& pos) { blast(pos, 2); }

void BombPiece::blast(const std::array<int, 2>& pos, int reach) {
  GameManager* g = gm();
  if (!g) return;
  const int x = pos[0], y = pos[1];
  trace(reach > 1 ? "doPowerTMatchBig" : "doPowerTMatch", x, y);
  sound(*g, PlayFx::STAR);
  anim(*g, animType::STAR, x, y);
  // Around corner (0, 0) with reach 1, only 4 of the 9 cells pass the board check and are asked
  // for.
  for (int i = x - reach; i <= x + reach; ++i)
    for (int j = y - reach; j <= y + reach; ++j)
      if (g->onBoard(i, j)) g->destroyInTime(i, j, 0.1f, 50);
}

RoutineId BombPiece::doPowerMergeTX(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMergeTX", mergeTXRoutine(posX1, posY1, posX2, posY2));
}

Routine BombPiece::mergeTXRoutine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMergeTX", x1, y1, x2, y2);
  sound(*g, PlayFx::ARROWFX);
  g->mergePieces(x1, y1, x2, y2, false);
  co_await wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  anim(*g, animType::ARROWTX, x2, y2);
  // Both pieces leave without firing their own powers; the blast and the bands below take their
  // place.
  g->cell(x1, y1)->destroyMarked();
  g->cell(x2, y2)->destroyMarked();
  doPowerTMatch({x2, y2});
  // The three rows and three columns beyond the 3 x 3 core, outward at 0.1 s per cell.
  const int W = g->boardWidth, H = g->boardHeight;
  for (int r = y2 - 1; r <= y2 + 1; ++r)
    for (int d = 2; d < W; ++d) {
      // With x2 = 4 on a board 9 wide, d = 3 asks for columns 1 and 7 after 0.3 s. Counting starts
      // at 2 because the blast above already covers distances 0 and 1.
      const float delay = float(d) * 0.1f;
      if (x2 - d >= 0 && r >= 0 && r < H) g->destroyInTime(x2 - d, r, delay, 50);
      if (x2 + d < W && r >= 0 && r < H) g->destroyInTime(x2 + d, r, delay, 50);
    }
  for (int c = x2 - 1; c <= x2 + 1; ++c)
    for (int d = 2; d < H; ++d) {
      const float delay = float(d) * 0.1f;
      if (y2 - d >= 0 && c >= 0 && c < W) g->destroyInTime(c, y2 - d, delay, 50);
      if (y2 + d < H && c >= 0 && c < W) g->destroyInTime(c, y2 + d, delay, 50);
    }
}

RoutineId BombPiece::doPowerMergeT(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMergeT", mergeTRoutine(posX1, posY1, posX2, posY2));
}

Routine BombPiece::mergeTRoutine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMergeT", x1, y1, x2, y2);
  sound(*g, PlayFx::STAR);
  g->mergePieces(x1, y1, x2, y2, true);
  co_await wait(g->gemSwitchSpeed);
  if (!(g = gm())) co_return;
  // The locks start before the 3 s wait below, so they have lapsed when it ends.
  g->lockJustCreated(x1, y1, 3.0f);
  g->lockJustCreated(x2, y2, 3.0f);
  // Each blast also covers its own centre; the locks just set keep the bombs there through it.
  doPowerTMatchBig({x1, y1});
  doPowerTMatchBig({x2, y2});
  const GamePiecePtr bombs[2] = {g->cell(x1, y1)->piece, g->cell(x2, y2)->piece};
  for (const GamePiecePtr& p : bombs) {
    if (!p || !p->pd || !p->thisPiece) continue;
    SceneObject& v = *p->thisPiece;
    // Width and height swell to 1.45 times in 0.5 s, then shrink back in the next 0.5 s.
    v.engine()->tweens.scale(v, scaleBy(v.localScale(), {1.45f, 1.45f, 1.f}), 0.5).setLoopPingPong();
    if (auto* t = v.get<PieceTracker>()) t->enabled = false;
  }
  co_await wait(3.0);
  if (!(g = gm())) co_return;
  // Each bomb goes off where it stands now: it may have fallen into a cleared cell. A bomb
  // that some other power already removed is not there to go off.
  for (const GamePiecePtr& p : bombs)
    if (p && p->pd && p->master && p->master->piece == p) p->master->destroyBox();
}

ComboRole BombPiece::comboRole() const { return ComboRole::Bomb; }

}  // namespace gf
