#pragma once
// The base of every window: a group of controls under one root object that is shown or hidden
// as a whole. The window component sits on an object that stays active (so that its start()
// and routines run while it is hidden); `root` is a child of it and is active exactly while
// the window shows.
#include "platform/Component.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"

namespace gf {

class BaseWindow : public Component {
public:
  SceneObject* root = nullptr;
  float delayTransition = 0.3f;  // press animation, and the wait before a button acts
  bool isLock = false;           // a button's action is pending; further presses are ignored

  // Sets root active to isShow, then OnShow or OnHide.
  virtual void Show(bool isShow);
  virtual void OnShow() {}
  virtual void OnHide() {}

  bool IsShowing() const;  // root is active in the hierarchy
  // Press animation of a button: scales it to 1.1 over delayTransition, elastic, unscaled time.
  void AniButton(SceneObject& go);

  // The pop-in shared by several windows: scales `group` to 1 over 1 s with a small overshoot
  // (ease out-back, so that it stays inside its card), unscaled.
  static void PopIn(SceneObject& group);
};

}  // namespace gf
