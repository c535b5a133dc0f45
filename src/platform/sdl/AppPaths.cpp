/*
 * Picks the data and asset folders by platform, partly at compile time and partly by what SDL
 * reports.
 */
#include "platform/sdl/AppPaths.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/DataFolder.h"
#include "platform/sdl/PlatformHints.h"

namespace gf {

std::filesystem::path appDataRoot() {
  // An empty variable counts as unset.
  if (const char* d = std::getenv("GEMFALL_DATA"); d && *d) return d;
#ifdef __EMSCRIPTEN__
  return "/data";
#else
  if (devicesProbeable()) return DataFolder::defaultRoot();  // a Linux desktop: XDG, as always
  // SDL allocates the string, so it is copied into a path before being freed; null leads to the
  // default folder.
  if (char* pref = SDL_GetPrefPath("Gemfall", "gemfall")) {
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
  }
  return DataFolder::defaultRoot();
#endif
}

std::filesystem::path packagedAssetsRoot() {
#ifdef __EMSCRIPTEN__
  return "/";
#elif defined(__ANDROID__)
  return appDataRoot() / "assets";
#else
  std::filesystem::path p;
  if (char* base = SDL_GetBasePath()) {
    p = std::filesystem::path(base) / "../share/gemfall";
    SDL_free(base);
  }
  return p;
#endif
}

}  // namespace gf
