#include "panels/aTemplate2.h"

#include "engine/BoardPanel.h"

namespace gf {

void aTemplate2::onGameStart(Board&) {}
void aTemplate2::onPanelCreate(BoardPanel&) {}
void aTemplate2::onPanelDestroy(BoardPanel&) {}
void aTemplate2::onPlayerMove(BoardPanel&) {}
void aTemplate2::onBoardStabilize(BoardPanel&) {}

// The default hit, then the effect again and a second point off.
bool aTemplate2::gotHit(BoardPanel& bp) {
  PanelDefinition::gotHit(bp);
  playAudioVisuals(bp);
  bp.durability -= 1;
  return true;
}
bool aTemplate2::splashDamage(BoardPanel&) { return false; }
void aTemplate2::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
