/*
 * Tests buttons, toggles, toggle groups, sliders and scroll views, mostly by sending pointer
 * events to an Engine and stepping it in frames of 1/60 s. Screen converts world positions to
 * pixels and plays taps and drags; Pages builds on it with a paged scroll view, while Group sets
 * up linked toggles without any pointer input. Listeners write what they hear into counters and
 * lists, so the tests can check the number and order of notices as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace gf;

namespace {
constexpr double kFrame = 1.0 / 60;

// A portrait screen with one pixel per world unit, the world origin at its centre.
struct Screen {
  Engine e;
  Screen() {
    e.camera.screenWidth = 1080;
    e.camera.screenHeight = 1920;
    // Half the visible height in world units: 1920 / 2 = 960 gives one unit per pixel. at() relies
    // on this and on the screen size, so the three values must change together with it.
    e.camera.orthographicSize = 960;
  }
  // Screen y grows downward, so world y is subtracted: world (0, 400) becomes pixel (540, 560).
  static Vec2 at(float x, float y) { return {540 + x, 960 - y}; }  // world -> screen
  void tap(float x, float y) {
    e.pointerDown(at(x, y));
    e.frame(kFrame);
    e.pointerUp(at(x, y));
    e.frame(kFrame);
  }
  // Presses at `from`, moves to `to` in `steps` frames, holds still `hold` frames, releases.
  void drag(Vec2 from, Vec2 to, int steps, int hold = 0) {
    e.pointerDown(at(from.x, from.y));
    e.frame(kFrame);
    // Counting from 1 to `steps` makes the last move land exactly on `to`. Fewer steps mean a
    // faster finger: 150 pixels in 3 steps is 50 per frame, 600 in 30 is only 20.
    for (int i = 1; i <= steps; ++i) {
      const float k = float(i) / float(steps);
      e.pointerMove(at(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k));
      e.frame(kFrame);
    }
    // Frames without movement bring the finger to rest before the release, so that a drag does not
    // end as a flick.
    for (int i = 0; i < hold; ++i) e.frame(kFrame);
    e.pointerUp(at(to.x, to.y));
    e.frame(kFrame);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) e.frame(kFrame);
  }
};

SceneObject& buttonAt(SceneObject& parent, std::string name, Vec3 pos) {
  auto& o = parent.createChild(std::move(name));
  o.setLocalPosition(pos);
  o.add<HitArea>(200.f, 200.f);
  o.add<Button>();
  return o;
}
}  // namespace

TEST(Button, AClickOverAnInteractableButtonCallsItsListeners) {
  struct Case {
    const char* what;
    bool interactable, enabled;
    Vec2 releaseAt;
    int clicks;
  };
  const Case cases[] = {
      {"press and release on it", true, true, {30, 30}, 1},
      {"released off it", true, true, {0, 400}, 0},
      {"not interactable", false, true, {0, 0}, 0},
      {"disabled", true, false, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    Screen s;
    auto& b = buttonAt(s.e.root(), "b", {0, 0, 0}).get<Button>()->object();
    Button& button = *b.get<Button>();
    button.interactable = c.interactable;
    button.enabled = c.enabled;
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    // No frame runs between press and release, so the button has to react inside the pointer calls
    // themselves.
    s.e.pointerDown(Screen::at(0, 0));
    EXPECT_EQ(button.pressed(), c.interactable && c.enabled) << c.what;
    s.e.pointerUp(Screen::at(c.releaseAt.x, c.releaseAt.y));
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_FALSE(button.pressed()) << c.what;
  }
}

TEST(Button, ListenersMayRemoveThemselvesAndAddOthersWhileCalled) {
  Button b;
  std::vector<std::string> log;
  // Declared before the listener is added because the lambda needs its own id, which is known only
  // once addListener returns; it is captured by reference for that reason.
  Notice<>::ListenerId first = 0;
  first = b.onClick.addListener([&] {
    log.push_back("first");
    b.onClick.removeListener(first);
    b.onClick.addListener([&] { log.push_back("added"); });
  });
  const auto second = b.onClick.addListener([&] { log.push_back("second"); });
  b.onClick.addListener([&] { b.onClick.removeListener(second); });  // too late for this click
  // A click calls the listeners present when it began: "second" is still heard although it is
  // removed during the call, and "added" has to wait for the next click.
  EXPECT_TRUE(b.click());
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  // The unnamed listener runs again and removes an id that is already gone, which must do no harm.
  b.click();
  EXPECT_EQ(log, std::vector<std::string>{"added"});
}

TEST(Toggle, AClickFlipsItAndEveryChangeIsAnnounced) {
  Screen s;
  auto& o = s.e.create("t");
  o.add<HitArea>(100.f, 100.f);
  auto& mark = o.createChild("mark");
  Toggle& t = o.add<Toggle>();
  t.setGraphic(&mark);
  std::vector<bool> heard;
  t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  // setGraphic alone brings the mark in line with the toggle, which starts off.
  EXPECT_FALSE(mark.activeSelf());
  s.tap(0, 0);
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(mark.activeSelf());
  t.setIsOn(true);  // no change, no notice
  t.setIsOn(false);
  t.setIsOnWithoutNotify(true);
  // Only the tap and setIsOn(false) are heard; setting the same value and setting without notice
  // add nothing, though the latter still shows the mark.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(mark.activeSelf());
  t.interactable = false;
  s.tap(0, 0);
  EXPECT_TRUE(t.isOn());
}

namespace {
struct Group {
  Engine e;
  ToggleGroup* group;
  // Plain pointers to components the scene owns. state() reads through every one of them, so it
  // must not be called after one of these toggles is destroyed.
  std::vector<Toggle*> t;
  std::vector<std::string> heard;
  explicit Group(int n, bool allowSwitchOff = false) {
    auto& g = e.create("group");
    group = &g.add<ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < n; ++i) {
      Toggle& x = g.createChild("t" + std::to_string(i)).add<Toggle>();
      // State first, then group, then listener: toggle 0 joins while on, the others while off, and
      // nothing from this setup ends up in `heard`.
      x.setIsOn(i == 0);
      x.setGroup(group);
      x.onValueChanged.addListener([this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
      t.push_back(&x);
    }
  }
  // One digit per toggle in order of creation, so "010" means that only t[1] is on.
  std::string state() const {
    std::string s;
    for (Toggle* x : t) s += x->isOn() ? '1' : '0';
    return s;
  }
};
}  // namespace

TEST(ToggleGroup, KeepsItsTogglesExclusive) {
  Group g(3);
  EXPECT_EQ(g.state(), "100");
  EXPECT_TRUE(g.t[1]->click());
  EXPECT_EQ(g.state(), "010");
  // The old choice announces that it went off before the new one announces that it is on.
  EXPECT_EQ(g.heard, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_FALSE(g.t[1]->click());  // the chosen one cannot be clicked off
  EXPECT_EQ(g.state(), "010");
  g.t[2]->setIsOn(true);
  EXPECT_EQ(g.state(), "001");
  EXPECT_EQ(g.group->activeToggle(), g.t[2]);
  // A toggle that joins while on takes over.
  Toggle& late = g.e.create("late").add<Toggle>();
  late.setIsOn(true);
  late.setGroup(g.group);
  // state() covers just the three toggles built by Group, so "000" means that the newcomer
  // switched t[2] off.
  EXPECT_EQ(g.state(), "000");
  EXPECT_EQ(g.group->activeToggle(), &late);
}

TEST(ToggleGroup, TurningOffTheChosenOneHandsOnToTheNext) {
  // Two gem-set toggles: setting the first off from code makes the second follow.
  Group g(2);
  g.t[0]->setIsOn(false);
  EXPECT_EQ(g.state(), "01");
  EXPECT_EQ(g.heard, (std::vector<std::string>{"0-", "1+"}));
  g.heard.clear();
  g.t[0]->setIsOnWithoutNotify(true);
  EXPECT_EQ(g.state(), "10");
  EXPECT_TRUE(g.heard.empty());  // quiet for the whole group
}

TEST(ToggleGroup, WithSwitchOffAllowedNoneNeedBeOn) {
  Group g(2, true);
  EXPECT_TRUE(g.t[0]->click());
  EXPECT_EQ(g.state(), "00");
  EXPECT_FALSE(g.group->anyTogglesOn());
  g.t[1]->setIsOn(true);
  g.group->setAllTogglesOff();
  EXPECT_EQ(g.state(), "00");
}

TEST(ToggleGroup, DestroyingAToggleOrTheGroupUnlinksThem) {
  Group g(3);
  g.e.find("t1")->destroy();
  g.e.frame(kFrame);
  EXPECT_EQ(g.group->toggles().size(), 2u);
  // Created outside the group's object, so it survives when that object is destroyed and can show
  // that its link was cleared.
  Toggle& keep = g.e.create("keep").add<Toggle>();
  keep.setGroup(g.group);
  g.e.find("group")->destroy();
  g.e.frame(kFrame);
  EXPECT_EQ(keep.group(), nullptr);
  keep.setIsOn(true);  // no group to tell: must not touch freed memory
  EXPECT_TRUE(keep.isOn());
}

TEST(Slider, KeepsItsValueInRangeAndFollowsADrag) {
  Screen s;
  auto& o = s.e.create("slider");
  o.add<HitArea>(400.f, 40.f);
  auto& fill = o.createChild("fill");
  Sprite& bar = fill.add<Sprite>();
  Slider& sl = o.add<Slider>();
  // Matches the width of the hit area, so world x from -200 to 200 covers the whole range: x = 100
  // gives (100 + 200) / 400 = 0.75, or 7.5 of 10.
  sl.length = 400;
  sl.setFill(&bar);
  sl.setRange(0, 10);
  std::vector<float> heard;
  sl.onValueChanged.addListener([&](float v) { heard.push_back(v); });

  struct Case {
    float set, value;
  };
  for (auto [set, value] : {Case{5, 5}, Case{-3, 0}, Case{12, 10}, Case{12, 10}}) {
    sl.setValue(set);
    EXPECT_FLOAT_EQ(sl.value(), value) << set;
  }
  // Four calls but three notices: the second 12 is clamped to 10, which is already the value.
  EXPECT_EQ(heard, (std::vector<float>{5, 0, 10}));
  EXPECT_FLOAT_EQ(bar.fill, 1);
  sl.wholeNumbers = true;
  sl.setValue(2.4f);
  EXPECT_FLOAT_EQ(sl.value(), 2);

  s.drag({-100, 0}, {100, 0}, 4);  // -100 is a quarter along, 100 three quarters
  EXPECT_FLOAT_EQ(sl.value(), 8);  // 7.5 rounded
  EXPECT_FALSE(sl.dragging());
  sl.wholeNumbers = false;
  // The finger leaves the hit area at x = 200, yet the slider keeps following it and stops at its
  // maximum.
  s.drag({0, 0}, {500, 0}, 2);  // past the end
  EXPECT_FLOAT_EQ(sl.value(), 10);
  EXPECT_FLOAT_EQ(sl.normalizedValue(), 1);
  sl.interactable = false;
  s.drag({0, 0}, {-200, 0}, 2);
  EXPECT_FLOAT_EQ(sl.value(), 10);
}

namespace {
// A level-select-like grid: four pages of 960 units, a button on page 0.
struct Pages : Screen {
  ScrollView* view;
  SceneObject* content;
  int stops = 0, clicks = 0;
  Pages() {
    auto& v = e.create("view");
    v.add<HitArea>(1080.f, 800.f);
    content = &v.createChild("content");
    // The button is a child of the content and scrolls with it; at page 2 it lies at x = -1920,
    // off the screen.
    buttonAt(*content, "item", {0, 0, 0}).get<Button>()->onClick.addListener([this] { ++clicks; });
    view = &v.add<ScrollView>();
    view->setContent(content);
    // Page n rests with the content at x = -960 * n, so the four pages end at -2880.
    view->pageSize = {960, 0};
    view->setPages(4);
    view->onStoppedMoving.addListener([this] { ++stops; });
  }
  float x() const { return content->localPosition().x; }
};
}  // namespace

TEST(ScrollView, ADragSettlesOnAPageAndAnnouncesThatItStopped) {
  struct Case {
    const char* what;
    int startPage;
    float dragBy;  // pixels, negative to the left
    int steps, hold;
    int page;
  };
  const Case cases[] = {
      {"slow drag past half a page", 0, -600, 30, 30, 1},
      {"slow drag short of half a page", 0, -300, 30, 30, 0},
      {"quick flick", 0, -150, 3, 0, 1},
      {"quick flick back", 2, 150, 3, 0, 1},
      {"flick at the first page stays there", 0, 150, 3, 0, 0},
      {"slow drag beyond the last page", 3, -900, 30, 30, 3},
  };
  // Half a page is 480 pixels: a slow drag of 600 turns the page and one of 300 falls back. The
  // flicks cover only 150 but move 50 pixels per frame, and that speed turns the page.
  for (const auto& c : cases) {
    Pages p;
    // Jumping without animation gives no notice, so `stops` is still 0 when the drag begins.
    p.view->scrollToPage(c.startPage, false);
    p.drag({0, 0}, {c.dragBy, 0}, c.steps, c.hold);
    EXPECT_EQ(p.stops, 0) << c.what;  // still settling
    p.run(1.0);
    EXPECT_EQ(p.view->page(), c.page) << c.what;
    EXPECT_FLOAT_EQ(p.x(), -960.f * float(c.page)) << c.what;
    EXPECT_EQ(p.stops, 1) << c.what;
    EXPECT_EQ(p.clicks, 0) << c.what;  // a drag that began on the button is not a click
    EXPECT_FALSE(p.e.find("item")->get<Button>()->pressed()) << c.what;
    EXPECT_FALSE(p.view->moving()) << c.what;
  }
}

TEST(ScrollView, ATapStillClicksAndMovesNothing) {
  Pages p;
  p.drag({0, 0}, {4, 0}, 2);  // under the drag threshold
  p.run(0.5);
  EXPECT_EQ(p.clicks, 1);
  EXPECT_EQ(p.stops, 0);
  EXPECT_FLOAT_EQ(p.x(), 0);
}

TEST(ScrollView, APressOnSomethingElseDoesNotScroll) {
  Pages p;
  auto& cover = p.e.create("cover");  // a window over the grid
  // The smaller z puts the cover in front, so it takes the press. Without it this drag would pass
  // half a page.
  cover.setLocalPosition({0, 0, -5});
  cover.add<HitArea>(1080.f, 1920.f);
  p.drag({0, 0}, {-600, 0}, 10);
  p.run(0.5);
  EXPECT_FLOAT_EQ(p.x(), 0);
  EXPECT_EQ(p.stops, 0);
}

TEST(ScrollView, ScrollToPageAnimatesOnUnscaledTime) {
  Pages p;
  p.e.scheduler.setTimeScale(0);
  p.view->scrollToPage(2);
  p.run(0.1);
  EXPECT_LT(p.x(), 0);
  // After 0.1 s the content must be strictly between start and target, which shows an animation
  // running even though scaled time stands still.
  EXPECT_GT(p.x(), -1920);
  p.run(0.5);
  EXPECT_FLOAT_EQ(p.x(), -1920);
  EXPECT_EQ(p.stops, 1);
  p.view->scrollToPage(99, false);  // clamped, at once, no notice
  EXPECT_FLOAT_EQ(p.x(), -2880);
  EXPECT_EQ(p.stops, 1);
}

TEST(ScrollView, WithoutPagingTheContentGlidesToAStopInsideItsBounds) {
  Screen s;
  auto& v = s.e.create("list");
  v.add<HitArea>(1080.f, 1920.f);
  auto& content = v.createChild("content");
  ScrollView& view = v.add<ScrollView>();
  view.horizontal = false;
  view.vertical = true;
  view.setContent(&content);
  view.setBounds({0, 0}, {0, 3000});
  int stops = 0;
  view.onStoppedMoving.addListener([&] { ++stops; });
  // 400 pixels in 5 frames and no hold: the finger is still moving at 80 pixels per frame when it
  // lets go.
  s.drag({0, -400}, {0, 0}, 5);  // a quick upward flick
  const float released = content.localPosition().y;
  s.run(5.0);
  EXPECT_GT(content.localPosition().y, released);  // it kept going
  EXPECT_LE(content.localPosition().y, 3000);
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(content.localPosition().x, 0);  // the other axis never moves
  // Pulling down 5000 is more than the 3000 units of the bounds, so the content reaches its lower
  // limit wherever the glide left it. The 10 still frames take the speed out before the release.
  s.drag({0, 0}, {0, -5000}, 5, 10);  // far below the start: clamped
  s.run(5.0);
  EXPECT_FLOAT_EQ(content.localPosition().y, 0);
  EXPECT_EQ(stops, 2);
}
