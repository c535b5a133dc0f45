#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

using namespace gf;

namespace {
using Log_ = std::vector<std::string>;

// Logs every lifecycle call and pointer notice it gets, with its object's name.
struct Recorder : Component {
  explicit Recorder(Log_* l) : log(l) {}
  Log_* log;
  void note(const char* what) { log->push_back(object().name() + "." + what); }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update(double) override { if (!updated) note("update"); updated = true; }
  void onDestroy() override { note("destroy"); }
  void onPointerDown() override { note("down"); }
  void onPointerUp() override { note("up"); }
  void onPointerClick() override { note("click"); }
  bool updated = false;
};

Routine forever(int* ticks) {
  for (;;) {
    co_await nextFrame();
    ++*ticks;
  }
}
}  // namespace

TEST(Scene, LifecycleRunsAwakeForTheWholeSceneThenStartThenUpdate) {
  Log_ log;  // outlives the engine: destruction logs too
  Engine e;
  e.registerScene("S", [&](Engine& en) {
    en.create("a").add<Recorder>(&log);
    en.create("b").add<Recorder>(&log);
  });
  e.loadSceneNow("S");
  EXPECT_EQ(log, (Log_{"a.awake", "b.awake", "a.start", "b.start"}));
  log.clear();
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"a.update", "b.update"}));
  log.clear();
  // Added at run time: awake at once, start in the next frame before its first update.
  e.create("c").add<Recorder>(&log);
  EXPECT_EQ(log, Log_{"c.awake"});
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"c.awake", "c.start", "c.update"}));
}

TEST(Scene, ALoadAtTheEndOfTheFrameDestroysAllButTheSurvivors) {
  Log_ log;  // outlives the engine: destruction logs too
  Engine e;
  int keeperTicks = 0, goneTicks = 0;
  e.registerScene("First", [&](Engine& en) {
    auto& keeper = en.create("keeper");
    keeper.dontDestroyOnLoad = true;
    keeper.add<Recorder>(&log);
    en.scheduler.start(&keeper, "loop", forever(&keeperTicks));
    auto& gone = en.create("gone");
    gone.add<Recorder>(&log);
    gone.createChild("goneChild").add<Recorder>(&log);
    en.scheduler.start(&gone, "loop", forever(&goneTicks));
    en.tweens.moveLocal(gone, {100, 0, 0}, 10);
  });
  e.registerScene("Second", [&](Engine& en) { en.create("fresh").add<Recorder>(&log); });
  e.loadSceneNow("First");
  EXPECT_EQ(e.activeSceneName(), "First");
  e.frame(0.1);
  log.clear();

  e.loadScene("Second");
  EXPECT_NE(e.find("gone"), nullptr);  // still there for the rest of the frame
  e.frame(0.1);
  EXPECT_EQ(e.activeSceneName(), "Second");
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_EQ(e.find("gone"), nullptr);
  EXPECT_EQ(e.find("goneChild"), nullptr);
  EXPECT_NE(e.find("keeper"), nullptr);
  EXPECT_NE(e.find("fresh"), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "gone.destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "goneChild.destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "keeper.destroy"), 0);
  EXPECT_EQ(e.tweens.count(), 0u);

  const int keeperBefore = keeperTicks, goneBefore = goneTicks;
  e.frame(0.1);
  e.frame(0.1);
  EXPECT_EQ(keeperTicks, keeperBefore + 2);
  EXPECT_EQ(goneTicks, goneBefore);

  // By number, and an unknown scene changes nothing.
  e.loadScene(0);
  e.frame(0.1);
  EXPECT_EQ(e.activeSceneName(), "First");
  Log::clear();
  e.loadScene("Nowhere");
  e.loadScene(7);
  e.frame(0.1);
  EXPECT_EQ(e.activeSceneName(), "First");
  EXPECT_TRUE(Log::contains("Nowhere"));
  EXPECT_TRUE(Log::contains("7"));
}

TEST(Scene, TransformsComposeThroughTheHierarchy) {
  Engine e;
  auto& parent = e.create("p");
  parent.setLocalPosition({10, 0, 1});
  parent.setLocalRotation(90);
  parent.setLocalScale({2, 2, 1});
  auto& child = parent.createChild("c");
  child.setLocalPosition({1, 0, 0});
  const Vec3 w = child.position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(w.z, 1, 1e-5);
  child.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0, 1e-5);
  EXPECT_NEAR(child.position().y, 0, 1e-5);
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

namespace {
// Two overlapping 2x2 boxes at the world origin: "front" nearer the viewer.
struct PointerScene {
  Log_ log;  // outlives the engine: destruction logs too
  Engine e;
  SceneObject& back;
  SceneObject& front;
  SceneObject& aside;
  PointerScene()
      : back(e.create("back")), front(e.create("front")), aside(e.create("aside")) {
    e.camera.screenWidth = 100;
    e.camera.screenHeight = 100;
    e.camera.orthographicSize = 5;  // 10 px per unit, origin at (50, 50)
    for (SceneObject* o : {&back, &front, &aside}) {
      o->add<HitArea>(2.f, 2.f);
      o->add<Recorder>(&log);
    }
    back.setLocalPosition({0, 0, 1});
    front.setLocalPosition({0, 0, -1});
    aside.setLocalPosition({3, 0, 0});  // pixels 70..90 across
    log.clear();
  }
};
}  // namespace

TEST(Scene, PointerNoticesGoToTheTopmostActiveHitArea) {
  struct Case {
    const char* what;
    bool frontActive;
    Vec2 down, up;
    Log_ expected;
  };
  const Case cases[] = {
      {"press and release on the front one", true, {50, 50}, {52, 48}, {"front.down", "front.up", "front.click"}},
      {"an inactive front one lets the back one get it", false, {50, 50}, {50, 50}, {"back.down", "back.up", "back.click"}},
      {"released off it: no click", true, {50, 50}, {50, 5}, {"front.down", "front.up"}},
      {"released over another: neither clicks", true, {50, 50}, {80, 50}, {"front.down", "front.up"}},
      {"pressed on nothing", true, {5, 5}, {80, 50}, {}},
  };
  for (const auto& c : cases) {
    PointerScene s;
    s.front.setActive(c.frontActive);
    s.e.pointerDown(c.down);
    s.e.pointerMove(c.up);
    s.e.pointerUp(c.up);
    EXPECT_EQ(s.log, c.expected) << c.what;
  }
}

TEST(Scene, AtEqualDepthTheHigherSortOrderIsOnTopAsDrawn) {
  PointerScene s;
  s.front.setLocalPosition({0, 0, 1});  // level with the back one, later in the tree
  EXPECT_EQ(s.e.hitTest({50, 50}), &s.front);
  s.back.add<Sprite>().sortOrder = 5;
  EXPECT_EQ(s.e.hitTest({50, 50}), &s.back);
  s.front.add<Label>().sortOrder = 5;
  EXPECT_EQ(s.e.hitTest({50, 50}), &s.front);
}

TEST(Scene, ACancelledClickStillGetsItsRelease) {
  PointerScene s;
  s.e.pointerDown({50, 50});
  EXPECT_EQ(s.e.pressedObject(), &s.front);
  s.e.cancelClick();
  s.e.pointerUp({50, 50});
  EXPECT_EQ(s.e.pressedObject(), nullptr);
  s.e.pointerDown({50, 50});  // the next press clicks again
  s.e.pointerUp({50, 50});
  EXPECT_EQ(s.log, (Log_{"front.down", "front.up", "front.down", "front.up", "front.click"}));
}

TEST(Scene, CameraMapsScreenAndWorldBothWays) {
  Camera c;
  c.screenWidth = 1080;
  c.screenHeight = 1920;
  c.orthographicSize = 16;
  c.position = {2, 3, -10};
  for (Vec3 w : {Vec3{2, 3, 0}, Vec3{-7, 12.5f, 0}, Vec3{11, -13, 0}}) {
    const Vec3 back = c.screenToWorld(c.worldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
  }
  const Vec2 top = c.worldToScreen({2, 3 + 16, 0});  // the top edge, centred
  EXPECT_NEAR(top.x, 540, 1e-3);
  EXPECT_NEAR(top.y, 0, 1e-3);
}

namespace {
// Notes every update it gets (the frame loop passes components by while they have no work).
struct Ticker : Component {
  explicit Ticker(Log_* l) : log(l) {}
  Log_* log;
  void start() override { log->push_back(object().name() + ".start"); }
  void update(double) override { log->push_back(object().name()); }
};
}  // namespace

TEST(Scene, OnlyComponentsWithWorkAreVisitedAndInTreeOrderWhateverChanges) {
  Log_ log;
  Engine e;
  e.registerScene("S", [&](Engine& en) {
    SceneObject& a = en.create("a");
    a.add<Component>();  // the empty update: visited once, then passed by
    a.createChild("a1").add<Ticker>(&log);
    SceneObject& hidden = a.createChild("hidden");
    hidden.setActive(false);
    hidden.add<Ticker>(&log);
    en.create("b").add<Ticker>(&log);
  });
  e.loadSceneNow("S");
  EXPECT_EQ(log, (Log_{"a1.start", "b.start"}));
  log.clear();
  e.frame(0.016);
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"a1", "b", "a1", "b"}));

  // Turned on later: starts in the next frame, in its place in the tree.
  log.clear();
  SceneObject& a = *e.find("a");
  e.find("hidden")->setActive(true);
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"hidden.start", "a1", "hidden", "b"}));

  // Moved under another parent: updated in its new place; resting: passed by until woken.
  log.clear();
  e.find("a1")->setParent(*e.find("b"));
  auto* resting = e.find("hidden")->get<Ticker>();
  resting->setUpdating(false);
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"b", "a1"}));
  log.clear();
  resting->setUpdating(true);
  a.setActive(false);
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"b", "a1"}));
  a.setActive(true);
  log.clear();
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"hidden", "b", "a1"}));

  // Destroyed (at the end of the frame): no longer visited; a new one under an inactive
  // parent waits to start.
  log.clear();
  e.find("b")->destroy();
  SceneObject& c = e.create("c");
  c.setActive(false);
  c.add<Ticker>(&log);
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"hidden", "a1"}));
  log.clear();
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"hidden"}));
  log.clear();
  c.setActive(true);
  e.frame(0.016);
  EXPECT_EQ(log, (Log_{"c.start", "hidden", "c"}));
}
