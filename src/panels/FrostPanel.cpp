#include "panels/FrostPanel.h"

#include "panels/HitEffect.h"

namespace gf {

FrostPanel::FrostPanel() {
  isInFront = true;
  defaultStrength = 1;
}

bool FrostPanel::splashDamage(BoardPanel& bp) { return wearBySplash(*this, bp); }
bool FrostPanel::allowsGravity(BoardPanel&) { return false; }
bool FrostPanel::isMatchable(BoardPanel&) { return false; }
bool FrostPanel::isSwitchable(BoardPanel&) { return false; }
bool FrostPanel::isDestructible(BoardPanel&) { return false; }
bool FrostPanel::isStealable(BoardPanel&) { return false; }
bool FrostPanel::isFillable(BoardPanel&) { return true; }
bool FrostPanel::isSolid(BoardPanel&) { return true; }
void FrostPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::ICEP, animType::ICEHIT); }

}  // namespace gf
