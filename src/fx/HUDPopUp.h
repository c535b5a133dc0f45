#pragma once
// The points won on one cell, flashed for 0.4 s after the last score there.
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class Label;

class HUDPopUp : public Component {
public:
  Label* myLabel = nullptr;
  Vec3 showSize{};
  Vec3 hideSize{0, 0, 0};

  void awake() override;
  void display(int score);

private:
  Routine showMe();
};

}  // namespace gf
