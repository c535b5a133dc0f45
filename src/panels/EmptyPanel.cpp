#include "panels/EmptyPanel.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/BoardPanel.h"

namespace gf {

EmptyPanel::EmptyPanel() {
  hasStartingPiece = false;
  hasDefaultPanel = false;
}

bool EmptyPanel::gotHit(BoardPanel&) { return false; }
bool EmptyPanel::splashDamage(BoardPanel&) { return false; }
// Wants a piece only while some cell further downstream still wants one, so whatever enters
// always falls on: the hole never keeps a piece at rest.
bool EmptyPanel::allowsGravity(BoardPanel& bp) {
  GameManager* g = bp.master->gm;
  return g && g->countBlockedUnfilled(bp.master->x(), bp.master->y(), true) > 0;
}
void EmptyPanel::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
