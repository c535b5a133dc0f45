// Effect pictures: mostly white so that a sprite's tint colours them.
#include <cmath>
#include <string>

#include "art/ArtParts.h"

namespace gf::art::parts {
namespace {

void beam(Canvas& c, bool horizontal) {
  const float hx = c.halfWidth(), hy = c.halfHeight();
  const float length = horizontal ? hx : hy, thick = horizontal ? hy : hx;
  for (int j = 0; j < c.height(); ++j)
    for (int i = 0; i < c.width(); ++i) {
      const P p = c.at(i, j);
      const float along = std::abs(horizontal ? p.x : p.y) / length;  // 0 centre .. 1 end
      const float across = std::abs(horizontal ? p.y : p.x) / thick;  // 0 axis .. 1 edge
      const float taper = 1 - smoothstep(0.7f, 1.f, along);
      const float core = 1 - smoothstep(0.f, 0.28f, across);
      const float halo = std::pow(1 - clamp01(across), 2.f);
      const float a = clamp01((core + halo * 0.6f) * taper);
      c.blend(i, j, mix(Rgba{0.75f, 0.92f, 1, 1}, Rgba{1, 1, 1, 1}, core), a);
    }
}

void lightning(Canvas& c) {
  // A jagged bolt down the picture, with a branch.
  const float hy = c.halfHeight();
  const P pts[] = {{0.05f, hy}, {-0.35f, hy * 0.55f}, {0.25f, hy * 0.2f}, {-0.2f, -hy * 0.2f}, {0.3f, -hy * 0.6f}, {-0.05f, -hy}};
  auto bolt = [&](P p) {
    float d = 1e9f;
    for (int k = 0; k < 5; ++k) d = std::min(d, sdSegment(p, pts[k], pts[k + 1]));
    d = std::min(d, sdSegment(p, pts[2], {0.6f, -hy * 0.05f}));
    return d;
  };
  c.glow([&](P p) { return bolt(p) - 0.05f; }, Rgba{0.55f, 0.75f, 1, 0.8f}, 0.35f);
  c.fill([&](P p) { return bolt(p) - 0.06f; }, Rgba{0.85f, 0.93f, 1, 1});
  c.fill([&](P p) { return bolt(p) - 0.025f; }, Rgba{1, 1, 1, 1});
}

}  // namespace

bool effect(Canvas& c, std::string_view name) {
  const float px = c.pixel();
  if (name == "spark" || name == "glow") {
    c.glow([](P p) { return sdCircle(p, 0.08f); }, Rgba{1, 1, 1, 1}, 0.85f);
  } else if (name == "star") {
    const std::vector<P> s = starPolygon(5, 0.9f, 0.4f);
    c.glow([&](P p) { return sdPolygon(p, s); }, Rgba{1, 1, 1, 0.35f}, 0.12f);
    c.fill([&](P p) { return sdPolygon(p, s) + 0.02f; }, Rgba{1, 1, 1, 1}, px);
  } else if (name == "flare") {
    const std::vector<P> s = starPolygon(4, 0.95f, 0.12f);
    c.glow([](P p) { return sdCircle(p, 0.1f); }, Rgba{1, 1, 1, 0.9f}, 0.5f);
    c.fill([&](P p) { return sdPolygon(p, s); }, Rgba{1, 1, 1, 1}, px);
  } else if (name == "beamH") {
    beam(c, true);
  } else if (name == "beamV") {
    beam(c, false);
  } else if (name == "lightning") {
    lightning(c);
  } else if (name == "ring") {
    c.glow([](P p) { return std::abs(sdCircle(p, 0.7f)) - 0.06f; }, Rgba{1, 1, 1, 0.9f}, 0.22f);
  } else if (name == "smoke") {
    for (P at : {P{-0.25f, -0.1f}, P{0.25f, -0.05f}, P{0, 0.25f}})
      c.glow([at](P p) { return sdCircle(p - at, 0.3f); }, Rgba{1, 1, 1, 0.45f}, 0.35f);
  } else if (name == "shard") {
    const std::vector<P> s = {{0, 0.9f}, {0.35f, 0.1f}, {0, -0.9f}, {-0.35f, -0.1f}};
    c.paint([&](P p) { return sdPolygon(p, s); }, [](P p, float) { return p.x < 0 ? Rgba{1, 1, 1, 1} : Rgba{0.82f, 0.86f, 0.92f, 1}; }, px);
  } else if (name == "rock") {
    const std::vector<P> s = {{-0.7f, -0.5f}, {-0.2f, 0.75f}, {0.65f, 0.45f}, {0.8f, -0.35f}, {0.1f, -0.8f}};
    c.paint([&](P p) { return sdPolygon(p, s) - 0.05f; }, [](P p, float) { return mix(hex(0x5a4c40), hex(0xb8a48c), clamp01(p.y * 0.5f + 0.5f)); }, px);
  } else if (name == "ice") {
    const std::vector<P> s = {{0, 0.95f}, {0.45f, 0}, {0.1f, -0.9f}, {-0.4f, -0.2f}};
    c.paint([&](P p) { return sdPolygon(p, s); }, [](P p, float) { return p.x < 0.05f ? hex(0xf2fbff, 0.95f) : hex(0x9ad8ff, 0.9f); }, px);
  } else if (name == "lock") {
    c.fill([](P p) { return std::abs(sdBox(p, 0.55f, 0.32f, 0.32f)) - 0.14f; }, hex(0xc8d0dc), px);
  } else if (name == "shade") {
    c.glow([](P p) { return sdCircle(p, 0.35f); }, hex(0xd08aff, 0.9f), 0.55f);
    c.fill([](P p) { return sdCircle(p - P{-0.15f, 0.15f}, 0.12f); }, Rgba{1, 1, 1, 0.8f}, px);
  } else if (name == "coin") {
    c.paint([](P p) { return sdCircle(p, 0.8f); }, [](P p, float d) { return -d < 0.12f ? hex(0xc07a00) : mix(hex(0xf0a800), hex(0xfff08a), clamp01(p.y * 0.6f + 0.5f)); }, px);
  } else if (name == "bubble") {
    c.fill([](P p) { return std::abs(sdCircle(p, 0.78f)) - 0.06f; }, Rgba{1, 1, 1, 0.9f}, px);
    c.fill([](P p) { return sdCircle(p - P{-0.3f, 0.3f}, 0.14f); }, Rgba{1, 1, 1, 0.9f}, px);
  } else {
    return false;
  }
  return true;
}

}  // namespace gf::art::parts
