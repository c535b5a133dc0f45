#pragma once
// The app's lifecycle as SDL reports it (on a phone: going to the background, coming back,
// being ended, running short of memory), handed to the game's handlers. The handlers run on
// the game's thread, from its event loop (FrontEnd::onEvent), which SDL keeps running while
// the app is in the background (see PlatformHints.cpp): the game saves before it may be ended.
#include <SDL.h>

#include <functional>

namespace gf {

struct AppEvents {
  std::function<void()> background, foreground, terminating, lowMemory;
  // Calls the handler of a lifecycle event; false for any other event.
  bool dispatch(const SDL_Event& ev) const;
};

}  // namespace gf
