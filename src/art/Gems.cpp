// Gems, specials and treasures. Every colour has its own silhouette as well as its own hue,
// so that the board reads without colour vision: heart, square, star, emerald, circle,
// triangle, diamond, drop, clover.
#include <array>
#include <cmath>

#include "art/ArtParts.h"
#include "art/Pictures.h"

namespace gf::art::parts {
namespace {

constexpr float kPi = 3.14159265f;
const P kLight{-0.45f, 0.89f};  // light from the top left

float ellipse(P p, float rx, float ry) {
  // Not exact, but close enough near the edge for anti-aliasing small highlights.
  const float k = len({p.x / rx, p.y / ry});
  return (k - 1) * std::min(rx, ry);
}

float rounded(float d, float r) { return d - r; }
P normalize(P p) {
  const float l = len(p);
  return l > 1e-6f ? p * (1 / l) : P{0, 1};
}

// The mark every special wears and no ordinary gem has: a bright white ring round its rim,
// with a dark edge on both sides so that it shows on any tile, in colour and in grey.
void specialRing(Canvas& c) {
  const float px = c.pixel();
  auto ring = [](P p) { return std::abs(sdCircle(p, kSpecialRing)) - 0.045f; };
  c.glow(ring, Rgba{1, 1, 1, 0.45f}, 0.07f);
  c.fill([](P p) { return std::abs(sdCircle(p, kSpecialRing)) - 0.07f; }, hex(0x1a1030, 0.85f), px);
  c.paint(ring, [](P p, float) { return mix(hex(0xd8ecff), Rgba{1, 1, 1, 1}, clamp01(p.y * 0.5f + 0.5f)); }, px);
}

}  // namespace

Rgba gemColour(int colour) {
  static constexpr std::array<Rgba, kGemColours> kHues = {
      hex(0xf0303a), hex(0x33c24a), hex(0x2f7df0), hex(0xffd820), hex(0x9c4ee2),
      hex(0xff7410), hex(0xe6ebf5), hex(0x1fd3dc), hex(0xff5fb4)};
  return kHues[std::size_t(((colour % kGemColours) + kGemColours) % kGemColours)];
}

float gemShape(int colour, P p) {
  static const std::vector<P> kStar = starPolygon(5, 0.86f, 0.42f);
  // An emerald: a tall octagon, unlike the round blue and the square orange.
  static const std::vector<P> kEmerald = {{-0.28f, 0.86f}, {0.28f, 0.86f}, {0.56f, 0.58f}, {0.56f, -0.58f},
                                          {0.28f, -0.86f}, {-0.28f, -0.86f}, {-0.56f, -0.58f}, {-0.56f, 0.58f}};
  static const std::vector<P> kTri = [] {
    auto v = regularPolygon(3, 0.9f);
    for (auto& q : v) q.y -= 0.14f;
    return v;
  }();
  static const std::vector<P> kDiamond = {{0, 0.86f}, {0.66f, 0}, {0, -0.86f}, {-0.66f, 0}};
  // Colour indexes follow the level files' letters R G B Y P O W C K (K: pink).
  switch (((colour % kGemColours) + kGemColours) % kGemColours) {
    case 0: return sdHeart(p, 0.74f);
    case 1: return rounded(sdPolygon(p, kEmerald), 0.04f);
    case 2: return sdCircle(p, 0.78f);
    case 3: return rounded(sdPolygon(p, kStar), 0.05f);
    case 4: return rounded(sdPolygon(p, kTri), 0.08f);
    case 5: return sdBox(p, 0.68f, 0.68f, 0.18f);
    case 8: return rounded(sdPolygon(p, kDiamond), 0.05f);
    case 7: return sdTeardrop(p - P{0, -0.3f}, 0.55f, 0.07f, 1.1f);
    default: {
      float d = sdCircle(p, 0.25f);
      for (P c : {P{0.38f, 0}, P{-0.38f, 0}, P{0, 0.38f}, P{0, -0.38f}}) d = opSmoothUnion(d, sdCircle(p - c, 0.4f), 0.08f);
      return d;
    }
  }
}

void gem(Canvas& c, int colour, GemStyle style, float scale, P at) {
  const Rgba base = gemColour(colour);
  auto sdf = [&](P p) { return gemShape(colour, (p - at) * (1 / scale)) * scale; };
  const float px = c.pixel();
  // A short shadow: gems fill most of their picture, so a long one would be cut at its edge.
  dropShadow(c, sdf, 0.38f, {0.01f * scale, -0.035f * scale}, 0.05f * scale);

  if (style == GemStyle::Faceted) {
    const float bevel = 0.2f * scale;
    const Rgba dark = darken(base, 0.55f);
    c.paint(sdf, [&](P p, float d) {
      const float inner = -d;
      if (inner < 1.3f * px) return dark;  // crisp rim
      if (inner < bevel) {
        // Facets: the edge normal snapped to sixteen directions.
        P n = normalOf(sdf, p, px);
        const float step = 2 * kPi / 16;
        const float a = std::round(std::atan2(n.y, n.x) / step) * step;
        n = {std::cos(a), std::sin(a)};
        const float l = dot(n, kLight);
        Rgba col = l > 0 ? lighten(base, 0.5f * l) : darken(base, 0.42f * -l);
        if (inner > bevel - 1.5f * px) col = lighten(col, 0.35f);  // the table's edge catches light
        return col;
      }
      const float t = clamp01((p.y - at.y) / scale * 0.6f + 0.5f);
      Rgba col = mix(darken(base, 0.18f), lighten(base, 0.22f), t);
      // A soft crease across the table gives it depth.
      const float crease = std::abs((p.x - at.x) + (p.y - at.y)) / scale;
      if (crease < 0.5f) col = lighten(col, 0.1f * (1 - crease / 0.5f));
      return col;
    });
  } else if (style == GemStyle::Gilded) {
    // A gold setting round a smooth domed stone: the metal catches the light from the top
    // left, the stone glows from within and shines where the light falls.
    const float bezel = 0.085f * scale;
    const Rgba goldLight = hex(0xfff1a8), goldMid = hex(0xe0a822), goldDark = hex(0x7a4a08);
    c.paint(sdf, [&](P p, float d) {
      const float inner = -d;
      if (inner < 1.2f * px) return goldDark;
      if (inner < bezel) {
        const P n = normalOf(sdf, p, px);
        const float l = dot(n, kLight);
        Rgba g = l > 0 ? mix(goldMid, goldLight, l) : mix(goldMid, goldDark, -l * 0.8f);
        if (inner > bezel - 1.5f * px) g = darken(g, 0.35f);  // the seat of the stone
        return g;
      }
      const float k = clamp01((inner - bezel) / (0.45f * scale));  // 0 at the setting .. 1 deep in
      const float lit = clamp01(dot(normalize(p - at), kLight) * 0.5f + 0.5f);
      Rgba col = mix(darken(base, 0.18f), lighten(base, 0.15f), k);
      col = mix(col, lighten(base, 0.35f), (1 - lit) * k * 0.5f);  // light through the stone, bottom right
      return col;
    });
    // The dome's broad shine, top left.
    c.paint([&](P p) { return std::max(ellipse(rotate(p - at - P{-0.22f, 0.26f} * scale, 40), 0.3f * scale, 0.16f * scale), sdf(p) + bezel + 0.03f * scale); },
            [&](P p, float) { return Rgba{1, 1, 1, 0.6f * clamp01(1 - len(p - at - P{-0.22f, 0.26f} * scale) / (0.3f * scale))}; }, px);
    return;  // no facet glint: the shine is the dome's
  } else {
    const Rgba rim = darken(base, 0.42f);
    const P centre = at + P{-0.25f, 0.3f} * scale;
    c.paint(sdf, [&](P p, float d) {
      const float inner = -d;
      if (inner < 0.07f * scale) return mix(rim, darken(base, 0.2f), smoothstep(0.f, 0.07f * scale, inner));
      const float t = clamp01(len(p - centre) / (1.35f * scale));
      Rgba col = mix(lighten(base, 0.42f), darken(base, 0.12f), t);
      if (inner < 0.2f * scale && p.y < at.y) col = lighten(col, 0.25f * (1 - inner / (0.2f * scale)));  // light through the jelly
      return col;
    });
    // Gloss: a broad band over the top, inside the shape.
    c.paint([&](P p) { return std::max(ellipse(p - at - P{-0.05f, 0.38f} * scale, 0.52f * scale, 0.26f * scale), sdf(p) + 0.1f * scale); },
            [&](P p, float) { return Rgba{1, 1, 1, 0.55f * clamp01(((p.y - at.y) / scale - 0.15f) / 0.4f)}; }, px);
  }

  // A bright glint and a little sparkle.
  c.paint([&](P p) { return std::max(ellipse(rotate(p - at - P{-0.3f, 0.34f} * scale, 35), 0.2f * scale, 0.085f * scale), sdf(p) + 0.06f * scale); },
          [](P, float) { return Rgba{1, 1, 1, 0.8f}; }, px, Box::around(at + P{-0.3f, 0.34f} * scale, 0.25f * scale));
  const std::vector<P> sparkle = starPolygon(4, 0.15f * scale, 0.035f * scale);
  c.fill([&](P p) { return sdPolygon(p - at - P{0.28f, 0.36f} * scale, sparkle); }, Rgba{1, 1, 1, 0.9f}, px * 0.5f,
         Box::around(at + P{0.28f, 0.36f} * scale, 0.17f * scale));
}

void lineSpecial(Canvas& c, int colour, bool horizontal) {
  specialRing(c);
  gem(c, colour, GemStyle::Faceted, 0.86f);
  auto orient = [horizontal](P p) { return horizontal ? p : P{p.y, -p.x}; };
  const std::vector<P> head = {{0.98f, 0}, {0.74f, 0.2f}, {0.74f, -0.2f}};
  const std::vector<P> headL = {{-0.98f, 0}, {-0.74f, -0.2f}, {-0.74f, 0.2f}};
  auto arrow = [&](P p) {
    const P q = orient(p);
    float d = sdSegment(q, {-0.74f, 0}, {0.74f, 0}) - 0.075f;
    d = std::min(d, sdPolygon(q, head) - 0.02f);
    d = std::min(d, sdPolygon(q, headL) - 0.02f);
    return d;
  };
  const Rgba base = gemColour(colour);
  c.glow(arrow, withAlpha(lighten(base, 0.6f), 0.55f), 0.12f);
  c.fill([&](P p) { return arrow(p) - 0.035f; }, darken(base, 0.6f));
  c.paint(arrow, [&](P p, float) {
    const P q = orient(p);
    return mix(Rgba{1, 1, 1, 1}, lighten(base, 0.7f), clamp01(std::abs(q.y) / 0.12f));
  });
}

void bomb(Canvas& c, int colour) {
  specialRing(c);
  const Rgba base = gemColour(colour);
  auto body = [](P p) { return sdCircle(p - P{0, -0.08f}, 0.7f); };
  dropShadow(c, body, 0.4f, {0.02f, -0.08f});
  c.glow(body, withAlpha(lighten(base, 0.3f), 0.7f), 0.2f, Box::around({0, -0.08f}, 0.92f));
  // Fuse, then the body over its root.
  auto fuse = [](P p) { return sdSegment(p, {0.3f, 0.5f}, {0.55f, 0.78f}) - 0.07f; };
  c.fill(fuse, hex(0x8a6a3a));
  c.paint(body, [&](P p, float d) {
    const float t = clamp01(len(p - P{-0.25f, 0.2f}) / 1.1f);
    Rgba col = mix(lighten(darken(base, 0.35f), 0.15f), darken(base, 0.8f), t);
    if (-d < 0.05f) col = darken(base, 0.85f);
    return col;
  });
  gem(c, colour, GemStyle::Jelly, 0.44f, {0, -0.08f});
  c.paint([](P p) { return std::max(ellipse(rotate(p - P{-0.32f, 0.25f}, 40), 0.22f, 0.09f), sdCircle(p - P{0, -0.08f}, 0.64f)); },
          [](P, float) { return Rgba{1, 1, 1, 0.55f}; });
  // The spark on the fuse.
  const std::vector<P> spark = starPolygon(6, 0.22f, 0.08f, 10);
  c.glow([](P p) { return sdCircle(p - P{0.6f, 0.82f}, 0.06f); }, hex(0xffe27a, 0.9f), 0.2f);
  c.fill([&](P p) { return sdPolygon(p - P{0.6f, 0.82f}, spark); }, hex(0xfff6c8));
}

void colourBomb(Canvas& c) {
  specialRing(c);
  auto body = [](P p) { return sdCircle(p, 0.72f); };
  dropShadow(c, body, 0.4f, {0.02f, -0.08f});
  c.glow(body, Rgba{1, 0.95f, 0.8f, 0.5f}, 0.16f);
  c.paint(body, [](P p, float d) {
    const float t = clamp01(len(p - P{-0.25f, 0.25f}) / 1.2f);
    Rgba col = mix(hex(0x6b4a7a), hex(0x1e1028), t);
    if (-d < 0.045f) col = hex(0x140a1c);
    return col;
  });
  // Sprinkles of every colour, in two rings.
  for (int k = 0; k < 14; ++k) {
    const float r = k < 9 ? 0.5f : 0.2f;
    const float a = float(k) * (k < 9 ? 40.f : 72.f) + (k < 9 ? 12.f : 30.f);
    const P at = rotate({0, r}, a);
    const P dir = rotate({0.09f, 0}, a * 1.7f);
    const Rgba col = lighten(gemColour(k % 9), 0.1f);
    c.fill([&](P p) { return sdSegment(p, at - dir, at + dir) - 0.055f; }, col, 0, Box::around(at, 0.16f));
  }
  c.paint([](P p) { return std::max(ellipse(rotate(p - P{-0.3f, 0.36f}, 40), 0.26f, 0.1f), sdCircle(p, 0.7f)); },
          [](P, float) { return Rgba{1, 1, 1, 0.6f}; });
}

void specialSix(Canvas& c) {
  // A rainbow six-pointed star on a night-blue disc inside the ring: no gem is dark round its
  // middle, and no gem has six points.
  specialRing(c);
  auto disc = [](P p) { return sdCircle(p, 0.78f); };
  c.paint(disc, [](P p, float) { return mix(hex(0x3a2a7a), hex(0x0e0a26), clamp01(len(p - P{-0.2f, 0.25f}) / 1.0f)); });
  const std::vector<P> up = regularPolygon(3, 0.74f), down = regularPolygon(3, 0.74f, 180);
  auto star = [&](P p) { return std::min(sdPolygon(p, up), sdPolygon(p, down)) - 0.02f; };
  c.glow(star, Rgba{1, 1, 1, 0.5f}, 0.12f);
  static constexpr int kRainbow[] = {0, 5, 3, 1, 7, 2, 4, 8};
  c.paint(star, [&](P p, float d) {
    if (-d < 0.035f) return Rgba{1, 1, 1, 1};  // a white rim round the points
    const float a = std::atan2(p.y, p.x) / (2 * kPi) + 0.5f;  // 0..1 round the centre
    const float f = a * 8;
    const int k = int(f) % 8;
    const Rgba hue = mix(gemColour(kRainbow[k]), gemColour(kRainbow[(k + 1) % 8]), f - std::floor(f));
    return mix(lighten(hue, 0.6f), hue, clamp01(len(p) / 0.6f));
  });
  c.glow([](P p) { return sdCircle(p, 0.06f); }, Rgba{1, 1, 1, 1}, 0.26f);
  const std::vector<P> sparkle = starPolygon(4, 0.26f, 0.05f, 45);
  c.fill([&](P p) { return sdPolygon(p, sparkle); }, Rgba{1, 1, 1, 0.95f}, c.pixel());
}

void treasure(Canvas& c, int n) {
  switch (((n % 3) + 3) % 3) {
    case 0: {  // a chest
      auto box = [](P p) { return sdBox(p - P{0, -0.2f}, 0.74f, 0.46f, 0.08f); };
      auto lid = [](P p) { return std::max(sdCircle(p - P{0, 0.02f}, 0.74f), -(p.y - 0.26f)); };
      auto both = [&](P p) { return std::min(box(p), lid(p)); };
      dropShadow(c, both, 0.4f);
      c.paint(box, [](P p, float d) { return -d < 0.05f ? hex(0x4a2608) : mix(hex(0x7a4416), hex(0xb8692a), clamp01(p.y + 0.7f)); });
      c.paint(lid, [](P p, float d) { return -d < 0.05f ? hex(0x4a2608) : mix(hex(0x9a5620), hex(0xd58a40), clamp01((p.y - 0.26f) * 2.2f)); });
      for (float x : {-0.46f, 0.46f})
        c.fill([&, x](P p) { return std::max(sdBox(p - P{x, 0.0f}, 0.09f, 0.8f), both(p)); }, hex(0xf2c23a));
      c.fill([](P p) { return sdBox(p - P{0, 0.26f}, 0.76f, 0.05f); }, hex(0xf7d45a));
      c.fill([](P p) { return sdBox(p - P{0, 0.12f}, 0.12f, 0.16f, 0.04f); }, hex(0xffe680));
      c.fill([](P p) { return sdCircle(p - P{0, 0.14f}, 0.04f); }, hex(0x4a2608));
      break;
    }
    case 1: {  // a crown
      const std::vector<P> crown = {{-0.75f, -0.45f}, {0.75f, -0.45f}, {0.82f, 0.45f}, {0.42f, 0.05f}, {0, 0.62f}, {-0.42f, 0.05f}, {-0.82f, 0.45f}};
      auto sdf = [&](P p) { return sdPolygon(p, crown) - 0.04f; };
      c.glow(sdf, hex(0xfff0a0, 0.5f), 0.14f);
      dropShadow(c, sdf, 0.4f);
      c.paint(sdf, [](P p, float d) { return -d < 0.05f ? hex(0x8a5200) : mix(hex(0xe09a00), hex(0xfff07a), clamp01(p.y * 0.7f + 0.5f)); });
      c.fill([](P p) { return sdBox(p - P{0, -0.34f}, 0.74f, 0.1f); }, hex(0xffd84a));
      for (int k = 0; k < 3; ++k) {
        const P at{-0.42f + 0.42f * float(k), -0.34f};
        const Rgba g = gemColour(k == 1 ? 0 : 4);
        c.fill([at](P p) { return sdCircle(p - at, 0.09f); }, g);
        c.fill([at](P p) { return sdCircle(p - at - P{-0.03f, 0.03f}, 0.03f); }, Rgba{1, 1, 1, 0.8f});
      }
      for (P at : {P{-0.82f, 0.45f}, P{0, 0.62f}, P{0.82f, 0.45f}}) c.fill([at](P p) { return sdCircle(p - at, 0.08f); }, hex(0xfff4c0));
      break;
    }
    default: {  // a gold coin
      auto coin = [](P p) { return sdCircle(p, 0.76f); };
      dropShadow(c, coin, 0.4f);
      c.paint(coin, [](P p, float d) {
        const float inner = -d;
        if (inner < 0.05f) return hex(0x8a5200);
        if (inner < 0.14f) return mix(hex(0xffe680), hex(0xc07a00), clamp01(0.5f - p.y));
        return mix(hex(0xe8a000), hex(0xffe46a), clamp01(p.y * 0.6f + 0.5f));
      });
      const std::vector<P> s = starPolygon(5, 0.4f, 0.18f);
      c.fill([&](P p) { return sdPolygon(p - P{0.02f, -0.03f}, s); }, hex(0xb06a00, 0.7f));
      c.fill([&](P p) { return sdPolygon(p, s); }, hex(0xfff2a8));
      break;
    }
  }
}

}  // namespace gf::art::parts
