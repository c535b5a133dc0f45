// Cell panels. Each obstacle gets a look per strength: the stronger it is, the heavier it
// looks (more chains, thicker ice, darker stone, deeper shade), and a row of pips tells the
// number of hits left for players who would rather count.
#include <cmath>
#include <cstdint>
#include <string>

#include "art/ArtParts.h"
#include "art/Pictures.h"

namespace gf::art::parts {
namespace {

constexpr float kPi = 3.14159265f;

// The cell spans -1 to 1 both ways. A larger inset gives a smaller tile with the same corner
// radius, which the shaded panel uses for its inner borders.
float tile(P p, float inset = 0.05f) { return sdBox(p, 1 - inset, 1 - inset, 0.2f); }

// Deterministic hash noise for textures.
float hash(float x, float y) {
  // Only the whole part of a coordinate counts: hash(k, 3.7) equals hash(k, 3). The cast goes
  // through a signed integer because converting a negative float straight to unsigned is
  // undefined; the multiplications then wrap harmlessly.
  std::uint32_t h = std::uint32_t(std::int32_t(x)) * 0x8da6b343u ^ std::uint32_t(std::int32_t(y)) * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits are kept because a float holds them exactly, so the result stays below 1.
  return float(h & 0xffffff) / float(0x1000000);
}
// Smooth noise from random values at whole coordinates, blended across the square around p. floor,
// unlike a cast, keeps fx and fy in 0 to 1 for negative points as well.
float noise(P p) {
  const float ix = std::floor(p.x), iy = std::floor(p.y);
  const float fx = p.x - ix, fy = p.y - iy;
  // These weights have zero slope at 0 and 1, so neighbouring squares join without a crease.
  const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
  // Bilinear blending multiplied out: with ux = uy = 1 everything but d cancels.
  return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

// The row is centred on x = 0: three pips stand at -0.2, 0 and 0.2, two at -0.1 and 0.1. Counts
// above five show five. A larger dark disc under each pip keeps it readable on a light panel.
void pips(Canvas& c, int count, Rgba colour, float y = -0.78f) {
  count = std::clamp(count, 0, 5);
  const float gap = 0.2f;
  for (int k = 0; k < count; ++k) {
    const P at{(float(k) - float(count - 1) / 2) * gap, y};
    c.fill([at](P p) { return sdCircle(p - at, 0.075f); }, Rgba{0, 0, 0, 0.5f}, 0, Box::around(at, 0.1f));
    c.fill([at](P p) { return sdCircle(p - at, 0.05f); }, colour, 0, Box::around(at, 0.1f));
  }
}

void basic(Canvas& c, Rgba top, Rgba bottom) {
  c.paint([](P p) { return tile(p); }, [&](P p, float d) {
    Rgba col = mix(bottom, top, clamp01(p.y * 0.5f + 0.5f));
    if (-d < 0.05f) col = lighten(col, 0.12f);  // a faint lit border
    return col;
  });
}

// Nine links, 0.24 apart, reach 0.96 to either side of the centre. The angle is in degrees.
void chain(Canvas& c, float angle, Rgba metal) {
  // Links along a diagonal, alternating face-on rings and edge-on bars.
  for (int k = -4; k <= 4; ++k) {
    const P at = rotate({float(k) * 0.24f, 0}, angle);
    const bool ring = k % 2 == 0;
    auto link = [&](P p) {
      // Turning the point back by the chain's angle lets the link be measured along its own axes.
      const P q = rotate(p - at, -angle);
      return ring ? std::abs(sdBox(q, 0.15f, 0.09f, 0.09f)) - 0.035f : sdBox(q, 0.14f, 0.028f, 0.028f);
    };
    // A ring reaches 0.185 from its centre and its shadow is shifted by at most 0.025, so 0.24
    // holds both. Larger links need a larger box.
    const Box near = Box::around(at, 0.24f);
    c.fill([&](P p) { return link(p - P{0.015f, -0.025f}); }, Rgba{0, 0, 0, 0.4f}, 0, near);
    c.paint(link, [&](P p, float) { return mix(darken(metal, 0.35f), lighten(metal, 0.4f), clamp01(p.y * 0.5f + 0.6f)); }, 0, near);
  }
}

// s counts from 0, so the pips show s + 1. The order matters: the chains lie under the padlock,
// and the second chain, from strength 1 on, crosses over the first.
void locked(Canvas& c, int s) {
  const Rgba metals[] = {hex(0xb8c2d0), hex(0xe2b43a), hex(0xd0704a), hex(0x8a6ad8)};
  const Rgba metal = metals[std::clamp(s, 0, 3)];
  chain(c, 45, metal);
  if (s >= 1) chain(c, -45, metal);
  // The padlock in the middle.
  auto shackle = [](P p) { return std::max(std::abs(sdCircle(p - P{0, 0.08f}, 0.17f)) - 0.05f, -(p.y - 0.08f)); };
  auto body = [](P p) { return sdBox(p - P{0, -0.12f}, 0.25f, 0.2f, 0.06f); };
  // One dark outline behind both parts: the joined shape grown by 0.03.
  c.fill([&](P p) { return std::min(shackle(p), body(p)) - 0.03f; }, Rgba{0, 0, 0, 0.45f});
  c.paint(shackle, [&](P p, float) { return mix(darken(metal, 0.3f), lighten(metal, 0.3f), clamp01(p.y * 2 + 0.2f)); });
  // The shackle is cut off at y = 0.08, exactly where the body's top edge lies (-0.12 + 0.2), so
  // moving one means moving the other.
  c.paint(body, [&](P p, float d) {
    if (-d < 0.03f) return darken(metal, 0.5f);
    return mix(darken(metal, 0.2f), lighten(metal, 0.35f), clamp01((p.y + 0.3f) * 2.5f));
  });
  c.fill([](P p) { return std::min(sdCircle(p - P{0, -0.08f}, 0.05f), sdBox(p - P{0, -0.16f}, 0.02f, 0.07f)); }, Rgba{0.1f, 0.08f, 0.08f, 0.9f});
  pips(c, s + 1, lighten(metal, 0.5f), -0.5f);
}

void rock(Canvas& c, int s) {
  const Rgba tones[] = {hex(0xa08e78), hex(0x8a7a68), hex(0x6e6660), hex(0x58525a)};
  const Rgba base = tones[std::clamp(s, 0, 3)];
  // An uneven boulder that fills the cell.
  std::vector<P> outline;
  // Ten corners 36 degrees apart, at radii from 0.82 to 0.9. The radius depends only on k, so the
  // boulder has the same outline at each strength and in each band.
  for (int k = 0; k < 10; ++k) {
    const float a = 36.f * float(k) + 8;
    const float r = 0.86f + 0.08f * (hash(float(k), 3.7f) - 0.5f);
    outline.push_back(rotate({0, r}, a));
  }
  auto sdf = [&](P p) { return sdPolygon(p, outline) - 0.08f; };
  dropShadow(c, sdf, 0.45f, {0.02f, -0.07f});
  c.paint(sdf, [&](P p, float d) {
    const float inner = -d;
    // Coarse and fine grain, weighted 0.6 and 0.4 so that the sum stays within 0 to 1.
    const float n = noise(p * 5.f) * 0.6f + noise(p * 11.f) * 0.4f;
    Rgba col = mix(darken(base, 0.25f), lighten(base, 0.25f), clamp01(p.y * 0.45f + 0.55f));
    col = mix(col, darken(col, 0.3f), n * 0.6f);
    // Only the outer 0.14 is bevelled, lit from the upper left: l is positive where the edge's
    // normal leans toward the light.
    if (inner < 0.14f) {
      const P nn = normalOf(sdf, p, 0.01f);
      const float l = dot(nn, P{-0.45f, 0.89f});
      col = l > 0 ? lighten(col, 0.35f * l) : darken(col, 0.35f * -l);
    }
    // Comes after the bevel so that the outline keeps one even colour.
    if (inner < 0.035f) col = darken(base, 0.6f);
    return col;
  });
  // Worn rocks are cracked: fewer hits left, more cracks.
  const int cracks = std::max(0, 3 - s);
  // Three paths for at most three cracks: strength 0 draws all of them, 2 draws one, 3 and up
  // none. s must not be negative, or the loop would run past the table; draw in Pictures.cpp
  // rejects such names.
  const P crackPaths[3][4] = {{{-0.1f, 0.75f}, {0.05f, 0.35f}, {-0.12f, 0.05f}, {0.1f, -0.3f}},
                               {{0.7f, 0.2f}, {0.35f, 0.05f}, {0.2f, -0.25f}, {-0.05f, -0.45f}},
                               {{-0.72f, -0.1f}, {-0.4f, -0.05f}, {-0.25f, 0.3f}, {-0.45f, 0.55f}}};
  for (int k = 0; k < cracks; ++k) {
    auto crack = [&](P p) {
      float d = 1e9f;
      for (int i = 0; i < 3; ++i) d = std::min(d, sdSegment(p, crackPaths[k][i], crackPaths[k][i + 1]));
      return d - 0.018f;
    };
    // A pale copy, slightly lower and to the right, goes under the dark crack and gives it a lit
    // lip.
    c.fill([&](P p) { return crack(p - P{0.02f, -0.02f}); }, lighten(base, 0.3f));
    c.fill(crack, darken(base, 0.7f));
  }
  pips(c, s + 1, hex(0xf0e6d0), -0.62f);
}

void frost(Canvas& c, int s) {
  // Opacity runs from 0.42 at strength 0 to 0.84 at 3; the upper colour adds 0.1 and still stays
  // below 1.
  const float thick = 0.42f + 0.14f * float(std::clamp(s, 0, 3));
  auto sdf = [](P p) { return sdBox(p, 0.92f, 0.92f, 0.16f); };
  c.paint(sdf, [&](P p, float d) {
    const float inner = -d;
    Rgba col = mix(hex(0x9fdcff, thick), hex(0xe8f8ff, thick + 0.1f), clamp01(p.y * 0.5f + 0.5f));
    if (inner < 0.08f) col = hex(0xf4fcff, 0.95f);
    else if (inner < 0.12f) col = hex(0x6fb8e8, 0.8f);
    return col;
  });
  // Crystal streaks; thicker ice has more.
  const int streaks = 2 + std::clamp(s, 0, 3);
  // The streaks spread evenly from -0.6 to 0.6: two at strength 0, a third at 0 for strength 1,
  // five at most.
  for (int k = 0; k < streaks; ++k) {
    const float off = -0.6f + 1.2f * float(k) / float(std::max(streaks - 1, 1));
    // Clipped to a box of 0.8, where the rim's inner line ends (0.92 - 0.12), so the streaks never
    // cross the rim.
    c.fill([off](P p) { return std::max(sdSegment(rotate(p, 35), {off - 0.5f, -0.8f}, {off + 0.25f, 0.8f}) - 0.025f, sdBox(p, 0.8f, 0.8f)); },
           Rgba{1, 1, 1, 0.45f});
  }
  // A snowflake in the middle.
  for (int k = 0; k < 3; ++k)
    c.fill([k](P p) { return sdSegment(rotate(p, 60.f * float(k)), {0, -0.3f}, {0, 0.3f}) - 0.025f; }, Rgba{1, 1, 1, 0.75f});
  c.paint([](P p) { return std::max(sdBox(rotate(p - P{-0.45f, 0.55f}, 35), 0.3f, 0.07f, 0.07f), -1.f); }, [](P, float) { return Rgba{1, 1, 1, 0.6f}; });
  pips(c, s + 1, hex(0x2a7ac0), -0.74f);
}

void shaded(Canvas& c, int s) {
  const Rgba shades[] = {hex(0xc060ff, 0.38f), hex(0xa040f0, 0.55f), hex(0x8424d8, 0.7f), hex(0x6a10b0, 0.82f)};
  const Rgba col = shades[std::clamp(s, 0, 3)];
  // The plain cell goes first because the shade over it is translucent and lets it show through.
  basic(c, hex(0x2a3a78, 0.8f), hex(0x1a2458, 0.85f));
  c.paint([](P p) { return tile(p, 0.09f); }, [&](P p, float d) {
    Rgba k = mix(col, lighten(col, 0.35f), clamp01(p.y * 0.5f + 0.5f));
    if (-d < 0.06f) k = withAlpha(lighten(col, 0.5f), std::min(1.f, col.a + 0.3f));
    return k;
  });
  // Stronger shade wears a second, inner border.
  for (int k = 1; k <= std::min(s, 2); ++k) {
    // Insets of 0.25 and 0.41. Strength 3 has the same two borders as 2 and differs only in its
    // colour.
    const float inset = 0.09f + 0.16f * float(k);
    c.fill([inset](P p) { return std::abs(tile(p, inset)) - 0.02f; }, withAlpha(lighten(col, 0.6f), 0.7f));
  }
}

void portal(Canvas& c, bool entrance, int s, int frame) {
  const Rgba a = entrance ? hex(0x6a4cff) : hex(0xff8a1a);
  const Rgba b = entrance ? hex(0x4ae0ff) : hex(0xffe04a);
  // The sine below multiplies phase by 3, so a full run of kPortalFrames frames advances it by 2
  // pi and the last frame leads back into the first without a jump.
  const float phase = float(frame) * (2 * kPi / float(kPortalFrames)) / 3;  // three arms: a third of a turn per cycle
  c.glow([](P p) { return sdCircle(p, 0.72f); }, withAlpha(a, 0.45f), 0.2f);
  c.paint([](P p) { return sdCircle(p, 0.82f); }, [&](P p, float) {
    const float r = len(p), th = std::atan2(p.y, p.x);
    const float spin = entrance ? 1.f : -1.f;
    // The factor on the angle must be a whole number, or a seam would show where atan2 jumps from
    // pi to -pi. Negating the angle makes the exit's arms wind and turn the other way.
    const float arms = 0.5f + 0.5f * std::sin(3 * (th * spin + phase * 3) + r * 7.f);
    Rgba col = mix(darken(a, 0.55f), b, arms * (1 - r * 0.6f));
    col = mix(col, Rgba{1, 1, 1, 1}, smoothstep(0.3f, 0.f, r) * 0.8f);
    // The disc fades from solid at radius 0.62 to 0.3 opacity at 0.82.
    col.a = 1 - smoothstep(0.62f, 0.82f, r) * 0.7f;
    return col;
  });
  c.fill([](P p) { return std::abs(sdCircle(p, 0.8f)) - 0.04f; }, lighten(a, 0.3f));
  // An arrow into the entrance, out of the exit.
  const std::vector<P> arrow = entrance ? std::vector<P>{{-0.16f, 0.12f}, {0.16f, 0.12f}, {0, -0.12f}} : std::vector<P>{{-0.16f, -0.1f}, {0.16f, -0.1f}, {0, 0.14f}};
  c.fill([&](P p) { return sdPolygon(p, arrow) - 0.02f; }, Rgba{1, 1, 1, 0.9f});
  // The pair's number, as dots round the rim.
  const int dots = std::clamp(s + 1, 1, 6);
  // The dots stand 22 degrees apart, centred on the bottom of the rim: two lie at 169 and 191
  // degrees. Pairs from the sixth on all show six.
  for (int k = 0; k < dots; ++k) {
    const P at = rotate({0, 0.9f}, 180.f + (float(k) - float(dots - 1) / 2) * 22.f);
    c.fill([at](P p) { return sdCircle(p - at, 0.07f); }, Rgba{1, 1, 1, 0.95f}, 0, Box::around(at, 0.1f));
    c.fill([at](P p) { return sdCircle(p - at, 0.04f); }, b, 0, Box::around(at, 0.1f));
  }
}

}  // namespace

void backPanel(Canvas& c) { basic(c, hex(0x24306a, 0.8f), hex(0x161e4a, 0.86f)); }

// Strength counts from 0 and must not be negative. Only portals use the frame, and "basic" and
// "empty" ignore the strength. An unknown kind still fills the cell, with the placeholder.
void panel(Canvas& c, std::string_view kind, int strength, int frame) {
  if (kind == "basic") {
    basic(c, hex(0x2c3c80, 0.78f), hex(0x1c2658, 0.84f));
  } else if (kind == "empty") {
    // A hole: a faint sunken outline, so the board's shape stays readable.
    c.fill([](P p) { return std::abs(tile(p, 0.1f)) - 0.015f; }, Rgba{1, 1, 1, 0.12f});
  } else if (kind == "locked") {
    locked(c, strength);
  } else if (kind == "rock") {
    rock(c, strength);
  } else if (kind == "shaded") {
    shaded(c, strength);
  } else if (kind == "frost") {
    frost(c, strength);
  } else if (kind == "portalA" || kind == "portalB") {
    portal(c, kind == "portalA", strength, frame);
  } else {
    placeholder(c);
  }
}

}  // namespace gf::art::parts
