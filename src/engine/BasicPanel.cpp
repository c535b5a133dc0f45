/*
 * Reports no change for hits and splashes, and plays no effects.
 */
#include "engine/BasicPanel.h"

namespace gf {

bool BasicPanel::gotHit(BoardPanel&) { return false; }
bool BasicPanel::splashDamage(BoardPanel&) { return false; }
void BasicPanel::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
