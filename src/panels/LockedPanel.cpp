/*
 * Gives the lock its starting traits, turns splash damage away and picks its own hit sound and
 * animation.
 */
#include "panels/LockedPanel.h"

#include "panels/HitEffect.h"

namespace gf {

LockedPanel::LockedPanel() {
  isInFront = true;
  defaultStrength = 1;
}

bool LockedPanel::splashDamage(BoardPanel&) { return false; }
void LockedPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::LOCKP, animType::LOCKHIT); }

}  // namespace gf
