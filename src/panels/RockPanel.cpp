#include "panels/RockPanel.h"

#include "panels/HitEffect.h"

namespace gf {

RockPanel::RockPanel() {
  hasStartingPiece = false;
  defaultStrength = 1;
}

bool RockPanel::splashDamage(BoardPanel& bp) { return wearBySplash(*this, bp); }
bool RockPanel::allowsGravity(BoardPanel&) { return false; }
bool RockPanel::isMatchable(BoardPanel&) { return false; }
bool RockPanel::isSwitchable(BoardPanel&) { return false; }
bool RockPanel::isDestructible(BoardPanel&) { return false; }
bool RockPanel::isStealable(BoardPanel&) { return false; }
bool RockPanel::isFillable(BoardPanel&) { return false; }
bool RockPanel::isSolid(BoardPanel&) { return true; }
void RockPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::ROCKP, animType::ROCKHIT); }

}  // namespace gf
