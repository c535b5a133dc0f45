#include "art/PanelSlices.h"

#include <algorithm>
#include <cmath>

#include "art/ArtParts.h"

namespace gf::art {
namespace parts {
namespace {

// Where a canvas's points lie in the panel's unit space: the canvas may hold a window of the
// panel, its rows spread apart. Distances are the panel's times `d`, in the canvas's units.
struct Space {
  float hx, hy;              // the panel's half sizes
  float ax = 1, bx = 0, ay = 1, by = 0, d = 1;
  P map(P q) const { return {ax * q.x + bx, ay * q.y + by}; }
};

constexpr float kRadius = 0.14f, kFace = 0.06f, kShadow = 0.08f, kShadowDrop = 0.03f, kShadowReach = 0.08f;
constexpr float kRim = 0.085f;  // the rim's depth inside the face's edge

// A light pop-up card with a violet and gold rim; dark text reads on it.
void drawPanel(Canvas& c, const Space& s) {
  auto box = [&](P p, float inset) { return sdBox(p, s.hx - inset, s.hy - inset, kRadius); };
  // The shadow only shows round the edge: a band, so the covered middle is skipped.
  c.glow([&](P q) { const float d = box(s.map(q) - P{0, -kShadowDrop}, kShadow); return std::max(d, -d - 0.12f) * s.d; }, Rgba{0, 0, 0, 0.45f},
         kShadowReach * s.d);
  c.paint([&](P q) { return box(s.map(q), kFace) * s.d; }, [&](P q, float d) {
    const P p = s.map(q);
    const float inner = -d / s.d;
    if (inner < 0.025f) return hex(0x3a1c6a);
    if (inner < 0.07f) return mix(hex(0xffe27a), hex(0xe0a020), clamp01(0.5f - p.y / s.hy * 0.5f));
    if (inner < kRim) return hex(0x7a4ab0);
    return mix(hex(0xe4dcfa), hex(0xfbf8ff), clamp01(p.y / s.hy * 0.5f + 0.5f));
  });
}

}  // namespace

void windowPanel(Canvas& c) { drawPanel(c, Space{c.halfWidth(), c.halfHeight()}); }

}  // namespace parts

bool isSliced(std::string_view name) { return name == "ui/panel" || name == "ui/window"; }

std::optional<Slices> slices(std::string_view name, int width, int height) {
  if (!isSliced(name) || std::min(width, height) < 64) return std::nullopt;  // small: drawn whole
  const float px = 2.f / float(std::min(width, height));  // a pixel in the panel's units
  using namespace parts;
  // The corners hold the rounded face and the shadow's rounded ends (the shadow hangs lower);
  // past the rim the edges are the middle.
  const float corner = std::max(kFace, kShadow + kShadowDrop) + kRadius + kShadowReach * 0.5f;
  Slices s{int(std::ceil(corner / px)) + 2, int(std::ceil((kFace + kRim) / px)) + 2, true};
  if (2 * s.corner + 2 > std::min(width, height)) return std::nullopt;
  return s;
}

Image drawWindow(std::string_view name, int width, int height, const Window& win) {
  if (!isSliced(name) || win.w <= 0 || win.h <= 0) return {};
  Canvas c(win.w, win.h);
  // The centre of canvas pixel (i, j) is the panel's point (x + i + 0.5, y + (j + 0.5) * stepY)
  // in pixels; from the canvas's point q, in the panel's units.
  const float pp = 2.f / float(std::min(width, height)), pc = c.pixel();
  parts::Space s{float(width) * 0.5f * pp, float(height) * 0.5f * pp};
  s.ax = pp / pc;
  s.bx = (float(win.x) + c.halfWidth() / pc) * pp - s.hx;
  s.ay = win.stepY * pp / pc;
  s.by = s.hy - (float(win.y) + c.halfHeight() / pc * win.stepY) * pp;
  s.d = pc / pp;
  parts::drawPanel(c, s);
  return c.image();
}

}  // namespace gf::art
