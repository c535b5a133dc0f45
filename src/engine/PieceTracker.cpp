#include "engine/PieceTracker.h"

#include "engine/GameManager.h"
#include "engine/PlexRelay.h"
#include "engine/PlexUtils.h"
#include "platform/Engine.h"

namespace gf {

// The drag test has work only while a drag that began on this piece goes on.
PieceTracker::PieceTracker() : gm(PlexUtils::gm()) { setUpdating(false); }

void PieceTracker::onPointerDown() {
  isBeingDragged = true;
  setUpdating(true);
  const Vec2 p = engine().input.pointer();
  startTouch = {p.x, p.y, 0};
}

void PieceTracker::onPointerUp() {
  isBeingDragged = false;
  setUpdating(false);
}

void PieceTracker::onPointerClick() { PlexRelay::onPieceClick(boardPosition[0], boardPosition[1]); }

void PieceTracker::update(double) {
  dragTest(engine().input.pointer());
  if (!isBeingDragged) setUpdating(false);
}

void PieceTracker::dragTest(Vec2 pointer) {
  if (!gm || gm->isPause() || gm->isGameOver() || !isBeingDragged) return;
  // Screen pixels grow downward here, so a drag toward the bottom of the screen has a
  // positive dy, the same sense as "down" on the board.
  const float dx = startTouch.x - pointer.x;
  const float dy = pointer.y - startTouch.y;
  const float L = 5 * gm->size;
  SwitchedWith dir;
  if (dx > L)
    dir = SwitchedWith::LEFT;
  else if (dx < -L)
    dir = SwitchedWith::RIGHT;
  else if (dy > L)
    dir = SwitchedWith::DOWN;
  else if (dy < -L)
    dir = SwitchedWith::UP;
  else
    return;
  isBeingDragged = false;
  gm->draggedFromHere(boardPosition, dir);
}

}  // namespace gf
