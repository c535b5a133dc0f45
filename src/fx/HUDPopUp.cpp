/*
 * Flashes a score over a cell. awake works out a show scale from the object's bounds and the
 * GameManager's size, then hides the object by scaling it to zero; display sets the text and
 * restarts showMe, which shows, lifts and hides it.
 */
#include "fx/HUDPopUp.h"

#include <algorithm>
#include <limits>

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

namespace gf {

void HUDPopUp::awake() {
  myLabel = object().get<Label>();
  if (myLabel) myLabel->text = "123456";
  const Bounds b = PlexUtils::findObjectBounds(object());
  const float s = PlexUtils::gm() ? PlexUtils::gm()->size : 4.f;
  constexpr float kMin = 0.0000001f;
  const float w = b.size.x, d = b.size.z;
  showSize.x = std::clamp(s / w, kMin, std::numeric_limits<float>::max());
  showSize.y = s / std::max(w, kMin);
  showSize.z = s / std::max(d, kMin);
  object().setLocalScale(hideSize);
}

void HUDPopUp::display(int score) {
  // Taken once: showMe leaves the object raised, and z would move 6 further on each score.
  if (!placed_) {
    base_ = object().localPosition();
    base_.z -= 6;  // in front of every piece, the colour bomb's raised one too
    placed_ = true;
  }
  if (myLabel) myLabel->text = "+" + std::to_string(score);
  // A flash begun 0.3 s ago would otherwise hide this number after 0.1 s.
  stopRoutine("showMe");
  startRoutine("showMe", showMe());
}

Routine HUDPopUp::showMe() {
  SceneObject& o = object();
  auto& tweens = engine().tweens;
  tweens.cancelAll(&o);
  o.setLocalPosition(base_);
  o.setLocalScale(showSize);
  const float rise = (PlexUtils::gm() ? PlexUtils::gm()->size : 4.f) * 0.3f;
  tweens.moveLocal(o, base_ + Vec3{0, rise, 0}, 0.4).setEase(Ease::OutQuad);
  co_await wait(0.4);
  tweens.cancelAll(&o);
  o.setLocalScale(hideSize);
}

}  // namespace gf
