/*
 * Maps four SDL lifecycle events to their handlers and calls the one that is set.
 */
#include "platform/sdl/AppEvents.h"

namespace gf {

bool AppEvents::dispatch(const SDL_Event& ev) const {
  const std::function<void()>* h = nullptr;
  switch (ev.type) {
    case SDL_APP_WILLENTERBACKGROUND: h = &background; break;
    case SDL_APP_DIDENTERFOREGROUND: h = &foreground; break;
    case SDL_APP_TERMINATING: h = &terminating; break;
    case SDL_APP_LOWMEMORY: h = &lowMemory; break;
    default: return false;
  }
  // An event without a handler still counts as a lifecycle event and gives true.
  if (*h) (*h)();
  return true;
}

}  // namespace gf
