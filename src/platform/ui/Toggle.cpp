/*
 * Keeps a toggle's value, its graphic and its group in step. Changes made through a toggle pass
 * through set(), which stores the value, shows or hides the graphic, lets the group turn the
 * others off and only then announces it. A toggle and its group point at each other without
 * owning, so each destructor clears the other's side.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/ToggleGroup.h"

namespace gf {

// [SECTION] Toggle

Toggle::~Toggle() {
  if (group_) group_->remove(this);
}

void Toggle::setGroup(ToggleGroup* g) {
  if (g == group_) return;
  if (group_) group_->remove(this);
  group_ = g;
  if (!group_) return;
  group_->add(this);
  if (isOn_) group_->toggledOn(this, true);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  showGraphic();
  if (group_) {
    // Runs before this toggle's own notice, so listeners hear the others go "off" before this one
    // goes "on".
    if (on) group_->toggledOn(this, notify);
  }
  if (notify) onValueChanged.invoke(on);
  // Handed on after this toggle's own notice, so listeners hear "off" before the other "on".
  if (!on && group_ && !group_->allowSwitchOff && !group_->anyTogglesOn())
    if (Toggle* n = group_->next(this)) n->set(true, notify);
}

bool Toggle::click() {
  if (!interactable || !enabled) return false;
  // In a group that must keep one on, the chosen toggle cannot be clicked off.
  if (isOn_ && group_ && !group_->allowSwitchOff) return false;
  set(!isOn_, true);
  return true;
}

void Toggle::setGraphic(SceneObject* o) {
  // Id 0 stands for no graphic.
  graphic_ = o ? o->id() : 0;
  showGraphic();
}

SceneObject* Toggle::graphic() const {
  Engine* e = object().engine();
  return e && graphic_ ? e->object(graphic_) : nullptr;
}

void Toggle::showGraphic() {
  if (SceneObject* g = graphic()) g->setActive(isOn_);
}

// [SECTION] ToggleGroup

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::add(Toggle* t) {
  // A toggle is listed once, however often it is added.
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) { std::erase(toggles_, t); }

Toggle* ToggleGroup::activeToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn_) return t;
  return nullptr;
}

void ToggleGroup::toggledOn(Toggle* on, bool notify) {
  const auto others = toggles_;  // listeners may change the group
  for (Toggle* t : others)
    if (t != on && t->isOn_ && t->group_ == this) {
      t->isOn_ = false;
      t->showGraphic();
      if (notify) t->onValueChanged.invoke(false);
    }
}

// Wraps around: with A, B and C, the one after C is A. A group of fewer than two gives null, so a
// lone toggle can be turned off from code.
Toggle* ToggleGroup::next(Toggle* after) const {
  if (toggles_.size() < 2) return nullptr;
  auto it = std::find(toggles_.begin(), toggles_.end(), after);
  if (it == toggles_.end()) return toggles_.front();
  ++it;
  return it == toggles_.end() ? toggles_.front() : *it;
}

// Writes isOn_ directly: set() would hand "on" to the next toggle when allowSwitchOff is false.
void ToggleGroup::setAllTogglesOff(bool notify) {
  const auto all = toggles_;
  for (Toggle* t : all)
    if (t->isOn_ && t->group_ == this) {
      t->isOn_ = false;
      t->showGraphic();
      if (notify) t->onValueChanged.invoke(false);
    }
}

}  // namespace gf
