#pragma once
// Reading back what a software renderer drew: one pixel of an ARGB8888 surface, and the
// rough colour tests the drawing tests ask ("is this the red gem?").
#include <SDL.h>

namespace gf::test {

struct Rgb {
  int r, g, b;
};

inline Rgb pixelAt(const SDL_Surface* surface, int x, int y) {
  const Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

inline bool reddish(Rgb c) { return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60; }
inline bool bluish(Rgb c) { return c.b > 150 && c.b > c.r + 60; }
inline bool greenish(Rgb c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 30; }
inline bool light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

}  // namespace gf::test
