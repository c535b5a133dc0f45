#pragma once
// The motion of one effect copy: hidden for `delay` seconds, then for `duration` seconds its
// scale goes from `fromScale` to `toScale` (eased) while the sprites on its object fade from
// `fromAlpha` to `toAlpha` over the last part of the time (from `fadeFrom` of it on). It runs
// on a value tween owned by the object, so it ends with the copy and never outlives it.
// begin() starts it over: beginEffect() calls it each time a copy is handed out.
#include <vector>

#include "platform/Component.h"
#include "platform/Tween.h"
#include "platform/Vec3.h"

namespace gf {

class EffectMotion : public Component {
public:
  float delay = 0;
  float duration = 0.25f;
  Vec3 fromScale{1, 1, 1}, toScale{1, 1, 1};
  float fromAlpha = 1, toAlpha = 0;
  float fadeFrom = 0;  // share of the duration
  Ease ease = Ease::OutQuad;

  void begin();
  void show(float seconds);  // the look `seconds` after begin()

private:
  std::vector<float> alpha_;  // each sprite's own opacity, taken at the first begin()
  TweenId tween_ = 0;
};

}  // namespace gf
