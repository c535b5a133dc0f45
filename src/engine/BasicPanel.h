#pragma once
// The ordinary cell: pieces fall in and out, match, swap and are destroyed; it never takes
// hits and never changes.
#include "engine/PanelDefinition.h"

namespace gf {

class BasicPanel : public PanelDefinition {
public:
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  bool allowsGravity(BoardPanel& bp) override;
  bool isMatchable(BoardPanel& bp) override;
  bool isSwitchable(BoardPanel& bp) override;
  bool isDestructible(BoardPanel& bp) override;
  bool isStealable(BoardPanel& bp) override;
  bool isFillable(BoardPanel& bp) override;
  bool isSolid(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
