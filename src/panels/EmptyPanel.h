#pragma once
// A hole: pieces fall through it and never rest in it, nothing in it is swapped or refilled
// by the reshuffle, and it is never worn out. Works as a hole with hasStartingPiece off, which
// is how the kind comes; a level may turn it on (the starting piece then stays, matchable).
#include "engine/PanelDefinition.h"

namespace gf {

class EmptyPanel : public PanelDefinition {
public:
  EmptyPanel();
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  bool allowsGravity(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
