#include "platform/sdl/WebLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SceneDrawer.h"

namespace gf {
namespace {

struct Running {
  FrontEnd* fe = nullptr;
  Engine* engine = nullptr;
  std::function<bool()> background;
  std::function<void()> hidden;
  bool sleeping = false;
};

Running& running() {
  static Running r;
  return r;
}

}  // namespace

void WebLoop::frame(void*) {
  Running& r = running();
  FrontEnd& fe = *r.fe;
  Engine& engine = *r.engine;
  // One pass of the front end's own loop, which never waits: it handles the input, steps the
  // engine when something is due or moves, and draws only a changed picture.
  fe.frame(engine, false);
  const bool more = r.background && r.background();
  // Nothing moves and nothing is due soon: no more animation frames until a routine is due
  // or input comes.
  const bool busy = fe.loop_.first || engine.animating() || engine.input.pointerHeld() || engine.loadPending() ||
                    !fe.options_.script.empty();
  const double dueIn = engine.scheduler.nextDueIn();
  if (busy || more || dueIn <= 0.05) return;
#ifdef __EMSCRIPTEN__
  r.sleeping = true;
  emscripten_pause_main_loop();
  if (std::isfinite(dueIn)) emscripten_async_call([](void*) { WebLoop::wake(); }, nullptr, int(dueIn * 1000));
#endif
}

void WebLoop::wake() {
  Running& r = running();
  if (!r.sleeping) return;
  r.sleeping = false;
#ifdef __EMSCRIPTEN__
  emscripten_resume_main_loop();
#endif
}

Vec2 WebLoop::toPage(Vec2 v) {
  const Running& r = running();
  if (!r.fe) return v;
  const float scale = r.fe->pointScale_ > 0 ? r.fe->pointScale_ : 1.f;
  return {(v.x + float(r.fe->viewport_.x)) / scale, (v.y + float(r.fe->viewport_.y)) / scale};
}

void WebLoop::persistData() {
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.persistData) Module.persistData(); });
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden && running().hidden) running().hidden();
  return EM_FALSE;
}
const char* onUnload(int, const void*, void*) {
  if (running().hidden) running().hidden();
  return nullptr;  // no question to the player
}
}  // namespace
#endif

bool WebLoop::run(FrontEnd& fe, Engine& engine, std::function<bool()> background, std::function<void()> hidden) {
#ifdef __EMSCRIPTEN__
  Running& r = running();
  r.fe = &fe;
  r.engine = &engine;
  r.background = std::move(background);
  r.hidden = std::move(hidden);
  // The page's loading text goes once the game's first frame is on screen.
  fe.afterFirstFrame = [then = std::move(fe.afterFirstFrame)] {
    Log::info("first frame drawn");
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    if (then) then();
  };
  // A hidden page gets no animation frames: what it must do then runs from the page's event.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &onVisibility);
  emscripten_set_beforeunload_callback(nullptr, &onUnload);
  fe.startLoop(engine);
  // 0 frames per second: the browser's animation frame paces the game.
  emscripten_set_main_loop_arg(&WebLoop::frame, nullptr, 0, 1);
  return true;
#else
  (void)fe;
  (void)engine;
  (void)background;
  (void)hidden;
  return false;
#endif
}

}  // namespace gf

#ifdef __EMSCRIPTEN__
// The page calls this on any input, resize or visibility change.
extern "C" EMSCRIPTEN_KEEPALIVE void gemfall_wake() { gf::WebLoop::wake(); }
#endif
