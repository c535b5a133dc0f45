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
