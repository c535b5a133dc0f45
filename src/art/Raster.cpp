#include "art/Raster.h"

namespace gf::art {

float sdPolygon(P p, std::span<const P> v) {
  // Exact distance to a simple polygon, with the winding test for the sign.
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const P e = v[j] - v[i], w = p - v[i];
    const P b = w - e * clamp01(dot(w, e) / dot(e, e));
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<P> regularPolygon(int n, float r, float rotDeg) {
  std::vector<P> v;
  for (int k = 0; k < n; ++k) v.push_back(rotate({0, r}, rotDeg + 360.f * float(k) / float(n)));
  return v;
}

std::vector<P> starPolygon(int points, float outer, float inner, float rotDeg) {
  std::vector<P> v;
  for (int k = 0; k < points * 2; ++k)
    v.push_back(rotate({0, k % 2 ? inner : outer}, rotDeg + 180.f * float(k) / float(points)));
  return v;
}

float sdHeart(P p, float size) {
  // The classic heart distance (two circles and a point), fitted into [-size, size].
  const float s = size * 1.75f;
  P q{std::abs(p.x) / s, p.y / s + 0.55f};
  float d;
  if (q.y + q.x > 1) {
    d = len(q - P{0.25f, 0.75f}) - std::sqrt(2.f) / 4;
  } else {
    const float m = 0.5f * std::max(q.x + q.y, 0.f);
    d = std::sqrt(std::min(dot(q - P{0, 1}, q - P{0, 1}), dot(q - P{m, m}, q - P{m, m}))) * (q.x - q.y > 0 ? 1.f : -1.f);
  }
  return d * s;
}

float sdTeardrop(P p, float r1, float r2, float h) {
  // An uneven capsule: circle r1 at the origin, circle r2 at (0, h), joined by tangents.
  p.x = std::abs(p.x);
  const float b = (r1 - r2) / h, a = std::sqrt(1 - b * b);
  const float k = dot(p, P{-b, a});
  if (k < 0) return len(p) - r1;
  if (k > a * h) return len(p - P{0, h}) - r2;
  return dot(p, P{a, b}) - r1;
}

namespace {
// One buffer reused from picture to picture: fresh pages for every picture cost more than
// drawing it. Very large ones are not kept.
std::vector<Rgba>& spare() {
  thread_local std::vector<Rgba> v;
  return v;
}
constexpr std::size_t kKeepPixels = std::size_t(1) << 15;  // a band of a large picture (art/Pictures.cpp)
}  // namespace

Canvas::Canvas(int w, int h, int firstRow, int rows) : w_(std::max(w, 1)), h_(std::max(h, 1)) {
  r0_ = std::clamp(firstRow, 0, h_);
  r1_ = std::clamp(firstRow + rows, r0_, h_);
  const float m = float(std::min(w_, h_));
  px_ = 2.f / m;
  hx_ = float(w_) / m;
  hy_ = float(h_) / m;
  buf_ = std::move(spare());
  buf_.assign(std::size_t(w_) * std::size_t(r1_ - r0_), Rgba{0, 0, 0, 0});
}

Canvas::~Canvas() {
  if (buf_.capacity() <= kKeepPixels && buf_.capacity() > spare().capacity()) spare() = std::move(buf_);
}

void Canvas::blend(int i, int j, Rgba c, float coverage) {
  if (j < r0_ || j >= r1_) return;
  const float a = clamp01(c.a * coverage);
  if (a <= 0) return;
  Rgba& d = buf_[std::size_t(j - r0_) * std::size_t(w_) + std::size_t(i)];
  const float k = 1 - a;
  d.r = c.r * a + d.r * k;
  d.g = c.g * a + d.g * k;
  d.b = c.b * a + d.b * k;
  d.a = a + d.a * k;
}

void Canvas::rows(std::uint8_t* rgba) const {
  for (std::size_t i = 0; i < buf_.size(); ++i) {
    const Rgba& c = buf_[i];
    const float a = clamp01(c.a);
    auto byte = [](float v) { return std::uint8_t(clamp01(v) * 255.f + 0.5f); };
    const float k = a > 0 ? 1 / a : 0;
    rgba[i * 4 + 0] = byte(c.r * k);
    rgba[i * 4 + 1] = byte(c.g * k);
    rgba[i * 4 + 2] = byte(c.b * k);
    rgba[i * 4 + 3] = byte(a);
  }
}

Image Canvas::image() const {
  Image img(w_, h_);
  rows(img.rgba.data() + std::size_t(r0_) * std::size_t(w_) * 4);
  return img;
}

}  // namespace gf::art
