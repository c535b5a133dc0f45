#pragma once
// A burst of simple particles: emitted all at once, flying out from the object, slowing,
// falling, fading and shrinking. Simulated here in the core, in the object's local space and
// on the scene's (scaled) clock, so the same burst moves the same way in a test, the
// simulator and the game; the front end only draws `particles()`. Each burst draws its own
// numbers from its own seed and never touches the scene's random source.
//
// play() starts a fresh burst: it is called at start() when `playOnStart` is set, and should be
// called again by whoever reuses a pooled copy. While particles live, a per-frame routine
// steps them, so the engine counts the scene as animating.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

struct Particle {
  Vec2 position{};  // local units
  Vec2 velocity{};  // local units per second
  float age = 0, life = 1;  // seconds
  float angle = 0, spin = 0;  // degrees, degrees per second
  float size = 1;  // share of the burst's size, drawn per particle
};

class ParticleBurst : public Component {
public:
  // Look.
  std::string picture = "fx/spark";
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float startSize = 0.8f, endSize = 0.2f;  // local units
  int sortOrder = 20;
  bool visible = true;
  // Motion.
  int count = 14;
  float speedMin = 3, speedMax = 9;      // local units per second
  float lifeMin = 0.35f, lifeMax = 0.7f;  // seconds
  float directionDeg = 90, spreadDeg = 360;  // emission direction and the cone around it
  float emitRadius = 0;                   // particles start within this distance of the centre
  Vec2 gravity{0, -10};
  float drag = 2;                         // share of the speed lost per second
  float spinMax = 180;
  float sizeJitter = 0.35f;               // particles are (1 +- jitter) of the size
  std::uint64_t seed = 0;                 // 0: taken from the object's id
  bool playOnStart = true;

  void start() override;
  void onDestroy() override;

  void play();
  void simulate(double dt);  // one step; the routine calls it every frame
  bool alive() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;  // local units

private:
  Routine run();
  float uniform(float lo, float hi);
  std::vector<Particle> particles_;
  std::uint64_t state_ = 0;
  int plays_ = 0;
};

}  // namespace gf
