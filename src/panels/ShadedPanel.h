#pragma once
// A shaded cell: an ordinary cell in every question; each piece destroyed on it wears the
// shade by one. Clearing every shade is the goal of shaded levels (they sum durability + 1).
#include "engine/PanelDefinition.h"

namespace gf {
class GameManager;
}

namespace gf {

class ShadedPanel : public PanelDefinition {
public:
  ShadedPanel();
  // What is left of the shade on the board: durability + 1 summed over the shaded cells (0 when
  // every shade is cleared).
  static int shadedLeft(const GameManager& gm);
  // gotHit: the default (effect, one point off).
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
