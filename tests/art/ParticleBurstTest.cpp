// Particle bursts are simulated in the core: deterministic, they move as told, die on time,
// and the engine stops animating when they are gone. (They live in the platform's ui folder;
// they are tested here beside the pictures they are drawn with.)
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/ParticleBurst.h"

namespace gf {
namespace {

struct BurstScene {
  Engine engine;
  ParticleBurst* burst = nullptr;
  explicit BurstScene(std::uint64_t seed = 5, int count = 12) {
    engine.registerScene("Burst", [&](Engine& e) {
      auto& o = e.create("Burst");
      burst = &o.add<ParticleBurst>();
      burst->seed = seed;
      burst->count = count;
      burst->lifeMin = 0.3f;
      burst->lifeMax = 0.6f;
    });
    engine.loadSceneNow("Burst");
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.frame(1.0 / 60);
  }
};

TEST(ParticleBurst, TheSameSeedMakesTheSameBurst) {
  BurstScene a(9), b(9), c(10);
  a.run(0.2), b.run(0.2), c.run(0.2);
  ASSERT_EQ(a.burst->particles().size(), b.burst->particles().size());
  ASSERT_FALSE(a.burst->particles().empty());
  for (std::size_t i = 0; i < a.burst->particles().size(); ++i) {
    EXPECT_EQ(a.burst->particles()[i].position, b.burst->particles()[i].position);
  }
  EXPECT_NE(a.burst->particles()[0].position, c.burst->particles()[0].position);
}

TEST(ParticleBurst, ParticlesFlyOutFadeAndDieThenTheSceneRests) {
  BurstScene s;
  s.engine.frame(1.0 / 60);  // start(): the burst plays
  ASSERT_EQ(s.burst->particles().size(), 12u);
  EXPECT_TRUE(s.engine.animating());
  s.run(0.25);
  for (const Particle& p : s.burst->particles()) {
    EXPECT_GT(std::hypot(p.position.x, p.position.y), 0.3f) << "flies out from the centre";
    EXPECT_LT(s.burst->colorOf(p).a, 1.f) << "fades";
    EXPECT_LT(s.burst->sizeOf(p), s.burst->startSize * (1 + s.burst->sizeJitter)) << "shrinks";
  }
  s.run(0.45);  // past the longest life
  EXPECT_FALSE(s.burst->alive());
  s.engine.frame(1.0 / 60);
  EXPECT_FALSE(s.engine.animating()) << "a finished burst keeps nothing running";
}

TEST(ParticleBurst, GravityAndDirectionShapeTheFlight) {
  Engine e;  // for the routine the burst starts
  SceneObject o;
  ParticleBurst& b = o.add<ParticleBurst>();
  b.seed = 3;
  b.count = 40;
  b.spreadDeg = 0;  // all straight up
  b.directionDeg = 90;
  b.drag = 0;
  b.gravity = {0, -30};
  b.speedMin = b.speedMax = 10;
  b.lifeMin = b.lifeMax = 5;
  b.play();
  for (int i = 0; i < 10; ++i) b.simulate(0.05);  // half a second: v = 10 - 15 = -5
  for (const Particle& p : b.particles()) {
    EXPECT_NEAR(p.position.x, 0, 1e-4);
    EXPECT_LT(p.velocity.y, 0);
    EXPECT_GT(p.position.y, 0);
  }
  b.play();
  EXPECT_NE(b.particles()[0].angle, 0) << "a replay starts fresh";
}

TEST(ParticleBurst, AnEmptyBurstDoesNothing) {
  BurstScene s(1, 0);
  s.engine.frame(1.0 / 60);
  EXPECT_FALSE(s.burst->alive());
  EXPECT_FALSE(s.engine.animating());
}

}  // namespace
}  // namespace gf
