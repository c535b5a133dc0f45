/*
 * Turns a straight line of six or more into a special piece whose power clears the whole board.
 * Destruction enters through performPower and a swap through a routine that first exchanges the
 * pieces, and both end in doPower6Match. That method claims the centre cell itself and then
 * borrows the colour bomb's wave, which leaves that cell to its caller.
 */
#include "pieces/SpecialSix.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "pieces/PowerHelpers.h"
#include "pieces/SpecialFive.h"

namespace gf {

SpecialSix::SpecialSix() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
  isSpecial = true;
}

bool SpecialSix::matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                                 std::vector<Board*>& linkedCubesY) {
  GameManager* g = gm();
  Board* c = g ? g->cell(xPos, yPos) : nullptr;
  // The lists leave out the centre cell, so 5 linked cells plus the centre make a line of 6; the
  // two directions are not added together.
  if (!c || (linkedCubesX.size() < 5 && linkedCubesY.size() < 5)) return false;
  c->convertToSpecial(this, 0);
  c->panelHit();
  g->lockJustCreated(xPos, yPos, 0.3f);
  return true;
}

bool SpecialSix::performPower(const std::array<int, 2>& arrayRef) {
  doPower6Match(arrayRef);
  return false;
}

bool SpecialSix::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                              PieceDefinition*) {
  // With execute false this only answers that the swap is valid and starts nothing.
  if (execute) doPower6Merge(posX1, posY1, posX2, posY2);
  return true;
}

void SpecialSix::doPower6Match(const std::array<int, 2>& pos) {
  GameManager* g = gm();
  if (!g || !g->cell(pos[0], pos[1])) return;
  powers::trace("doPower6Match", pos[0], pos[1]);
  powers::sound(*g, PlayFx::STAR);
  powers::anim(*g, animType::BOMB, pos[0], pos[1]);
  // Claimed before the caller looks at it, removed (without a power) a frame later.
  g->destroyInTimeMarked(pos[0], pos[1], 0.0f, 50);
  SpecialFive::boardWave(*g, pos[0], pos[1]);
}

RoutineId SpecialSix::doPower6Merge(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPower6Merge", merge6Routine(posX1, posY1, posX2, posY2));
}

Routine SpecialSix::merge6Routine(int x1, int y1, int x2, int y2) {
  GameManager* g = gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  powers::traceMerge("doPower6Merge", x1, y1, x2, y2);
  g->mergePieces(x1, y1, x2, y2, false);
  co_await wait(g->gemSwitchSpeed);
  // The manager is fetched again because it may have gone while the routine was suspended; in that
  // case no wave fires.
  if ((g = gm())) doPower6Match({x2, y2});
}

}  // namespace gf
