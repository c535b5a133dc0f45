/*
 * Shows a combo count by swelling the label past its starting scale, settling it back and hiding
 * it; start() records that scale.
 */
#include "fx/ComboPopUp.h"

#include "platform/Engine.h"
#include "platform/ui/Label.h"

namespace gf {

void ComboPopUp::start() {
  combotxt = object().get<Label>();
  oriScale = object().localScale();
  object().setLocalScale({0, 0, 0});
  newSize = oriScale * 1.5f;
}

RoutineId ComboPopUp::displayCombo(int num) {
  // Without this, an earlier run still waiting would shrink or hide the new count partway through
  // its show.
  stopRoutine("displayCombo");
  return startRoutine("displayCombo", displayComboRoutine(num));
}

Routine ComboPopUp::displayComboRoutine(int num) {
  SceneObject& o = object();
  auto& tweens = engine().tweens;
  tweens.cancelAll(&o);
  o.setLocalScale({0, 0, 0});
  if (combotxt) combotxt->text = "Combo\n" + std::to_string(num);
  tweens.scale(o, newSize, 0.5).setEase(Ease::OutElastic);
  co_await wait(0.5);
  tweens.scale(o, oriScale, 0.5).setEase(Ease::OutElastic);
  co_await wait(1.0);
  o.setLocalScale({0, 0, 0});
}

}  // namespace gf
