/*
 * Computes an effect's scale and opacity from the seconds since it began, and has a tween feed it
 * that time.
 */
#include "fx/EffectMotion.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace gf {

void EffectMotion::show(float seconds) {
  SceneObject& o = object();
  const auto sprites = o.getAll<Sprite>();
  if (alpha_.size() != sprites.size()) {
    alpha_.clear();
    for (const Sprite* s : sprites) alpha_.push_back(s->color.a);
  }
  const float t = duration > 0 ? std::clamp((seconds - delay) / duration, 0.f, 1.f) : 1.f;
  const float k = applyEase(ease, t);
  o.setLocalScale(fromScale + (toScale - fromScale) * k);
  float a = 0;
  if (seconds >= delay) {
    // The fade follows plain time, not the eased one: with duration 0.25 and fadeFrom 0.2, at 0.15
    // s t is 0.6 and f is 0.5.
    const float f = fadeFrom < 1 ? std::clamp((t - fadeFrom) / (1 - fadeFrom), 0.f, 1.f) : 0.f;
    a = fromAlpha + (toAlpha - fromAlpha) * f;
  }
  for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->color.a = alpha_[i] * a;
}

void EffectMotion::begin() {
  Tweens& tweens = engine().tweens;
  if (tween_) tweens.cancel(tween_);
  // Sets the first look at once, before the tween's first update.
  show(0);
  const float total = delay + duration;
  tween_ = tweens.value(object(), 0, total, total).setOnUpdate([this](float s) { show(s); }).id();
}

}  // namespace gf
