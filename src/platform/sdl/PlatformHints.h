#pragma once
// What differs between the desktop, a phone and a browser, for the front end: hints set
// before SDL starts, the window's flags, and whether /dev can tell a GPU or a sound card is
// missing (on a phone or in a browser it cannot: there, the device is assumed).
#include <SDL.h>

#include <string_view>

namespace gf {

void applyPlatformHints();
Uint32 platformWindowFlags();
// True where looking at /dev (render nodes, /dev/snd) says something: a Linux desktop.
bool devicesProbeable();
// The usable area of the display a window would open on, as the window system tells it
// without SDL's video start (on X11: the screen less the panels, _NET_WORKAREA), so that the
// first frame can be drawn at the window's size while SDL opens the display. A guess: nothing
// is known where nothing can be asked (other window systems, no display), and the caller
// checks it against SDL's answer. It opens a connection of its own, not while SDL opens its
// one on another thread (the X authority library they share keeps its file name in one
// buffer), and keeps it until it goes, after SDL's is made: an X server left with no client
// resets itself, and SDL's connection would wait for that.
class DisplayGuess {
public:
  DisplayGuess();
  ~DisplayGuess();
  DisplayGuess(const DisplayGuess&) = delete;
  DisplayGuess& operator=(const DisplayGuess&) = delete;
  bool known() const { return known_; }
  SDL_Rect usable() const { return usable_; }

private:
  void* connection_ = nullptr;
  SDL_Rect usable_{0, 0, 0, 0};
  bool known_ = false;
};
// The game's log lines to SDL_Log (the phone's system log, the browser's console).
void logToSdl(bool error, std::string_view text);
// Whether this build runs on a phone or in a browser (for choices such as the log's sink).
constexpr bool kMobileOrWeb =
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(__IPHONEOS__)
    true;
#else
    false;
#endif

}  // namespace gf
