#pragma once
// A toggle (check box, on/off switch, or one choice of an exclusive ToggleGroup). A click
// flips it; every change of isOn, by a click or by code, is announced to onValueChanged with
// the new value. The graphic, when set, is the object shown while the toggle is on.
#include <cstdint>

#include "platform/Component.h"
#include "platform/ui/Notice.h"

namespace gf {

class SceneObject;
class ToggleGroup;

class Toggle : public Component {
public:
  ~Toggle() override;

  Notice<bool> onValueChanged;
  bool interactable = true;

  // The object shown while on (held by id: it may be destroyed before the toggle).
  void setGraphic(SceneObject* o);
  SceneObject* graphic() const;

  bool isOn() const { return isOn_; }
  // Sets the value and announces a change. In a group that allows no switch-off, turning off
  // the one toggle that is on hands "on" to the next toggle of the group (so with two
  // toggles the other one follows); that toggle announces its change too.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);  // the same without announcing this toggle's change

  // Joins a group (null: leaves it). Joining while on turns the group's other toggles off.
  void setGroup(ToggleGroup* g);
  ToggleGroup* group() const { return group_; }

  // What a click does; returns whether anything changed.
  bool click();

  void awake() override { showGraphic(); }
  void onPointerClick() override { click(); }

private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
  std::uint64_t graphic_ = 0;
};

}  // namespace gf
