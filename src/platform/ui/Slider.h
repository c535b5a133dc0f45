#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Code sets its value (a time
// bar); while interactable, pressing on its HitArea and dragging sets it from the pointer's
// x along `length` local units centred on the object. Every change is announced to
// onValueChanged. The fill sprite, when set, shows the share (Sprite::fill); the handle
// object, when set, is placed along the track.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec3.h"
#include "platform/ui/Notice.h"

namespace gf {

class SceneObject;
class Sprite;

class Slider : public Component {
public:
  Notice<float> onValueChanged;
  bool interactable = true;
  bool wholeNumbers = false;
  float length = 1;  // track length in local units

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setRange(float min, float max);  // keeps the value inside
  float value() const { return value_; }
  void setValue(float v);  // clamped (and rounded with wholeNumbers); announced when it changes
  void setValueWithoutNotify(float v);
  float normalizedValue() const;  // 0 at min, 1 at max
  void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

  void setFill(Sprite* s);  // held by its object's id
  void setHandle(SceneObject* o);
  bool dragging() const { return dragging_; }

  void awake() override { show(); }
  void update(double dt) override;
  void onPointerDown() override;
  void onPointerUp() override { dragging_ = false; }

private:
  void set(float v, bool notify);
  void followPointer();
  void show();
  float min_ = 0, max_ = 1, value_ = 0;
  std::uint64_t fillObject_ = 0, handle_ = 0;
  bool dragging_ = false;
};

}  // namespace gf
