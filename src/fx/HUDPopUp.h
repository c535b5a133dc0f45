#pragma once
// The points won on one cell, flashed for 0.4 s after the last score there, in front of the
// pieces, drifting up a little while it shows.
#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class Label;

class HUDPopUp : public Component, public ScoreDisplay {
public:
  Label* myLabel = nullptr;
  Vec3 showSize{};
  Vec3 hideSize{0, 0, 0};

  void awake() override;
  void display(int score) override;

private:
  Routine showMe();
  bool placed_ = false;
  Vec3 base_{};  // where the cell put it

};

}  // namespace gf
