#pragma once
// The tween service: moves, scales and rotations of scene objects over time with an easing
// curve, along four-point curved paths (cubic Bézier), optionally looping ping-pong. Each
// tween has an id; tweens are cancelled by id or for an object. Destroying an object cancels
// its tweens.
//
// With less motion (motion::reduced()), a scale with a bouncy ease (elastic, bounce, back) is
// shown as a fade instead: a window that would grow from nothing appears at its size and
// fades in, one that would shrink to nothing fades out and then takes its scale; any other
// bouncy scale glides without overshooting. Its duration and its completion stay the same.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Vec3.h"

namespace gf {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, OutElastic, OutBounce, InOutSine };
float applyEase(Ease e, float t);  // t in [0, 1]

using TweenId = std::uint64_t;

class Tween {
public:
  enum class Property { Position, LocalPosition, LocalScale, Rotation, Path, LocalPath, Value };
  TweenId id() const { return id_; }
  // Settings, chainable right after creation.
  Tween& setEase(Ease e) { ease_ = e; return *this; }
  Tween& setDelay(double s) { delay_ = s; return *this; }
  Tween& setLoopPingPong() { pingPong_ = true; return *this; }  // for ever: to and back
  Tween& setUnscaled() { unscaled_ = true; return *this; }
  Tween& setOnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
  Tween& setOnUpdate(std::function<void(float)> f) { onUpdate_ = std::move(f); return *this; }  // Value tweens

private:
  friend class Tweens;
  TweenId id_ = 0;
  SceneObject* target_ = nullptr;
  Property prop_ = Property::Position;
  Vec3 from_{}, to_{};
  std::array<Vec3, 4> path_{};
  bool fromCaptured_ = false;
  double duration_ = 0, elapsed_ = 0, delay_ = 0;
  Ease ease_ = Ease::Linear;
  bool pingPong_ = false, unscaled_ = false, dead_ = false, reverse_ = false;
  enum class Calm : unsigned char { No, Undecided, FadeIn, FadeOut, Glide } calm_ = Calm::Undecided;
  std::function<void()> onComplete_;
  std::function<void(float)> onUpdate_;
};

class Tweens {
public:
  Tween& move(SceneObject& o, Vec3 worldTo, double seconds);
  Tween& moveLocal(SceneObject& o, Vec3 localTo, double seconds);
  Tween& scale(SceneObject& o, Vec3 to, double seconds);
  Tween& rotate(SceneObject& o, float degreesTo, double seconds);
  // Start, two control points and end, in world (or local) space.
  Tween& movePath(SceneObject& o, std::array<Vec3, 4> path, double seconds);
  Tween& movePathLocal(SceneObject& o, std::array<Vec3, 4> path, double seconds);
  // A number from `from` to `to`, handed to setOnUpdate's callback; no object. A value tween
  // without an owner belongs to the scene: a scene load cancels it.
  Tween& value(float from, float to, double seconds);
  // The same, cancelled with `owner` (by cancelAll(owner) and when the owner is destroyed):
  // use it when the callback touches the owner or its components.
  Tween& value(SceneObject& owner, float from, float to, double seconds);

  void cancel(TweenId id);
  void cancelAll(const SceneObject* o);
  void cancelUnowned();  // every value tween without an owner (at scene loads)
  bool isTweening(const SceneObject* o) const;
  bool isAlive(TweenId id) const;
  std::size_t count() const;
  TweenId made() const { return nextId_ - 1; }  // tweens started so far
  // Every live tween loops for ever (an ambient pulse): nothing is on its way anywhere.
  bool onlyLoops() const;

  // Advances every tween; callbacks may start and cancel tweens.
  void update(double scaledDt, double unscaledDt);

  static Vec3 bezier(const std::array<Vec3, 4>& p, float t);

private:
  Tween& add(SceneObject* o, Tween::Property p, double seconds);
  void apply(Tween& t, float eased);
  // With less motion (motion::reduced()): true when `t` is a bouncy scale, applied instead as
  // a fade in place (from nothing, or to nothing) or a gentle glide.
  bool applyCalm(Tween& t, float progress, bool done);
  static void endCalm(Tween& t);
  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId nextId_ = 1;
  bool updating_ = false;
};

}  // namespace gf
