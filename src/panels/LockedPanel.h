#pragma once
// A lock: the piece on the cell falls, matches and is destroyed as usual but cannot be
// swapped. Every piece destroyed on it wears it by one; splash damage does not.
#include "engine/PanelDefinition.h"

namespace gf {

class LockedPanel : public PanelDefinition {
public:
  LockedPanel();
  // gotHit: the default (effect, one point off).
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
