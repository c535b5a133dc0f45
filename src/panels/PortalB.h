#pragma once
// A portal exit: never takes a falling piece from upstream, but the piece that a paired
// entrance puts on it falls on downstream like any other. Never worn out.
#include "engine/PanelDefinition.h"

namespace gf {

class PortalB : public PanelDefinition {
public:
  PortalB();
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
