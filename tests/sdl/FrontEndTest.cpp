// The window's input reaches the engine in viewport pixels: mouse and touch alike, with the
// letterbox bars taken off, and a touch never counted twice. Runs on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/ui/Sprite.h"

namespace gf {
namespace {

struct Recorder : Component {
  int downs = 0, clicks = 0;
  Vec2 last{};
  int quitAfterClicks = 1;
  void onPointerDown() override {
    ++downs;
    last = Engine::current().input.pointer();
  }
  void onPointerClick() override {
    if (++clicks >= quitAfterClicks) Engine::current().quit();
  }
};

void push(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  SDL_PushEvent(&e);
}

// A small portrait window on SDL's software renderer.
FrontEndOptions smallWindow(bool hidden = true) {
  FrontEndOptions o;
  o.hidden = hidden;
  o.software = true;
  o.width = 180;
  o.height = 320;
  return o;
}

TEST(FrontEndWindow, MouseAndTouchReachTheEngineInViewportPixels) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  FrontEnd fe;
  FrontEndOptions o;
  o.hidden = true;
  o.software = true;
  o.width = 400;  // a square window: a 225 x 400 portrait area with bars at the sides
  o.height = 400;
  if (!fe.open(o)) GTEST_SKIP() << "no SDL video on this machine";
  EXPECT_TRUE(fe.softwarePath());

  Engine engine;
  Recorder* rec = nullptr;
  engine.registerScene("Input", [&](Engine& e) {
    e.camera.orthographicSize = 32;
    auto& target = e.create("Target");
    target.add<HitArea>(8, 8);
    rec = &target.add<Recorder>();
  });
  engine.loadSceneNow("Input");

  push(SDL_MOUSEBUTTONDOWN, 20, 200);  // in the bar: misses
  push(SDL_MOUSEBUTTONUP, 20, 200);
  push(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_TOUCH_MOUSEID);  // a touch's made-up mouse: ignored
  push(SDL_MOUSEBUTTONDOWN, 200, 200);
  push(SDL_MOUSEBUTTONUP, 201, 199);
  rec->quitAfterClicks = 2;
  pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 7);
  pushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, 8);  // a second finger is ignored
  pushFinger(SDL_FINGERUP, 0.5f, 0.5f, 7);
  EXPECT_EQ(fe.run(engine), 0);

  EXPECT_EQ(engine.camera.screenWidth, 225);
  EXPECT_EQ(engine.camera.screenHeight, 400);
  EXPECT_EQ(rec->downs, 2);
  EXPECT_EQ(rec->clicks, 2);
  EXPECT_NEAR(rec->last.x, 200 - 87.5f, 1.f);  // the centre of the portrait area
  EXPECT_NEAR(rec->last.y, 200, 1.f);
}

TEST(FrontEndWindow, CaptureReadsBackTheDrawnScene) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  FrontEnd fe;
  FrontEndOptions o = smallWindow();
  if (!fe.open(o)) GTEST_SKIP() << "no SDL video on this machine";
  Engine engine;
  engine.registerScene("One", [](Engine& e) {
    e.camera.orthographicSize = 32;
    e.create("Gem").add<Sprite>("gem/Items/1", Vec2{10, 10});
  });
  engine.loadSceneNow("One");
  const art::Image img = fe.capture(engine);
  ASSERT_EQ(img.width, 180);
  ASSERT_EQ(img.height, 320);
  const art::Pixel centre = img.at(90, 160);
  EXPECT_GT(centre.g, centre.r + 40);  // the green gem
  EXPECT_GT(centre.g, centre.b + 30);
}

struct StepCounter : Component {
  int steps = 0;
  void update(double) override { ++steps; }
};

// The first pass made while the window opens (open() with the engine) is the one on screen:
// its picture copied into the window, the engine stepped once, and the drawer that made it
// drawing on in the window with its pictures.
TEST(FrontEndWindow, TheFirstFrameMadeWhileTheWindowOpensIsTheOneShown) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  Engine engine;
  StepCounter* counter = nullptr;
  engine.registerScene("One", [&](Engine& e) {
    e.camera.orthographicSize = 32;
    auto& gem = e.create("Gem");
    gem.add<Sprite>("gem/Items/1", Vec2{10, 10});
    counter = &gem.add<StepCounter>();
  });
  engine.loadSceneNow("One");
  FrontEnd fe;
  FrontEndOptions o = smallWindow();
  if (!fe.open(o, &engine)) GTEST_SKIP() << "no SDL video on this machine";
  EXPECT_EQ(counter->steps, 1) << "the first step is taken while the window opens";
  EXPECT_EQ(engine.camera.screenWidth, 180);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(fe.run(engine), 0);  // presents it, then sees the window closed
  EXPECT_EQ(counter->steps, 1);

  // What the window holds: the copied picture, nothing drawn since.
  art::Image shown(180, 320);
  SDL_RenderReadPixels(fe.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shown.rgba.data(), 180 * 4);
  const art::Pixel centre = shown.at(90, 160);
  EXPECT_GT(centre.g, centre.r + 40);  // the green gem
  EXPECT_GT(centre.g, centre.b + 30);
  // Drawn again in the window: the same picture, from the pictures already made.
  const art::Image again = fe.capture(engine);
  EXPECT_EQ(fe.drawer().stats().made, 0);
  EXPECT_EQ(again.rgba, shown.rgba);
}

// A picture whose size changed every frame (a card popping in) is drawn from a size already
// made; once the size holds, the loop draws on until the picture is made at its own size,
// although nothing moves any more.
TEST(FrontEndWindow, APictureDrawnFromAnotherSizeWhileItGrewEndsAtItsOwn) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  FrontEnd fe;
  FrontEndOptions o = smallWindow(false);
  if (!fe.open(o)) GTEST_SKIP() << "no SDL video on this machine";
  Engine engine;
  SceneObject* gem = nullptr;
  engine.registerScene("One", [&](Engine& e) {
    e.camera.orthographicSize = 32;
    gem = &e.create("Gem");
    gem->add<Sprite>("gem/Items/1", Vec2{10, 10});
  });
  engine.loadSceneNow("One");
  ASSERT_TRUE(fe.frame(engine, false));
  // Grown in four steps of a fifth each, one frame apart: each new size is a stand-in.
  for (int i = 1; i <= 4; ++i) {
    gem->setLocalScale({1 + 0.2f * float(i), 1 + 0.2f * float(i), 1});
    engine.scheduler.touch(topic::kEverything);
    engine.tweens.value(0, 1, 0.001);  // something moves: the loop steps and draws
    SDL_Delay(2);
    ASSERT_TRUE(fe.frame(engine, false));
  }
  ASSERT_GT(fe.drawer().stats().standIns, 0) << "the last size was drawn from another";
  for (int i = 0; i < 12; ++i) {
    SDL_Delay(2);
    ASSERT_TRUE(fe.frame(engine, false));
  }
  EXPECT_EQ(fe.drawer().stats().standIns, 0) << "the frame on screen shows the picture at its own size";
}

// A drawer goes on into another surface only where it can composite.
TEST(FrontEndWindow, ADrawerMovesOnlyToASurfaceItCanCompositeInto) {
  struct Surface {
    SDL_Surface* s;
    SDL_Renderer* r;
    explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, format)), r(s ? SDL_CreateSoftwareRenderer(s) : nullptr) {}
    ~Surface() {
      if (r) SDL_DestroyRenderer(r);
      if (s) SDL_FreeSurface(s);
    }
  };
  Surface first(SDL_PIXELFORMAT_RGB888), second(SDL_PIXELFORMAT_RGB888), swapped(SDL_PIXELFORMAT_BGR888);
  ASSERT_TRUE(first.r && second.r && swapped.r);
  SceneDrawer onFirst(first.r, first.s);
  ASSERT_TRUE(onFirst.compositing());
  EXPECT_FALSE(onFirst.retarget(swapped.r, swapped.s)) << "red and blue the other way round";
  EXPECT_FALSE(onFirst.retarget(second.r, nullptr));
  EXPECT_TRUE(onFirst.retarget(second.r, second.s));
  SceneDrawer throughSdl(first.r);  // SDL's textures belong to their renderer
  EXPECT_FALSE(throughSdl.retarget(second.r, second.s));
}

}  // namespace
}  // namespace gf

namespace gf {
namespace {

TEST(FrontEndWindow, ScriptedInputReadsItsForms) {
  struct Case {
    const char* kind;
    const char* text;
    bool ok;
    ScriptedInput::Kind want;
    int frame;
  };
  const Case cases[] = {
      {"tap", "0.5,0.25@30", true, ScriptedInput::Kind::Tap, 30},
      {"drag", "0.1,0.2,0.3,0.2@0", true, ScriptedInput::Kind::Drag, 0},
      {"key", "pause@12", true, ScriptedInput::Kind::Press, 12},
      {"key", "back@1", true, ScriptedInput::Kind::Press, 1},
      {"tap", "0.5,0.25", false, {}, 0},       // no frame
      {"tap", "0.5@3", false, {}, 0},           // one number
      {"tap", "1.5,0.2@3", false, {}, 0},       // off the view
      {"tap", "0.5,0.2@-1", false, {}, 0},
      {"tap", "0.5,0.2@2.5", false, {}, 0},     // a frame is a whole number
      {"tap", "0.5,0.2@-1s", false, {}, 0},
      {"drag", "0.1,0.2@3", false, {}, 0},
      {"key", "escape@3", false, {}, 0},       // not a key name of the game
      {"tap", "a,b@3", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.text);
    ScriptedInput in;
    ASSERT_EQ(parseScriptedInput(c.kind, c.text, in), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(in.kind, c.want);
    EXPECT_EQ(in.frame, c.frame);
  }
  ScriptedInput in;
  ASSERT_TRUE(parseScriptedInput("drag", "0.1,0.2,0.3,0.4@5", in));
  EXPECT_EQ(in.from, (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(in.to, (Vec2{0.3f, 0.4f}));
  ASSERT_TRUE(parseScriptedInput("key", "pause@5", in));
  EXPECT_EQ(in.key, Key::Pause);
  EXPECT_LT(in.seconds, 0);
  ASSERT_TRUE(parseScriptedInput("key", "enter@2.5s", in)) << "at a time rather than a frame";
  EXPECT_EQ(in.key, Key::Enter);
  EXPECT_DOUBLE_EQ(in.seconds, 2.5);
}

struct KeyRecorder : Component {
  int pauses = 0;
  void update(double) override { pauses += Engine::current().input.keyDown(Key::Pause); }
};

TEST(FrontEndWindow, AScriptPlaysTapsDragsAndKeysAtTheirFrames) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  FrontEnd fe;
  FrontEndOptions o = smallWindow();
  o.benchFrames = 20;
  ScriptedInput tap, drag, key;
  ASSERT_TRUE(parseScriptedInput("tap", "0.5,0.5@2", tap));
  ASSERT_TRUE(parseScriptedInput("drag", "0.5,0.5,0.9,0.5@5", drag));
  ASSERT_TRUE(parseScriptedInput("key", "pause@8", key));
  o.script = {tap, drag, key};
  if (!fe.open(o)) GTEST_SKIP() << "no SDL video on this machine";
  Engine engine;
  Recorder* rec = nullptr;
  KeyRecorder* keys = nullptr;
  engine.registerScene("Script", [&](Engine& e) {
    e.camera.orthographicSize = 32;
    auto& target = e.create("Target");
    target.add<HitArea>(8, 8);
    rec = &target.add<Recorder>();
    rec->quitAfterClicks = 100;
    keys = &target.add<KeyRecorder>();
  });
  engine.loadSceneNow("Script");
  EXPECT_EQ(fe.run(engine), 0);
  EXPECT_EQ(rec->downs, 2);   // the tap, and the press that starts the drag
  EXPECT_EQ(rec->clicks, 1);  // the drag ends off the target: no click
  EXPECT_EQ(keys->pauses, 1);
  EXPECT_NEAR(engine.input.pointer().x, 0.9f * 180, 1.f) << "the drag ends where it was told";
}

}  // namespace
}  // namespace gf
