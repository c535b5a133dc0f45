#pragma once
// The software path's own compositor: pictures kept with premultiplied alpha, copied, blended,
// added, scaled and turned straight into 32-bit pixels (0xAARRGGBB words, the window surface's
// layout). SDL's software renderer blends a pixel in about 2.5 ns and a tinted or added one
// in 7-10 ns here, and it stretches a scaled copy through a temporary surface; this does the
// plain blend four pixels at a time and a tinted, scaled or turned one in a single pass.
#include <cstdint>
#include <vector>

namespace gf::soft {

// Rows of eight pixels at a time where the processor can (AVX2, the default), else four:
// the same pixels either way. Returns what was set before; for tests and measurements.
bool useWideRows(bool on);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
bool intersect(const Rect& a, const Rect& b, Rect& out);  // false (and an empty out) when apart

// A picture: premultiplied 0xAARRGGBB words, row after row.
struct Picture {
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  bool empty() const { return px.empty(); }
  std::size_t bytes() const { return px.size() * 4; }
};
// From straight (not premultiplied) alpha: bytes R, G, B, A per pixel.
Picture fromRgba(const std::uint8_t* rgba, int w, int h);
// From straight-alpha 0xAARRGGBB words with a pitch in bytes.
Picture fromArgb(const std::uint32_t* argb, int w, int h, int pitchBytes);

// Where drawing goes: w x h pixels, `stride` words from one row to the next.
struct Target {
  std::uint32_t* px = nullptr;
  int w = 0, h = 0, stride = 0;
};

enum class Blend : std::uint8_t {
  Over,  // the picture over what is there
  Add,   // added to what is there (light); the target's alpha stays
  Copy,  // replaces what is there (an opaque backdrop)
};
// A colour and opacity the picture is multiplied by, 0-255 each.
struct Tint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Fills `r` (within `clip`) with one colour, alpha included.
void fill(const Target& t, const Rect& clip, const Rect& r, std::uint32_t argb);
// Lays one colour over `r` (within `clip`), as a white picture of that size tinted so would.
void fillOver(const Target& t, const Rect& clip, const Rect& r, Tint tint);
// The part `src` of the picture at its own size, its top left corner at (x, y).
void copy(const Target& t, const Rect& clip, const Picture& p, const Rect& src, int x, int y, Tint tint, Blend blend);
// The part `src` of the picture drawn into the rectangle at (x, y) of size w x h, turned by
// `angleDeg` clockwise about the point (pivotX, pivotY) of that rectangle and mirrored as
// asked, sampled bilinearly. The picture's edges are soft: outside `src` counts as clear.
struct Placement {
  float x = 0, y = 0, w = 0, h = 0;
  float angleDeg = 0, pivotX = 0, pivotY = 0;
  bool flipX = false, flipY = false;
};
void draw(const Target& t, const Rect& clip, const Picture& p, const Rect& src, const Placement& at, Tint tint, Blend blend);
// The part `src` of the picture laid over the whole-pixel rectangle `dst`, sampled bilinearly
// with the border of `src` held (nothing outside it is read, nothing fades): the centre of
// target pixel (x, y) shows the picture's point (x + 0.5) * kx + ox, (y + 0.5) * ky + oy, in
// the picture's pixels (pixel i spans i .. i + 1). Pieces of one picture laid side by side
// with one map meet without a seam. A whole-pixel shift at scale 1 is a copy; one pixel wide,
// a colour a row.
struct Map {
  double kx = 1, ox = 0, ky = 1, oy = 0;
  static Map between(const Rect& src, const Rect& dst);  // `src` stretched over `dst`
};
void stretch(const Target& t, const Rect& clip, const Picture& p, const Rect& src, const Rect& dst, const Map& m, Tint tint, Blend blend);
// The picture at another size: halved (each pixel the mean of four) while it is at least
// twice as large, then resampled bilinearly.
Picture resized(const Picture& p, int w, int h);

}  // namespace gf::soft
