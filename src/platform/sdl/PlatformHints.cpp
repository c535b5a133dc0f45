#include "platform/sdl/PlatformHints.h"

namespace gf {

void applyPlatformHints() {
  // The back key arrives as a key (SDLK_AC_BACK, the game's Escape) instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The game's own loop sees the background event and saves before it stops: SDL must not
  // block it inside the event pump while the app is paused.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
}

Uint32 platformWindowFlags() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  return SDL_WINDOW_FULLSCREEN;  // no status bar over the board
#else
  return 0;
#endif
}

bool devicesProbeable() {
#if defined(__linux__) && !defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

void logToSdl(bool error, std::string_view text) {
  if (error) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
  else SDL_Log("%.*s", int(text.size()), text.data());
}

}  // namespace gf
