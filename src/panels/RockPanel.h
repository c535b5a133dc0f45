#pragma once
// A rock: a solid cell that nothing enters, leaves, matches or refills; falling pieces slide
// around it. Splash damage from its neighbours wears it down.
#include "engine/PanelDefinition.h"

namespace gf {

class RockPanel : public PanelDefinition {
public:
  RockPanel();
  // gotHit: the default, though play reaches it only through a piece on the cell.
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
