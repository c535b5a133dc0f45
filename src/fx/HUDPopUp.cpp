#include "fx/HUDPopUp.h"

#include <algorithm>
#include <limits>

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

namespace gf {

void HUDPopUp::awake() {
  myLabel = object().get<Label>();
  if (myLabel) myLabel->text = "123456";
  const Bounds b = PlexUtils::findObjectBounds(object());
  const float s = PlexUtils::gm ? PlexUtils::gm->size : 4.f;
  constexpr float kMin = 0.0000001f;
  const float w = b.size.x, d = b.size.z;
  showSize.x = std::clamp(s / w, kMin, std::numeric_limits<float>::max());
  showSize.y = s / std::max(w, kMin);
  showSize.z = s / std::max(d, kMin);
  object().setLocalScale(hideSize);
}

void HUDPopUp::display(int score) {
  if (myLabel) myLabel->text = "+" + std::to_string(score);
  stopRoutine("showMe");
  startRoutine("showMe", showMe());
}

Routine HUDPopUp::showMe() {
  object().setLocalScale(showSize);
  co_await wait(0.4);
  object().setLocalScale(hideSize);
}

}  // namespace gf
