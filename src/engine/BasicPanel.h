#pragma once
// The ordinary cell: pieces fall in and out, match, swap and are destroyed; it never takes
// hits and never changes.
#include "engine/PanelDefinition.h"

namespace gf {

class BasicPanel : public PanelDefinition {
public:
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
