/*
 * A plain exit cell: hits and splash damage change nothing and play nothing.
 */
#include "panels/PortalB.h"

namespace gf {

PortalB::PortalB() { defaultStrength = 1; }

bool PortalB::gotHit(BoardPanel&) { return false; }
bool PortalB::splashDamage(BoardPanel&) { return false; }
void PortalB::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
