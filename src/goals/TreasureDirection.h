#pragma once
// Turns an arrow to show where the treasures go: toward the edge the pieces fall to. Set once,
// at scene start, from the board's gravity.
#include "platform/Component.h"

namespace gf {

class TreasureDirection : public Component {
public:
  SceneObject* myArrow = nullptr;  // drawn pointing down
  void start() override;
};

}  // namespace gf
