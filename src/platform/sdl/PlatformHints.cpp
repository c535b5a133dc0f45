#include "platform/sdl/PlatformHints.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(GEMFALL_HAVE_XCB)
#include <xcb/xcb.h>
#endif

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

DisplayGuess::DisplayGuess() {
#if defined(GEMFALL_HAVE_XCB)
  // Only where SDL would choose X11 itself: a display named, and no other driver asked for.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver && std::string_view(driver) != "x11") return;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  connection_ = c;
  if (xcb_connection_has_error(c)) return;
  const xcb_screen_t* screen = nullptr;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it), --screenNumber)
    if (screenNumber == 0) {
      screen = it.data;
      break;
    }
  if (!screen) return;
  SDL_Rect out{0, 0, screen->width_in_pixels, screen->height_in_pixels};
  // A window manager's panels leave the work area (left, top, width, height of the first desktop).
  constexpr std::string_view kWorkArea = "_NET_WORKAREA";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(kWorkArea.size()), kWorkArea.data()), nullptr);
  if (atom && atom->atom != XCB_ATOM_NONE) {
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (p && p->format == 32 && xcb_get_property_value_length(p) >= 16) {
      std::uint32_t v[4];
      std::memcpy(v, xcb_get_property_value(p), sizeof v);
      const SDL_Rect area{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
      if (!SDL_IntersectRect(&out, &area, &out)) out = {0, 0, 0, 0};
    }
    std::free(p);
  }
  std::free(atom);
  usable_ = out;
  known_ = out.w > 0 && out.h > 0;
#endif
}

DisplayGuess::~DisplayGuess() {
#if defined(GEMFALL_HAVE_XCB)
  if (connection_) xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
#endif
}

void logToSdl(bool error, std::string_view text) {
  if (error) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
  else SDL_Log("%.*s", int(text.size()), text.data());
}

}  // namespace gf
