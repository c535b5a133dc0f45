#pragma once
// Frost: the piece on the cell is frozen (it neither falls, matches, swaps nor is destroyed
// by matches) and falling pieces slide around it. Splash damage and direct hits thaw it by one
// each; the reshuffle still re-rolls the frozen piece.
#include "engine/PanelDefinition.h"

namespace gf {

class FrostPanel : public PanelDefinition {
public:
  FrostPanel();
  // gotHit: the default (effect, one point off); reached by the timed destructions of powers.
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
