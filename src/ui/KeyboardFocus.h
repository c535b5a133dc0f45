#pragma once
// Keyboard play of the windows: Tab moves a focus ring over the buttons and toggles the
// player can press now (those on screen and not under a pop-up), in reading order; Enter
// presses the focused one. In menus and pop-ups the arrow keys move the focus too (in a level
// select Left and Right turn the page); during play they belong to the board's cursor and
// only take the ring away. A pointer press takes it away as well.
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gf {

class KeyboardFocus : public Component {
public:
  static constexpr float kRingMargin = 22;  // design units around the control

  SceneObject* focused() const;  // null when nothing has the focus
  void focusOn(SceneObject* control);
  void next(int step);  // +1 the next control in reading order, -1 the previous

  // The controls that a press would reach now, top to bottom and left to right.
  static std::vector<SceneObject*> pressable();
  static bool pressableNow(SceneObject& control);

  void update(double dt) override;
  void onDestroy() override;

private:
  bool arrowsMoveFocus() const;
  ObjectId focus_ = 0, ring_ = 0;
};

}  // namespace gf
