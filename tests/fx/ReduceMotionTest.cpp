// Less motion: bouncy scales become fades in place with the same timing, particle bursts are
// smaller and shorter, the hint is a still outline; and none of it changes the game's events.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "platform/ui/ParticleBurst.h"
#include "support/TestLevel.h"

namespace gf {
namespace {

// The setting is not tied to an Engine, so it is tied to a scope instead: a failed ASSERT that
// leaves a test early still turns it off. The destructor sets false rather than the earlier value,
// so an inner guard would end the effect of an outer one.
struct ReducedMotion {
  explicit ReducedMotion(bool on) { motion::setReduced(on); }
  ~ReducedMotion() { motion::setReduced(false); }
};

TEST(ReduceMotion, AWindowThatWouldBounceInFadesInAtItsSizeAndEndsOnTime) {
  for (bool reduced : {false, true}) {
    ReducedMotion m(reduced);
    Engine engine;
    SceneObject& w = engine.create("Window");
    w.setLocalScale({0, 0, 0});
    bool done = false;
    engine.tweens.scale(w, Vec3::one(), 1.0).setEase(Ease::OutElastic).setOnComplete([&] { done = true; });
    engine.frame(0.1);
    if (reduced) {
      EXPECT_EQ(w.localScale(), Vec3::one());
      EXPECT_GT(w.opacity(), 0.f);
      EXPECT_LT(w.opacity(), 1.f);
    } else {
      EXPECT_EQ(w.opacity(), 1.f);
      EXPECT_NE(w.localScale(), Vec3::one());
    }
    // Eight more frames bring the clock to 0.9 s of the one-second tween, just short of its end.
    // The last frame is 0.11 rather than 0.1, so the total of 1.01 s passes the end even if the
    // tenths add up to slightly less.
    for (int i = 0; i < 8; ++i) engine.frame(0.1);
    EXPECT_FALSE(done) << "the same duration either way";
    engine.frame(0.11);
    EXPECT_TRUE(done);
    EXPECT_EQ(w.localScale(), Vec3::one());
    EXPECT_EQ(w.opacity(), 1.f);
  }
}

TEST(ReduceMotion, AShrinkFadesOutInPlaceAndACancelledFadeLeavesNothingHalfSeen) {
  ReducedMotion m(true);
  Engine engine;
  SceneObject& w = engine.create("Window");
  const TweenId id = engine.tweens.scale(w, {0, 0, 0}, 1.0).setEase(Ease::OutElastic).id();
  engine.frame(0.5);
  EXPECT_EQ(w.localScale(), Vec3::one());
  EXPECT_NEAR(w.opacity(), 0.5f, 0.02f);
  // Cancelling halfway must also put the opacity back to 1, because the fade took the place of the
  // scale and would otherwise leave the window half transparent.
  engine.tweens.cancel(id);
  EXPECT_EQ(w.opacity(), 1.f);
  engine.tweens.scale(w, {0, 0, 0}, 1.0).setEase(Ease::OutBounce);
  // Eleven frames make 1.1 s, past the end: the size has then reached zero, and the opacity is
  // back at 1 so that a later scale up does not start from an invisible object.
  for (int i = 0; i < 11; ++i) engine.frame(0.1);
  EXPECT_EQ(w.localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(w.opacity(), 1.f);
  // A plain (not bouncy) scale is left as it is.
  SceneObject& g = engine.create("Gem");
  engine.tweens.scale(g, {2, 2, 2}, 1.0).setEase(Ease::Linear);
  engine.frame(0.5);
  EXPECT_NEAR(g.localScale().x, 1.5f, 1e-4f);
}

TEST(ReduceMotion, ParticleBurstsAreAThirdAndLiveHalfAsLong) {
  auto burst = [](bool reduced) {
    ReducedMotion m(reduced);
    Engine engine;
    SceneObject& o = engine.create("Sparks");
    ParticleBurst& b = o.add<ParticleBurst>();
    // The same count and seed go to both runs, and the burst is started by hand, so that the
    // setting is the one difference between them.
    b.count = 14;
    b.seed = 5;
    b.playOnStart = false;
    b.play();
    float longest = 0;
    for (const Particle& p : b.particles()) longest = std::max(longest, p.life);
    return std::make_pair(b.particles().size(), longest);
  };
  const auto [n, life] = burst(false);
  const auto [calmN, calmLife] = burst(true);
  EXPECT_EQ(n, 14u);
  // A third of 14 is 4.67, and 5 shows that it is not cut down to 4.
  EXPECT_EQ(calmN, 5u);
  EXPECT_LE(calmLife, life * 0.5f + 1e-4f);
}

// A board that settles with moves to hint at, then a few moves.
std::vector<TraceEvent> playAGame(bool reduced, bool* outlineSeen, bool* gemPulsed) {
  ReducedMotion m(reduced);
  auto game = test::TestLevel::fromRows({
                                      "Y G R P B",
                                      "R R G Y P",
                                      "G B Y P R",
                                      "B Y P G Y",
                                  })
                  .seed(11)
                  .build();
  EXPECT_TRUE(game.settle());
  game.advance(game.gm().suggestionTimer + 0.5);
  *outlineSeen = game.engine().find("HintOutline") != nullptr;
  *gemPulsed = false;
  // With no suggested piece the flag stays false, so the caller's check for a pulse also proves
  // that a hint was there.
  if (SceneObject* hinted = game.gm().suggestedPiece()) *gemPulsed = hinted->localScale() != game.gm().pieceOriginalSize();
  game.drag(2, 2, SwitchedWith::UP);
  game.advance(0.5);
  EXPECT_EQ(game.engine().find("HintOutline"), nullptr) << "a move takes the hint away";
  game.advance(10);
  EXPECT_EQ(game.engine().find("HintOutline") != nullptr, reduced) << "a new hint once the board settled again";
  return game.events;
}

TEST(ReduceMotion, TheHintIsAStillOutlineAndTheGameIsTheSameEventForEvent) {
  bool outline = false, pulsed = false;
  const auto normal = playAGame(false, &outline, &pulsed);
  EXPECT_FALSE(outline);
  EXPECT_TRUE(pulsed);
  const auto calm = playAGame(true, &outline, &pulsed);
  EXPECT_TRUE(outline);
  EXPECT_FALSE(pulsed);
  ASSERT_EQ(normal.size(), calm.size());
  // Two empty traces would compare equal, so the game must have produced more than five events for
  // the comparison to mean something.
  ASSERT_GT(normal.size(), 5u);
  for (std::size_t i = 0; i < normal.size(); ++i) {
    EXPECT_NEAR(normal[i].t, calm[i].t, 1e-6) << i;  // the clock steps differently while a tween runs
    EXPECT_EQ(normal[i].ev, calm[i].ev) << i;
    EXPECT_EQ(normal[i].data.dump(), calm[i].data.dump()) << i;
  }
}

}  // namespace
}  // namespace gf
