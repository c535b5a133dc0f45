#include "panels/PortalB.h"

namespace gf {

PortalB::PortalB() { defaultStrength = 1; }

bool PortalB::gotHit(BoardPanel&) { return false; }
bool PortalB::splashDamage(BoardPanel&) { return false; }
bool PortalB::allowsGravity(BoardPanel&) { return false; }
bool PortalB::isMatchable(BoardPanel&) { return false; }
bool PortalB::isSwitchable(BoardPanel&) { return false; }
bool PortalB::isDestructible(BoardPanel&) { return true; }
bool PortalB::isStealable(BoardPanel&) { return true; }
bool PortalB::isFillable(BoardPanel&) { return true; }
bool PortalB::isSolid(BoardPanel&) { return false; }
void PortalB::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
