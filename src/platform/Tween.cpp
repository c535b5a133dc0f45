/*
 * Creates, cancels and advances tweens and computes their easing. A factory call queues a tween
 * through add(), and the caller sets its options on the returned reference. update() then runs
 * down the delay, reads the start value from the object, adds to the elapsed time and writes the
 * eased value back. Cancelling just marks a tween dead, and update() erases the dead ones after
 * its loop, so callbacks can cancel tweens while it runs. Scales with a bouncy ease may be drawn
 * by applyCalm() instead of apply().
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Motion.h"

namespace gf {

float applyEase(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float pi = 3.14159265358979f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Starts at 1 - c3 + c1 = 0 and runs past the target before settling: t = 0.5 gives about
      // 1.088.
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    case Ease::OutElastic: {
      // The formula alone ends at about 1.0005, so both ends are returned exactly.
      if (t == 0 || t == 1) return t;
      const float c4 = (2 * pi) / 3;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::OutBounce: {
      const float n1 = 7.5625f, d1 = 2.75f;
      // Four parabolas that meet at 1: the first reaches it at t = 1/2.75, and the next three dip
      // to 0.75, 0.9375 and 0.984375 in between.
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
      if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
  }
  return t;
}

Vec3 Tweens::bezier(const std::array<Vec3, 4>& p, float t) {
  // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

Tween& Tweens::add(SceneObject* o, Tween::Property p, double seconds) {
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->target_ = o;
  t->prop_ = p;
  t->duration_ = seconds;
  tweens_.push_back(std::move(t));
  // The tween is on the heap, so this reference survives growth of the vector, until update()
  // erases the tween.
  return *tweens_.back();
}

Tween& Tweens::move(SceneObject& o, Vec3 to, double s) { auto& t = add(&o, Tween::Property::Position, s); t.to_ = to; return t; }
Tween& Tweens::moveLocal(SceneObject& o, Vec3 to, double s) { auto& t = add(&o, Tween::Property::LocalPosition, s); t.to_ = to; return t; }
Tween& Tweens::scale(SceneObject& o, Vec3 to, double s) { auto& t = add(&o, Tween::Property::LocalScale, s); t.to_ = to; return t; }
Tween& Tweens::rotate(SceneObject& o, float deg, double s) { auto& t = add(&o, Tween::Property::Rotation, s); t.to_ = {deg, 0, 0}; return t; }
Tween& Tweens::movePath(SceneObject& o, std::array<Vec3, 4> p, double s) { auto& t = add(&o, Tween::Property::Path, s); t.path_ = p; return t; }
Tween& Tweens::movePathLocal(SceneObject& o, std::array<Vec3, 4> p, double s) { auto& t = add(&o, Tween::Property::LocalPath, s); t.path_ = p; return t; }
Tween& Tweens::value(float from, float to, double s) {
  auto& t = add(nullptr, Tween::Property::Value, s);
  t.from_ = {from, 0, 0};
  t.to_ = {to, 0, 0};
  t.fromCaptured_ = true;
  return t;
}
Tween& Tweens::value(SceneObject& owner, float from, float to, double s) {
  auto& t = value(from, to, s);
  // The target serves for ownership here: apply() does not touch it for a Value tween, but
  // cancelAll() matches it.
  t.target_ = &owner;
  return t;
}

void Tweens::cancel(TweenId id) {
  for (auto& t : tweens_)
    if (t->id_ == id && !t->dead_) {
      // Marked, not erased: a callback may call this while update() is walking tweens_ by index.
      t->dead_ = true;
      endCalm(*t);
    }
}
void Tweens::cancelAll(const SceneObject* o) {
  for (auto& t : tweens_)
    if (t->target_ == o && !t->dead_) {
      t->dead_ = true;
      endCalm(*t);
    }
}

namespace {
bool bouncy(Ease e) { return e == Ease::OutElastic || e == Ease::OutBounce || e == Ease::OutBack; }
float largest(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
constexpr float kFadeSeconds = 0.3f;  // a fade in takes this long at most
}  // namespace

// A fade cut short would leave the object half transparent, so its opacity returns to 1.
void Tweens::endCalm(Tween& t) {
  if ((t.calm_ == Tween::Calm::FadeIn || t.calm_ == Tween::Calm::FadeOut) && t.target_) t.target_->setOpacity(1);
}

// Returns true when it has drawn the step itself, and update() then skips apply(). The choice is
// made on the first call and kept in calm_, so a later change of motion::reduced() does not switch
// a running tween. Ping-pong tweens do not come here.
bool Tweens::applyCalm(Tween& t, float p, bool done) {
  if (t.calm_ == Tween::Calm::No) return false;
  if (t.calm_ == Tween::Calm::Undecided) {
    if (t.prop_ != Tween::Property::LocalScale || !bouncy(t.ease_) || !motion::reduced() || !t.target_) {
      t.calm_ = Tween::Calm::No;
      return false;
    }
    // Needs from_ to be captured already. A scale from 0 to 1 fades in, 1 to 0 fades out, and 1 to
    // 1.2 glides.
    t.calm_ = largest(t.from_) < 0.05f ? Tween::Calm::FadeIn : largest(t.to_) < 0.05f ? Tween::Calm::FadeOut : Tween::Calm::Glide;
  }
  SceneObject& o = *t.target_;
  switch (t.calm_) {
    case Tween::Calm::FadeIn: {
      o.setLocalScale(t.to_);
      // The part of the duration spent fading: a 1.2 s tween gives 0.25, so opacity is full at p =
      // 0.25.
      const float share = t.duration_ > kFadeSeconds ? float(kFadeSeconds / t.duration_) : 1.f;
      o.setOpacity(done ? 1.f : std::min(1.f, p / share));
      break;
    }
    case Tween::Calm::FadeOut:
      if (done) {
        o.setLocalScale(t.to_);
        o.setOpacity(1);
      } else {
        o.setLocalScale(t.from_);
        o.setOpacity(1 - p);
      }
      break;
    default: o.setLocalScale(lerp(t.from_, t.to_, applyEase(Ease::InOutSine, done ? 1.f : p))); break;
  }
  return true;
}
// Needs no endCalm(), because a tween without a target does not enter a fade.
void Tweens::cancelUnowned() {
  for (auto& t : tweens_)
    if (!t->target_) t->dead_ = true;
}
bool Tweens::isTweening(const SceneObject* o) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->target_ == o && !t->dead_; });
}
bool Tweens::isAlive(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->id_ == id && !t->dead_; });
}
// Also true when there are no tweens at all.
bool Tweens::onlyLoops() const {
  return std::all_of(tweens_.begin(), tweens_.end(), [](auto& t) { return t->dead_ || t->pingPong_; });
}
std::size_t Tweens::count() const {
  return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead_; }));
}

// `e` may go beyond 1 with an overshooting ease; lerp then continues past the target.
void Tweens::apply(Tween& t, float e) {
  SceneObject* o = t.target_;
  switch (t.prop_) {
    case Tween::Property::Position: o->setPosition(lerp(t.from_, t.to_, e)); break;
    case Tween::Property::LocalPosition: o->setLocalPosition(lerp(t.from_, t.to_, e)); break;
    case Tween::Property::LocalScale: o->setLocalScale(lerp(t.from_, t.to_, e)); break;
    case Tween::Property::Rotation: o->setLocalRotation(t.from_.x + (t.to_.x - t.from_.x) * e); break;
    case Tween::Property::Path: o->setPosition(bezier(t.path_, e)); break;
    case Tween::Property::LocalPath: o->setLocalPosition(bezier(t.path_, e)); break;
    case Tween::Property::Value:
      if (t.onUpdate_) t.onUpdate_(t.from_.x + (t.to_.x - t.from_.x) * e);
      break;
  }
}

void Tweens::update(double scaledDt, double unscaledDt) {
  updating_ = true;
  // Index loop: callbacks may append tweens; those start in the next update.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_) continue;
    double dt = t.unscaled_ ? unscaledDt : scaledDt;
    if (t.delay_ > 0) {
      t.delay_ -= dt;
      if (t.delay_ > 0) continue;
      // The rest of the frame counts as running time: a delay of 0.1 with dt = 0.25 starts the
      // tween 0.15 s in.
      dt = -t.delay_;
      t.delay_ = 0;
    }
    // Read when the delay is over, not at creation, so the tween starts from wherever the object
    // is by then. Paths and values bring their own start.
    if (!t.fromCaptured_) {
      SceneObject* o = t.target_;
      switch (t.prop_) {
        case Tween::Property::Position: t.from_ = o->position(); break;
        case Tween::Property::LocalPosition: t.from_ = o->localPosition(); break;
        case Tween::Property::LocalScale: t.from_ = o->localScale(); break;
        case Tween::Property::Rotation: t.from_ = {o->localRotation(), 0, 0}; break;
        default: break;
      }
      t.fromCaptured_ = true;
    }
    t.elapsed_ += dt;
    if (t.pingPong_) {
      // Time carries over the turning points, so a long frame never loses a leg.
      const double d = t.duration_ > 0 ? t.duration_ : 1e-6;
      // With d = 1 and 3.25 elapsed, three legs are done and 0.25 remains; three is odd, so the
      // direction flips.
      if (t.elapsed_ >= d) {
        const double legs = std::floor(t.elapsed_ / d);
        t.elapsed_ -= legs * d;
        if (std::fmod(legs, 2.0) != 0) t.reverse_ = !t.reverse_;
      }
      const float p = float(t.elapsed_ / d);
      apply(t, applyEase(t.ease_, t.reverse_ ? 1 - p : p));
      continue;
    }
    const bool done = t.duration_ <= 0 || t.elapsed_ >= t.duration_;
    const float progress = done ? 1.f : float(t.elapsed_ / t.duration_);
    if (!applyCalm(t, progress, done)) apply(t, done ? 1.f : applyEase(t.ease_, progress));
    if (done) {
      // Set before the callback, so isTweening() and count() called from it no longer include this
      // tween.
      t.dead_ = true;
      if (t.onComplete_) {
        auto cb = std::move(t.onComplete_);
        cb();  // may append to tweens_: `t` must not be used after this
      }
    }
  }
  updating_ = false;
  std::erase_if(tweens_, [](auto& t) { return t->dead_; });
}

}  // namespace gf
