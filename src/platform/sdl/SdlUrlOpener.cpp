/*
 * Hands an address to SDL_OpenURL, logs the outcome and returns whether SDL took the request.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace gf {

bool SdlUrlOpener::launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::error(std::string("the address cannot be opened: ") + SDL_GetError());
    return false;
  }
  Log::info("opening " + url);
  return true;
}

}  // namespace gf
