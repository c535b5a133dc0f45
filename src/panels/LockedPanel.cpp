#include "panels/LockedPanel.h"

#include "panels/HitEffect.h"

namespace gf {

LockedPanel::LockedPanel() {
  isInFront = true;
  defaultStrength = 1;
}

bool LockedPanel::splashDamage(BoardPanel&) { return false; }
bool LockedPanel::allowsGravity(BoardPanel&) { return true; }
bool LockedPanel::isMatchable(BoardPanel&) { return true; }
bool LockedPanel::isSwitchable(BoardPanel&) { return false; }
bool LockedPanel::isDestructible(BoardPanel&) { return true; }
bool LockedPanel::isStealable(BoardPanel&) { return true; }
bool LockedPanel::isFillable(BoardPanel&) { return true; }
bool LockedPanel::isSolid(BoardPanel&) { return false; }
void LockedPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::LOCKP, animType::LOCKHIT); }

}  // namespace gf
