#pragma once
// The script on the no-more-moves effect: when it starts, it swells to twice its size with a
// bounce.
#include "platform/Component.h"

namespace gf {

class NoMoreMoves : public Component {
public:
  void start() override { begin(); }
  void begin();  // also called when a pooled copy is handed out again
};

}  // namespace gf
