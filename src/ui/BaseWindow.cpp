#include "ui/BaseWindow.h"

#include "platform/Engine.h"

namespace gf {

void BaseWindow::Show(bool isShow) {
  if (root) root->setActive(isShow);
  if (isShow)
    OnShow();
  else
    OnHide();
}

bool BaseWindow::IsShowing() const { return root && root->activeInHierarchy(); }

void BaseWindow::AniButton(SceneObject& go) {
  engine().tweens.scale(go, {1.1f, 1.1f, 1.1f}, delayTransition).setEase(Ease::OutElastic).setUnscaled();
}

void BaseWindow::PopIn(SceneObject& group) {
  // A small overshoot: what pops in stays inside its card.
  group.engine()->tweens.scale(group, Vec3::one(), 1.0).setEase(Ease::OutBack).setUnscaled();
}

}  // namespace gf
