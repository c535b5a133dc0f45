/*
 * Steps tweens and pooled objects through an Engine whose time moves only by explicit e.frame(dt)
 * calls, so expected positions follow from the summed seconds. The tween tests cover easing,
 * looping, paths, delays and cancelling. The pool tests count how often a template's build
 * function runs, which tells a reused copy from a new one. The two halves meet where returning an
 * object to its pool must also end its tween.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace gf;

TEST(Tween, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack,
                    Ease::OutElastic, Ease::OutBounce, Ease::InOutSine}) {
    EXPECT_NEAR(applyEase(ease, 0), 0, 1e-5) << int(ease);
    EXPECT_NEAR(applyEase(ease, 1), 1, 1e-5) << int(ease);
  }
  EXPECT_GT(applyEase(Ease::OutElastic, 0.1f), 1.f);  // it overshoots
  EXPECT_NEAR(applyEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(applyEase(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);  // first bounce touches the end
}

TEST(Tween, PingPongGoesToAndBackForEver) {
  struct Case {
    double at;
    float x;
  };
  // 0 -> 10 in 1 s, linear; time carries over the turning points.
  const Case cases[] = {{0.5, 5}, {1.0, 10}, {1.5, 5}, {2.0, 0}, {2.25, 2.5}, {5.75, 2.5}, {100.5, 5}};
  // Example for 5.75: the two quarter frames reach 0.5, then one frame of 5.25 s crosses the turns
  // at 1, 2, 3, 4 and 5 s. Five legs are done, so the sixth runs back from 10 and is three
  // quarters along: 10 - 7.5 = 2.5.
  for (const auto& c : cases) {
    Engine e;
    auto& o = e.create("o");
    e.tweens.moveLocal(o, {10, 0, 0}, 1.0).setLoopPingPong();
    double t = 0;
    // Uneven frames, the last one long enough to cross several legs.
    for (double dt : {0.25, 0.25}) {
      if (t + dt > c.at) break;
      e.frame(dt);
      t += dt;
    }
    // For the 0.5 case both quarter frames have already run, so this frame has length zero and the
    // position must hold.
    e.frame(c.at - t);
    EXPECT_NEAR(o.localPosition().x, c.x, 1e-3) << "at " << c.at;
    EXPECT_TRUE(e.tweens.isTweening(&o));
  }
}

TEST(Tween, PathFollowsTheFourPointCurveAndEndsOnItsLastPoint) {
  Engine e;
  auto& parent = e.create("parent");
  parent.setLocalPosition({100, 0, 0});
  auto& o = parent.createChild("o");
  const std::array<Vec3, 4> path{Vec3{0, 0, 0}, Vec3{0, 10, 0}, Vec3{10, 10, 0}, Vec3{10, 0, 0}};
  e.tweens.movePath(o, path, 1.0);  // world space
  // The points act as cubic Bezier controls. Half way, x = (0 + 3*0 + 3*10 + 10) / 8 = 5 and y =
  // (0 + 3*10 + 3*10 + 0) / 8 = 7.5, in world space despite the parent's offset of 100.
  e.frame(0.5);
  EXPECT_NEAR(o.position().x, 5, 1e-4);
  EXPECT_NEAR(o.position().y, 7.5, 1e-4);
  bool done = false;
  // The world path has at most 0.5 s left here, so it is over within the next 0.6 s frame and
  // cannot disturb the local end point checked after the second.
  e.tweens.movePathLocal(o, path, 1.0).setOnComplete([&] { done = true; });
  e.frame(0.6);
  e.frame(0.6);
  EXPECT_TRUE(done);
  EXPECT_EQ(o.localPosition(), (Vec3{10, 0, 0}));
  EXPECT_EQ(e.tweens.count(), 0u);
}

TEST(Tween, MovesScalesRotatesAndCancels) {
  Engine e;
  auto& o = e.create("o");
  e.tweens.move(o, {4, 4, 0}, 1.0);
  e.tweens.scale(o, {2, 2, 2}, 1.0).setEase(Ease::OutBounce);
  const TweenId spin = e.tweens.rotate(o, 90, 1.0).id();
  int completions = 0;
  // Delay 0.5 plus duration 1 puts the end at 1.5 s, inside the third half-second frame; the
  // fourth shows that completion is not called twice.
  e.tweens.value(0, 10, 1.0).setDelay(0.5).setOnComplete([&] { ++completions; });
  e.frame(0.5);
  EXPECT_NEAR(o.position().x, 2, 1e-4);
  EXPECT_NEAR(o.localRotation(), 45, 1e-3);
  e.tweens.cancel(spin);
  EXPECT_FALSE(e.tweens.isAlive(spin));
  e.frame(0.5);
  EXPECT_EQ(o.position(), (Vec3{4, 4, 0}));
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(o.localRotation(), 45, 1e-3);  // stopped where it was
  EXPECT_EQ(completions, 0);                   // its delay keeps it half way
  e.frame(0.5);
  e.frame(0.5);
  EXPECT_EQ(completions, 1);
  e.tweens.moveLocal(o, {0, 0, 0}, 1.0);
  e.tweens.cancelAll(&o);
  EXPECT_FALSE(e.tweens.isTweening(&o));
}

namespace {
// Adds one to the test's counter for each copy built, so a reused copy leaves the count alone.
struct Counted : Component {
  int* builds;
  explicit Counted(int* b) : builds(b) { ++*builds; }
};

// The build function keeps the bare pointer, so the counter has to outlive the template and each
// copy of it.
Template recipe(std::string name, int* builds) {
  return {std::move(name), [builds] {
            auto o = std::make_unique<SceneObject>();
            o->add<Counted>(builds);
            return o;
          }};
}
}  // namespace

TEST(Pool, ReturnedCopiesAreReusedPerPoolAndTemplate) {
  Engine e;
  int gems = 0, panels = 0;
  auto& board = e.create("board");
  const Template gem = recipe("Gem", &gems), panel = recipe("Panel", &panels);
  SceneObject& a = e.pool.spawn("Pieces", gem, board);
  EXPECT_EQ(a.name(), "Gem");
  EXPECT_EQ(a.parent(), &board);
  const ObjectId id = a.id();
  e.tweens.moveLocal(a, {9, 9, 0}, 5);
  e.pool.despawn(a);
  EXPECT_EQ(board.childCount(), 0u);
  EXPECT_EQ(e.pool.available("Pieces", "Gem"), 1u);
  EXPECT_EQ(e.tweens.count(), 0u);  // a returned copy keeps nothing running

  SceneObject& other = e.pool.spawn("Particles", gem, board);  // another pool: a new copy
  SceneObject& again = e.pool.spawn("Pieces", gem, board);
  SceneObject& p = e.pool.spawn("Pieces", panel, board);
  EXPECT_EQ(again.id(), id);
  EXPECT_NE(other.id(), id);
  EXPECT_TRUE(again.activeSelf());
  // Two builds for three gem hand-outs: `a` and `other` were built, `again` is `a` come back.
  EXPECT_EQ(gems, 2);
  EXPECT_EQ(panels, 1);
  EXPECT_NE(p.id(), id);
}

TEST(Pool, DelayedReturnsWaitAndDoNotTakeBackALaterHandOut) {
  Engine e;
  int builds = 0;
  auto& board = e.create("board");
  const Template gem = recipe("Gem", &builds);
  SceneObject& a = e.pool.spawn("Pieces", gem, board);
  e.pool.despawn(a, 0.5);
  e.frame(0.4);
  EXPECT_EQ(board.childCount(), 1u);
  e.frame(0.1);
  EXPECT_EQ(board.childCount(), 0u);

  // Returned at once, handed out again: the old delayed return must not take it.
  SceneObject& b = e.pool.spawn("Pieces", gem, board);
  e.pool.despawn(b, 0.5);
  // The immediate return overtakes the delayed one, which was asked for during the same hand-out.
  // When its 0.5 s pass, the object is already out again as `c` and has to stay on the board.
  e.pool.despawn(b);
  SceneObject& c = e.pool.spawn("Pieces", gem, board);
  EXPECT_EQ(&c, &b);
  e.frame(1.0);
  EXPECT_EQ(board.childCount(), 1u);
  EXPECT_EQ(builds, 1);

  // Something the pool never handed out is destroyed instead.
  auto& stray = board.createChild("stray");
  e.pool.despawn(stray, 0.2);
  e.frame(0.3);
  EXPECT_EQ(e.find("stray"), nullptr);
}
