#pragma once
// A button: put it on an object with a HitArea; a press and release over it (a click) calls
// the click listeners while the button is interactable and enabled.
#include "platform/Component.h"
#include "platform/ui/Notice.h"

namespace gf {

class Button : public Component {
public:
  Notice<> onClick;
  bool interactable = true;

  // What a click does; also for code that presses the button itself (tests, the simulator).
  // Returns whether the listeners were called.
  bool click();

  // Held down by the pointer (for a pressed look); false again at the release.
  bool pressed() const { return pressed_; }

  void onPointerDown() override { pressed_ = interactable && enabled; }
  void onPointerUp() override { pressed_ = false; }
  void onPointerClick() override { click(); }

private:
  bool pressed_ = false;
};

}  // namespace gf
