#pragma once
// Makes its toggles exclusive: at most one is on. Without allowSwitchOff one stays on: a
// click on the toggle that is on changes nothing, and turning it off from code hands "on" to
// the next toggle of the group.
#include <vector>

#include "platform/Component.h"

namespace gf {

class Toggle;

class ToggleGroup : public Component {
public:
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool anyTogglesOn() const { return activeToggle() != nullptr; }
  Toggle* activeToggle() const;  // the toggle that is on, or null
  void setAllTogglesOff(bool notify = true);

private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  void toggledOn(Toggle* t, bool notify);  // turns the others off
  Toggle* next(Toggle* after) const;
  std::vector<Toggle*> toggles_;
};

}  // namespace gf
