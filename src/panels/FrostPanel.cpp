/*
 * Splash damage goes through wearBySplash, which lowers the durability and calls back
 * playAudioVisuals for the ice effect.
 */
#include "panels/FrostPanel.h"

#include "panels/HitEffect.h"

namespace gf {

FrostPanel::FrostPanel() {
  isInFront = true;
  defaultStrength = 1;
}

bool FrostPanel::splashDamage(BoardPanel& bp) { return wearBySplash(*this, bp); }
void FrostPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::ICEP, animType::ICEHIT); }

}  // namespace gf
