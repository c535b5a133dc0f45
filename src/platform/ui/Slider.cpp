/*
 * Keeps a number within a range and mirrors it in a fill sprite and a handle. Changes from code
 * and from the pointer both pass through set(), which limits the value, updates the display and
 * then tells the listeners if asked to. A press starts a drag, and update() follows the pointer
 * until it is let go.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace gf {

void Slider::setRange(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
  // std::clamp would let NaN through, and as NaN never equals itself, each call would count as a
  // change.
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (wholeNumbers) v = std::round(v);
  // The display is refreshed even for an unchanged value, because setRange() may have moved its
  // share: 5 is half of 0..10 but a quarter of 0..20.
  if (v == value_) {
    show();
    return;
  }
  value_ = v;
  show();
  if (notify) onValueChanged.invoke(value_);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::setFill(Sprite* s) {
  fillObject_ = s ? s->object().id() : 0;
  show();
}

void Slider::setHandle(SceneObject* o) {
  handle_ = o ? o->id() : 0;
  show();
}

void Slider::show() {
  Engine* e = object().engine();
  if (!e) return;
  const float t = normalizedValue();
  if (SceneObject* f = fillObject_ ? e->object(fillObject_) : nullptr)
    if (auto* s = f->get<Sprite>()) s->fill = t;
  if (SceneObject* h = handle_ ? e->object(handle_) : nullptr) {
    Vec3 p = h->localPosition();
    // The track is centred on the object: with length 4, a share of 0.75 puts the handle at x = 1.
    // followPointer() does the reverse.
    p.x = (t - 0.5f) * length;
    h->setLocalPosition(p);
  }
}

void Slider::onPointerDown() {
  if (!interactable || !enabled) return;
  dragging_ = true;
  followPointer();
}

void Slider::update(double) {
  if (!dragging_) return;
  Engine& e = engine();
  if (!e.input.pointerHeld() || !interactable) {
    dragging_ = false;
    return;
  }
  followPointer();
}

void Slider::followPointer() {
  if (length <= 0) return;
  Engine& e = engine();
  const Vec3 local = object().toLocal(e.camera.screenToWorld(e.input.pointer()));
  setNormalizedValue(std::clamp(local.x / length + 0.5f, 0.f, 1.f));
}

}  // namespace gf
