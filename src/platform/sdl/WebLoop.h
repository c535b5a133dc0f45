#pragma once
// The game's frames in a browser: one frame per animation frame of the page, never a loop
// of its own (the page would hang). A scene that neither moves nor has a routine due soon
// stops asking for animation frames at all: the loop sleeps until the next routine is due or
// the page sees input (gemfall_wake, called by the page), so a page standing on the menu
// costs about no CPU.
#include <functional>

#include "platform/Vec3.h"

namespace gf {

class Engine;
class FrontEnd;

class WebLoop {
public:
  // Starts the frames and returns at once in a native build (false: there is no browser);
  // in the browser it never returns (main() ends, the page keeps the game alive).
  // `background` runs on every animation frame (the sounds' start-up work) and says whether
  // it has more to do (the loop does not sleep meanwhile). `hidden` runs when the page is hidden or left (the tab changes, the phone locks).
  static bool run(FrontEnd& frontEnd, Engine& engine, std::function<bool()> background = {}, std::function<void()> hidden = {});
  static void wake();  // input came: frames again
  static constexpr bool inBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
  }
  // A point of the game's view (viewport pixels, as the engine's camera has them) in the
  // page's CSS pixels, where a touch must land to hit it.
  static Vec2 toPage(Vec2 viewport);

  // Writes the in-memory data folder to the page's storage (IndexedDB), after a change.
  static void persistData();

private:
  static void frame(void* self);
};

}  // namespace gf
