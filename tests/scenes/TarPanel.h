#pragma once
// A kind that only the tests know, added the way every kind is: this file pair and one line
// in the kind table (KindTableTest.cpp). Tar holds its gem: the gem matches and is destroyed
// as usual but is neither swapped nor taken by gravity; each hit wears the tar by one.
#include "engine/PanelDefinition.h"

namespace gf::test {

class TarPanel : public PanelDefinition {
public:
  TarPanel();
  // gotHit: the default (effect, one point off).
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf::test
