#pragma once
// A combo counter that pops up with an elastic swell and hides again.
#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class Label;

class ComboPopUp : public Component, public ComboDisplay {
public:
  Vec3 oriScale{1, 1, 1};
  Vec3 newSize{1.5f, 1.5f, 1.5f};
  Label* combotxt = nullptr;

  void start() override;
  RoutineId displayCombo(int num);
  void showCombo(int combo) override { displayCombo(combo); }

private:
  Routine displayComboRoutine(int num);
};

}  // namespace gf
