/*
 * Supplies a panel's default strength and hit effect.
 */
#include "TarPanel.h"

#include "panels/HitEffect.h"

namespace gf::test {

// One default hit leaves 0.
TarPanel::TarPanel() { defaultStrength = 1; }

void TarPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::LOCKP, animType::LOCKHIT); }

}  // namespace gf::test
