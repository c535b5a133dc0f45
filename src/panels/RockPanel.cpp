/*
 * Makes a rock start without a piece, wear through splash damage and show its own hit effect.
 */
#include "panels/RockPanel.h"

#include "panels/HitEffect.h"

namespace gf {

RockPanel::RockPanel() {
  hasStartingPiece = false;
  defaultStrength = 1;
}

bool RockPanel::splashDamage(BoardPanel& bp) { return wearBySplash(*this, bp); }
void RockPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::ROCKP, animType::ROCKHIT); }

}  // namespace gf
