#include "engine/BasicPanel.h"

namespace gf {

bool BasicPanel::gotHit(BoardPanel&) { return false; }
bool BasicPanel::splashDamage(BoardPanel&) { return false; }
bool BasicPanel::allowsGravity(BoardPanel&) { return true; }
bool BasicPanel::isMatchable(BoardPanel&) { return true; }
bool BasicPanel::isSwitchable(BoardPanel&) { return true; }
bool BasicPanel::isDestructible(BoardPanel&) { return true; }
bool BasicPanel::isStealable(BoardPanel&) { return true; }
bool BasicPanel::isFillable(BoardPanel&) { return true; }
bool BasicPanel::isSolid(BoardPanel&) { return false; }
void BasicPanel::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
