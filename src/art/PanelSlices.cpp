#include "art/PanelSlices.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The buttons: rounded, glossy, a darker rim at the bottom; their captions are drawn on top.
std::optional<Rgba> pillColour(std::string_view n) {
  if (n == "button/green") return hex(0x3cc84a);
  if (n == "button/blue") return hex(0x3a8af0);
  if (n == "button/orange") return hex(0xff9a20);
  if (n == "button/purple") return hex(0x9a5ae8);
  if (n == "button/small") return hex(0x8a84b0);
  return std::nullopt;
}

constexpr float kPillInset = 0.06f, kPillDrop = 0.07f;

void drawPill(Canvas& c, const Space& s, Rgba base) {
  const float r = std::min(s.hx, s.hy) - kPillInset;
  auto shape = [&](P p) { return sdBox(p, s.hx - kPillInset, s.hy - kPillInset, r); };
  c.fill([&](P q) { return shape(s.map(q) - P{0, -kPillDrop}) * s.d; }, darken(base, 0.5f));
  c.paint([&](P q) { return shape(s.map(q)) * s.d; }, [&](P q, float d) {
    const P p = s.map(q);
    d /= s.d;
    if (-d < 0.05f) return darken(base, 0.4f);
    Rgba col = mix(darken(base, 0.1f), lighten(base, 0.22f), clamp01(p.y / s.hy * 0.5f + 0.5f));
    if (p.y > s.hy * 0.15f && -d > 0.1f) col = lighten(col, 0.16f);
    return col;
  });
}

}  // namespace

void windowPanel(Canvas& c) { drawPanel(c, Space{c.halfWidth(), c.halfHeight()}); }

bool buttonPill(Canvas& c, std::string_view name) {
  const auto colour = pillColour(name);
  if (colour) drawPill(c, Space{c.halfWidth(), c.halfHeight()}, *colour);
  return colour.has_value();
}

}  // namespace parts

namespace {
bool isPanel(std::string_view name) { return name == "ui/panel" || name == "ui/window"; }
bool isPill(std::string_view name) { return name.starts_with("ui/") && parts::pillColour(name.substr(3)).has_value(); }
}  // namespace

bool isSliced(std::string_view name) { return isPanel(name) || isPill(name); }

std::optional<Slices> slices(std::string_view name, int width, int height) {
  if (!isSliced(name) || std::min(width, height) < 64) return std::nullopt;  // small: drawn whole
  const float px = 2.f / float(std::min(width, height));  // a pixel in the panel's units
  using namespace parts;
  if (isPill(name)) {
    // The round ends (with the shadow below them) are the corners, as tall as half the
    // button: between them every column is the same; there are no sides.
    const float half = std::min(width, height) * 0.5f * px;  // the shorter half size, in units
    Slices s{int(std::ceil((half + kPillInset) / px)) + 2, 0, true, height / 2};
    s.edge = s.corner;
    if (2 * s.corner + 2 > width) return std::nullopt;
    return s;
  }
  // The corners hold the rounded face and the shadow's rounded ends (the shadow hangs lower);
  // past the rim the edges are the middle.
  const float corner = std::max(kFace, kShadow + kShadowDrop) + kRadius + kShadowReach * 0.5f;
  Slices s{int(std::ceil(corner / px)) + 2, int(std::ceil((kFace + kRim) / px)) + 2, true, 0};
  s.cornerRows = s.corner;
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
  if (isPanel(name)) parts::drawPanel(c, s);
  else parts::drawPill(c, s, *parts::pillColour(name.substr(3)));
  return c.image();
}

}  // namespace gf::art
