/*
 * Emits a set of particles at once and moves them frame by frame until the last one has died.
 * play() sets the random state, fills particles_ and starts a routine that calls simulate() after
 * each frame. simulate() ages, moves and removes particles, and the routine ends when the list is
 * empty. colorOf() and sizeOf() derive a particle's look from its age without changing anything.
 */
#include "platform/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/Motion.h"
#include "platform/SceneObject.h"
#include "platform/Scheduler.h"

namespace gf {
namespace {
std::uint64_t splitmix(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
float lerpf(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float ParticleBurst::uniform(float lo, float hi) {
  // The top 53 bits divided by 2^53 give a share from 0 up to but not including 1, though
  // narrowing it to float may round it up to 1.
  const double u = double(splitmix(state_) >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * float(u);
}

void ParticleBurst::start() {
  if (playOnStart) play();
}

void ParticleBurst::onDestroy() { particles_.clear(); }

void ParticleBurst::play() {
  // Each play of one burst differs, and the same object replays the same sequence.
  state_ = (seed ? seed : object().id() * 0x2545f4914f6cdd1dULL) + std::uint64_t(plays_++) * 0x632be59bd9b4e019ULL;
  particles_.clear();
  // Less motion: a third of the particles, living half as long and flying less far.
  const bool calm = motion::reduced();
  // The division rounds up, so a calm burst of 14 has (14 + 2) / 3 = 5 particles, and a count of 1
  // still shows one. A negative count gives none.
  const int n = calm && count > 0 ? std::max(1, (count + 2) / 3) : std::max(count, 0);
  particles_.reserve(std::size_t(n));
  constexpr float kDeg = 3.14159265f / 180.f;
  for (int i = 0; i < n; ++i) {
    Particle p;
    const float a = (directionDeg + uniform(-0.5f, 0.5f) * spreadDeg) * kDeg;
    const float speed = uniform(speedMin, speedMax);
    // The square root spreads the starts evenly over the area; a plain share would crowd them at
    // the centre.
    const float r = emitRadius > 0 ? emitRadius * std::sqrt(uniform(0, 1)) : 0;
    p.position = {std::cos(a) * r, std::sin(a) * r};
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    // The floor keeps life above zero, because colorOf() and sizeOf() divide by it.
    p.life = std::max(uniform(lifeMin, lifeMax) * (calm ? 0.5f : 1.f), 0.01f);
    if (calm) p.velocity = {p.velocity.x * 0.6f, p.velocity.y * 0.6f};
    p.angle = uniform(0, 360);
    p.spin = uniform(-spinMax, spinMax);
    p.size = 1 + uniform(-sizeJitter, sizeJitter);
    particles_.push_back(p);
  }
  // The routine of an earlier play must end first, or two would step the same particles in each
  // frame.
  stopRoutine("simulate");
  if (alive()) startRoutine("simulate", run());
}

void ParticleBurst::simulate(double dt) {
  const float t = float(dt);
  // With drag 2, a step of 0.1 s keeps 0.8 of the velocity. The floor at 0 makes a very long step
  // stop a particle rather than throw it backwards.
  const float keep = std::max(0.f, 1 - drag * t);
  for (Particle& p : particles_) {
    p.age += t;
    p.velocity = {p.velocity.x * keep + gravity.x * t, p.velocity.y * keep + gravity.y * t};
    p.position = {p.position.x + p.velocity.x * t, p.position.y + p.velocity.y * t};
    p.angle += p.spin * t;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

Routine ParticleBurst::run() {
  while (alive()) {
    co_await nextFrame();
    simulate(Scheduler::current().deltaTime());
  }
}

Color ParticleBurst::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.f, 1.f);
  return {lerpf(startColor.r, endColor.r, t), lerpf(startColor.g, endColor.g, t), lerpf(startColor.b, endColor.b, t),
          lerpf(startColor.a, endColor.a, t)};
}

float ParticleBurst::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.f, 1.f);
  return lerpf(startSize, endSize, t) * p.size;
}

}  // namespace gf
