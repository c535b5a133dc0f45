#pragma once
// The little rasteriser the pictures are drawn with. Shapes are signed distance functions in
// a unit space centred on the canvas: y points up, the shorter side of the canvas spans
// [-1, 1]. Edges are anti-aliased from the distance, so every picture is sharp at any size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "art/Image.h"

namespace gf::art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba hex(std::uint32_t rgb, float a = 1) {
  return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, a};
}
inline Rgba mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba lighten(Rgba c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
inline Rgba darken(Rgba c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct P {
  float x = 0, y = 0;
  P operator+(P o) const { return {x + o.x, y + o.y}; }
  P operator-(P o) const { return {x - o.x, y - o.y}; }
  P operator*(float s) const { return {x * s, y * s}; }
};
inline float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
inline float len(P a) { return std::sqrt(dot(a, a)); }
inline P rotate(P p, float deg) {
  const float r = deg * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Signed distances: negative inside.
inline float sdCircle(P p, float r) { return len(p) - r; }
inline float sdBox(P p, float hx, float hy, float radius = 0) {
  const float qx = std::abs(p.x) - hx + radius, qy = std::abs(p.y) - hy + radius;
  return len({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - radius;
}
inline float sdSegment(P p, P a, P b) {
  const P pa = p - a, ba = b - a;
  const float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-12f));
  return len(pa - ba * h);
}
float sdPolygon(P p, std::span<const P> v);  // any simple polygon
std::vector<P> regularPolygon(int n, float r, float rotDeg = 0);
std::vector<P> starPolygon(int points, float outer, float inner, float rotDeg = 0);
float sdHeart(P p, float size);                    // size ~ its half height
float sdTeardrop(P p, float r1, float r2, float h);  // round bottom r1, tip r2 at height h
inline float opSmoothUnion(float a, float b, float k) {
  const float h = clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}

// A region of unit space; drawing is limited to it (a speed-up for small shapes).
struct Box {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  static Box around(P c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

// A canvas of premultiplied colours composited "over". A canvas may hold only a band of the
// picture's rows (`rowBegin()` to `rowEnd()`): drawing then lands only there, the same pixels
// as on the whole canvas, so that a large picture can be drawn a band at a time in a fraction
// of the memory (16 bytes a pixel while drawing).
class Canvas {
public:
  Canvas(int w, int h) : Canvas(w, h, 0, h) {}
  Canvas(int w, int h, int firstRow, int rows);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  int width() const { return w_; }
  int height() const { return h_; }
  int rowBegin() const { return r0_; }  // the rows this canvas holds
  int rowEnd() const { return r1_; }
  float pixel() const { return px_; }   // one pixel in unit space
  float halfWidth() const { return hx_; }
  float halfHeight() const { return hy_; }
  P at(int i, int j) const { return {(float(i) + 0.5f) * px_ - hx_, hy_ - (float(j) + 0.5f) * px_}; }

  // Paints colour(p, d) wherever sdf(p) < 0, with an anti-aliased edge `feather` units wide
  // on top of a pixel. The colour's alpha multiplies the coverage.
  template <class Sdf, class Col>
  void paint(Sdf&& sdf, Col&& colour, float feather = 0, Box box = {}) {
    const float w = px_ + feather;
    forTiles(box, sdf, w * 0.5f, [&](int i, int j, P p) {
      const float d = sdf(p);
      if (d > w * 0.5f) return;
      const float cov = clamp01(0.5f - d / w);
      if (cov > 0) blend(i, j, colour(p, d), cov);
    });
  }
  template <class Sdf>
  void fill(Sdf&& sdf, Rgba c, float feather = 0, Box box = {}) {
    paint(sdf, [c](P, float) { return c; }, feather, box);
  }
  // A soft glow: alpha falls from `c.a` at distance 0 to nothing at distance `reach` outside.
  template <class Sdf>
  void glow(Sdf&& sdf, Rgba c, float reach, Box box = {}) {
    forTiles(box, sdf, reach, [&](int i, int j, P p) {
      const float d = sdf(p);
      if (d >= reach) return;
      const float t = d <= 0 ? 1.f : 1.f - d / reach;
      blend(i, j, c, t * t);
    });
  }
  // Visits the pixels of the box, skipping 8 x 8 tiles that lie wholly farther than `margin`
  // outside the shape. Sound for distance fields that never overstate a distance (slope at
  // most 1), which all of ours are. The tiles are laid from the box's corner whatever band
  // the canvas holds, so a band skips exactly what the whole canvas would.
  template <class Sdf, class F>
  void forTiles(Box box, Sdf& sdf, float margin, F&& f) {
    constexpr int kTile = 8;
    const auto [i0, j0, i1, j1] = pixels(box);
    const float radius = float(kTile) * px_ * 0.7072f;
    const int first = j0 + std::max(0, (r0_ - j0) / kTile * kTile);
    for (int tj = first; tj < std::min(j1, r1_); tj += kTile)
      for (int ti = i0; ti < i1; ti += kTile) {
        const int ie = std::min(ti + kTile, i1), je = std::min(tj + kTile, j1);
        const P a = at(ti, tj), b = at(ie - 1, je - 1);
        if (sdf(P{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}) - radius > margin) continue;
        for (int j = std::max(tj, r0_); j < std::min(je, r1_); ++j)
          for (int i = ti; i < ie; ++i) f(i, j, at(i, j));
      }
  }
  void blend(int i, int j, Rgba c, float coverage);  // nothing outside the rows held
  Image image() const;                               // the whole canvas
  // The rows held, as straight-alpha RGBA bytes (`image()`'s), row after row.
  void rows(std::uint8_t* rgba) const;
  struct Span {
    int i0, j0, i1, j1;
  };
  Span pixels(Box b) const {  // the pixel rows and columns a box touches, clipped to the picture
    auto col = [&](float x) { return int(std::clamp(std::floor((x + hx_) / px_), 0.f, float(w_))); };
    auto row = [&](float y) { return int(std::clamp(std::floor((hy_ - y) / px_), 0.f, float(h_))); };
    return {col(b.x0) , row(b.y1), std::min(w_, col(b.x1) + 2), std::min(h_, row(b.y0) + 2)};
  }

private:
  int w_, h_, r0_, r1_;
  float px_, hx_, hy_;
  std::vector<Rgba> buf_;  // premultiplied, rows r0_ to r1_
};

// Outward unit normal of a distance field, by central differences.
template <class Sdf>
P normalOf(Sdf&& sdf, P p, float eps) {
  const float dx = sdf(P{p.x + eps, p.y}) - sdf(P{p.x - eps, p.y});
  const float dy = sdf(P{p.x, p.y + eps}) - sdf(P{p.x, p.y - eps});
  const float l = std::sqrt(dx * dx + dy * dy);
  return l > 1e-9f ? P{dx / l, dy / l} : P{0, 1};
}

}  // namespace gf::art
