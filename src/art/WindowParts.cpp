// The pictures of the windows, the level select, the in-game display and the house advert:
// backdrops, the logo, bars, buttons, tiles, digits, stars, toggles, cards and rings. Text
// on buttons is drawn by the game on top; only the logo and the digits are lettered here,
// with a small stroke alphabet.
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtParts.h"

namespace gf::art::parts {
namespace {

// Turns the degrees that arc() takes into the radians std::cos and std::sin need.
constexpr float kPi = 3.14159265f;

using Stroke = std::vector<P>;

// Scatters two numbers into a fraction from about 0 to 1: the sine is blown up until its
// fractional digits look random. The same arguments give the same result and no state is kept, so
// the spots of a backdrop land in the same places however often, or in however many bands of rows,
// it is drawn.
float hash(float x, float y) {
  float h = std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

// Distance to a rounded box that follows the canvas's own proportions, `inset` short of each edge.
// As with the other distance functions here, it is negative inside, so the painters below read -d
// as the depth under the edge.
float box(const Canvas& c, P p, float inset, float radius) { return sdBox(p, c.halfWidth() - inset, c.halfHeight() - inset, radius); }

// An elliptic arc as a polyline of steps + 1 points, angles in degrees, running from the positive
// x axis towards positive y. A range of 0 to 360 puts the last point on the first, which is what
// closes the ring of a '0' or an 'O'.
Stroke arc(P centre, float rx, float ry, float from, float to, int steps = 14) {
  Stroke s;
  for (int k = 0; k <= steps; ++k) {
    const float a = (from + (to - from) * float(k) / float(steps)) * kPi / 180;
    s.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return s;
}

// Glyphs in a box of x -0.5..0.5, y -0.8..0.8.
std::vector<Stroke> glyph(char ch) {
  // Each glyph is a set of centre lines without thickness, y upwards; the thickness comes from
  // lettering(). A character with no case here, such as a space or a small letter, gives no
  // strokes and so leaves a gap.
  switch (ch) {
    case '0': return {arc({0, 0}, 0.4f, 0.7f, 0, 360, 24)};
    case '1': return {{{-0.22f, 0.48f}, {0.04f, 0.7f}, {0.04f, -0.7f}}, {{-0.24f, -0.7f}, {0.3f, -0.7f}}};
    case '2': return {{{-0.36f, 0.4f}, {-0.18f, 0.64f}, {0.12f, 0.7f}, {0.36f, 0.48f}, {0.3f, 0.12f}, {-0.38f, -0.7f}, {0.4f, -0.7f}}};
    case '3': return {{{-0.36f, 0.58f}, {0, 0.72f}, {0.34f, 0.54f}, {0.3f, 0.16f}, {-0.06f, 0.02f}, {0.32f, -0.12f}, {0.37f, -0.5f}, {0, -0.72f}, {-0.38f, -0.58f}}};
    case '4': return {{{0.2f, -0.72f}, {0.2f, 0.72f}, {-0.4f, -0.24f}, {0.42f, -0.24f}}};
    case '5': return {{{0.36f, 0.7f}, {-0.28f, 0.7f}, {-0.34f, 0.06f}, {0.04f, 0.16f}, {0.37f, -0.08f}, {0.34f, -0.54f}, {0, -0.72f}, {-0.38f, -0.58f}}};
    // The ring runs from 180 to 540 degrees, one full turn that starts at its left side, next to
    // where the stem ends.
    case '6': return {{{0.3f, 0.68f}, {-0.08f, 0.6f}, {-0.36f, 0.1f}, {-0.36f, -0.42f}}, arc({0, -0.34f}, 0.37f, 0.38f, 180, 540, 20)};
    case '7': return {{{-0.4f, 0.7f}, {0.4f, 0.7f}, {-0.08f, -0.72f}}};
    case '8': return {arc({0, 0.37f}, 0.3f, 0.32f, 0, 360, 20), arc({0, -0.34f}, 0.37f, 0.37f, 0, 360, 20)};
    case '9': {
      // A '9' is the '6' turned by half a turn about the centre of the box: the tip of the stem at
      // (0.3, 0.68) goes to (-0.3, -0.68). A change to the '6' changes both digits.
      auto g = glyph('6');
      for (auto& s : g)
        for (auto& p : s) p = {-p.x, -p.y};
      return g;
    }
    case 'G': return {arc({0, 0}, 0.42f, 0.7f, 40, 320, 20), {{0.33f, -0.45f}, {0.4f, -0.08f}, {0.04f, -0.08f}}};
    case 'E': return {{{0.36f, 0.7f}, {-0.34f, 0.7f}, {-0.34f, -0.7f}, {0.36f, -0.7f}}, {{-0.34f, 0}, {0.24f, 0}}};
    case 'M': return {{{-0.44f, -0.7f}, {-0.4f, 0.7f}, {0, -0.1f}, {0.4f, 0.7f}, {0.44f, -0.7f}}};
    case 'F': return {{{0.36f, 0.7f}, {-0.32f, 0.7f}, {-0.32f, -0.7f}}, {{-0.32f, 0.02f}, {0.22f, 0.02f}}};
    case 'A': return {{{-0.44f, -0.7f}, {0, 0.72f}, {0.44f, -0.7f}}, {{-0.25f, -0.18f}, {0.25f, -0.18f}}};
    case 'L': return {{{-0.32f, 0.7f}, {-0.32f, -0.7f}, {0.36f, -0.7f}}};
    case 'N': return {{{-0.36f, -0.7f}, {-0.36f, 0.7f}, {0.36f, -0.7f}, {0.36f, 0.7f}}};
    case 'O': return {arc({0, 0}, 0.42f, 0.7f, 0, 360, 24)};
    case 'R': return {{{-0.34f, -0.7f}, {-0.34f, 0.7f}, {0.12f, 0.7f}, {0.36f, 0.5f}, {0.36f, 0.2f}, {0.12f, 0.02f}, {-0.34f, 0.02f}}, {{0.04f, 0.02f}, {0.38f, -0.7f}}};
    case 'V': return {{{-0.42f, 0.7f}, {0, -0.7f}, {0.42f, 0.7f}}};
    case 'S': return {{{0.36f, 0.5f}, {0.18f, 0.7f}, {-0.18f, 0.7f}, {-0.36f, 0.46f}, {-0.3f, 0.16f}, {0.3f, -0.12f}, {0.37f, -0.46f}, {0.18f, -0.7f}, {-0.2f, -0.7f}, {-0.38f, -0.5f}}};
    default: return {};
  }
}

// Distance from p to the nearest centre line, with no thickness taken off: callers subtract their
// own. With no strokes it stays at 1e9, which counts as far outside.
float strokes(const std::vector<Stroke>& g, P p) {
  float d = 1e9f;
  for (const Stroke& s : g)
    for (std::size_t i = 1; i < s.size(); ++i) d = std::min(d, sdSegment(p, s[i - 1], s[i]));
  return d;
}

}  // namespace

// Text in the stroke alphabet: `scale` glyph units to unit space, centred on `at`; spaces
// take a glyph's room.
void lettering(Canvas& c, std::string_view text, P at, float scale, float advance, float thick, Rgba top, Rgba bottom, Rgba rim) {
  std::vector<std::pair<P, std::vector<Stroke>>> glyphs;
  // Measured from the centre of the first glyph to that of the last. For the seven letters of the
  // logo at an advance of 1.2 this is 7.2, so their centres run from -3.6 to 3.6 times the scale.
  const float width = advance * float(text.size() - 1);
  for (std::size_t i = 0; i < text.size(); ++i) glyphs.push_back({{at.x + (float(i) * advance - width / 2) * scale, at.y}, glyph(text[i])});
  auto sdf = [&](P p) {
    float d = 1e9f;
    for (const auto& [o, g] : glyphs) {
      // Into the glyph's own units, where the stroke tables hold. The distance is multiplied by
      // the scale again at the end, so that thickness and rim can be given in canvas units.
      const P q = (p - o) * (1 / scale);
      // Spares the segment tests for glyphs too far off to matter. Strokes reach at most 0.44
      // sideways and 0.72 up or down, so a skipped glyph is at least about 0.36 away, beyond the
      // logo's thickness of 0.13 and rim of about 0.07. Much thicker lettering would be cut off
      // here unless these limits grow too.
      if (std::abs(q.x) > 0.8f || std::abs(q.y) > 1.1f) continue;
      d = std::min(d, strokes(g, q));
    }
    // Where every glyph was skipped d is still 1e9; the cap makes that one glyph unit, still
    // outside but of ordinary size.
    return std::min(d, 1.f) * scale - thick;
  };
  // Drawn from back to front: a soft shadow moved down a little, the letters widened by the
  // outline in the rim colour, then the letters themselves, which leave only the widened edge of
  // the rim in sight.
  const float outline = thick * 0.55f;
  c.glow([&](P p) { return sdf(p - P{0, -outline * 0.8f}) - outline; }, Rgba{0, 0, 0, 0.35f}, outline * 1.5f);
  c.fill([&](P p) { return sdf(p) - outline; }, rim);
  // The gradient spans the 1.6 units of the glyph box: pure `bottom` at 0.8 below the centre, an
  // even mix at the centre, pure `top` at 0.8 above.
  c.paint(sdf, [&](P p, float) { return mix(bottom, top, clamp01((p.y - at.y) / (1.6f * scale) + 0.5f)); });
}

namespace {

void backdrop(Canvas& c, Rgba bottom, Rgba top, Rgba light) {
  const float hx = c.halfWidth(), hy = c.halfHeight();
  // Positions come from the canvas rather than from a count of the rows drawn, so a canvas that
  // holds only some of the rows gets the matching part of the picture.
  for (int j = c.rowBegin(); j < c.rowEnd(); ++j) {  // the rows this canvas holds
    const float y = c.at(0, j).y;
    const float t = clamp01(y / hy * 0.5f + 0.5f);
    const Rgba row = mix(bottom, top, t);
    // The light is strongest at the top edge, where this is 1, and has fallen to exp(-3), about
    // 0.05, at half height. It depends on y alone, so it is worked out once a row.
    const float ly = std::exp(-(y - hy) * (y - hy) / (hy * hy) * 3);
    for (int i = 0; i < c.width(); ++i) {
      const float x = c.at(i, j).x;
      // Sideways the light falls to exp(-2), about 0.14, at the edges. At the top middle the
      // colour is half `light`, the most it gets.
      c.blend(i, j, mix(row, light, 0.5f * ly * std::exp(-x * x / (hx * hx) * 2)), 1);
    }
  }
  // Faint round spots over the gradient. The second argument of hash() sets apart the draws for x,
  // y, radius and strength, so that they do not follow one another.
  for (int k = 0; k < 22; ++k) {
    const P at{(hash(float(k), 1) * 2 - 1) * hx, (hash(float(k), 2) * 2 - 1) * hy};
    const float r = 0.04f + 0.12f * hash(float(k), 3);
    // The box reaches 2.6 r from the centre, just over the radius plus the glow of 1.5 r around
    // it. A wider glow needs a larger box.
    c.glow([at, r](P p) { return sdCircle(p - at, r); }, withAlpha(lighten(light, 0.4f), 0.06f + 0.07f * hash(float(k), 4)), r * 1.5f,
           Box::around(at, r * 2.6f));
  }
}

void roundButton(Canvas& c, Rgba base) {
  auto disc = [](P p) { return sdCircle(p, 0.88f); };
  // The same disc in a darker shade, 0.08 lower and drawn first, so that a crescent of it shows
  // below the face as the button's thickness.
  c.fill([&](P p) { return disc(p - P{0, -0.08f}); }, darken(base, 0.5f));
  c.paint(disc, [&](P p, float d) {
    // The outermost 0.07 is a dark rim; the highlight below begins 0.14 deep, which leaves a band
    // of plain gradient between the two.
    if (-d < 0.07f) return darken(base, 0.4f);
    Rgba col = mix(darken(base, 0.1f), lighten(base, 0.25f), clamp01(p.y * 0.5f + 0.5f));
    if (p.y > 0.15f && -d > 0.14f) col = lighten(col, 0.15f);
    return col;
  });
}

// With outlineOnly set it draws the empty slot and returns, and `lit` plays no part; otherwise
// `lit` only adds the glow behind the gold star.
void star(Canvas& c, bool lit, bool outlineOnly) {
  const std::vector<P> s = starPolygon(5, 0.92f, 0.44f);
  // Taking 0.04 off the distance grows the polygon by that much and rounds its points.
  auto sdf = [&](P p) { return sdPolygon(p, s) - 0.04f; };
  if (outlineOnly) {
    c.fill([&](P p) { return sdf(p); }, Rgba{0.1f, 0.05f, 0.25f, 0.45f});
    // A band from the edge to 0.1 inside it: the distance is moved by 0.05 and the band is 0.05 to
    // either side. The line therefore never makes the slot larger than the star that fills it.
    c.fill([&](P p) { return std::abs(sdf(p) + 0.05f) - 0.05f; }, hex(0xfff2c0, 0.95f));
    return;
  }
  if (lit) c.glow(sdf, hex(0xfff0a0, 0.55f), 0.12f);
  dropShadow(c, sdf, 0.35f);
  c.paint(sdf, [&](P p, float d) {
    if (-d < 0.06f) return hex(0xb86a00);
    return mix(hex(0xffa800), hex(0xfff080), clamp01(p.y * 0.6f + 0.5f));
  });
  c.fill([](P p) { return sdCircle(p - P{-0.2f, 0.22f}, 0.14f); }, Rgba{1, 1, 1, 0.5f});
}

void padlock(Canvas& c, P at, float s, Rgba metal) {
  // A ring of radius 0.26 cut off below y = 0.12, which leaves the upper half. The body's top edge
  // is at -0.2 + 0.32 = 0.12 as well, so the two meet; move one and the other must follow.
  auto shackle = [&](P p) { const P q = (p - at) * (1 / s); return std::max(std::abs(sdCircle(q - P{0, 0.12f}, 0.26f)) - 0.08f, -(q.y - 0.12f)) * s; };
  auto body = [&](P p) { const P q = (p - at) * (1 / s); return sdBox(q - P{0, -0.2f}, 0.4f, 0.32f, 0.08f) * s; };
  c.paint(shackle, [&](P, float) { return lighten(metal, 0.2f); });
  c.paint(body, [&](P p, float d) { return -d < 0.04f * s ? darken(metal, 0.45f) : mix(darken(metal, 0.15f), lighten(metal, 0.3f), clamp01((p.y - at.y) / s + 0.6f)); });
  // The keyhole, a round hole joined to a slot by taking the smaller of the two distances.
  c.fill([&](P p) { const P q = (p - at) * (1 / s); return std::min(sdCircle(q - P{0, -0.14f}, 0.07f), sdBox(q - P{0, -0.26f}, 0.03f, 0.1f)) * s; }, Rgba{0.1f, 0.08f, 0.1f, 0.9f});
}

}  // namespace

// Draws the picture called n onto the canvas and returns true, or draws nothing and returns false
// when no branch knows the name. buttonPill() is called as a condition and does its drawing there,
// so it sees each name that the branches above it did not take. Sizes derived from halfWidth() and
// halfHeight() follow the canvas's shape; plain numbers are in its units.
bool windowParts(Canvas& c, std::string_view n) {
  const float px = c.pixel();
  if (n == "background/splash") backdrop(c, hex(0x12082e), hex(0x2e1d7a), hex(0x8a6af0));
  else if (n == "background/menu") backdrop(c, hex(0x2a1a6a), hex(0x5a48c8), hex(0xb8a8ff));
  else if (n == "background/classic") backdrop(c, hex(0x0c1a4a), hex(0x1f56b8), hex(0x7ac8ff));
  else if (n == "background/adventure") backdrop(c, hex(0x4a1410), hex(0xc05a1a), hex(0xffd080));
  else if (n == "adBackdrop") backdrop(c, hex(0x0a0618), hex(0x1a1240), hex(0x4a3a90));
  else if (n == "logo") {
    constexpr float kAdvance = 1.2f;
    // The largest scale that fits both ways. The outer letters are centred at 3.6 and 0.75 is left
    // beyond them, so a half width of 4.35 gives a scale of 1 if the height allows it.
    const float s = std::min(c.halfWidth() / (3 * kAdvance + 0.75f), c.halfHeight() / 1.05f);
    lettering(c, "GEMFALL", {0, -0.08f * s}, s, kAdvance, 0.13f * s, hex(0xfff4a0), hex(0xffa010), hex(0x3a1460));
    // Centred 4.05 from the middle with a size of 0.3, this gem uses up just the 4.35 allowed for
    // in the scale.
    gem(c, 0, GemStyle::Faceted, 0.3f * s, {-(3 * kAdvance + 0.45f) * s, 0.66f * s});
    gem(c, 4, GemStyle::Faceted, 0.24f * s, {(3 * kAdvance + 0.5f) * s, -0.6f * s});
    gem(c, 2, GemStyle::Faceted, 0.22f * s, {kAdvance * s, 0.95f * s});
  } else if (n.starts_with("digit/") && n.size() == 7 && n[6] >= '0' && n[6] <= '9') {
    const float s = std::min(c.halfWidth() / 0.6f, c.halfHeight() / 0.92f);
    lettering(c, n.substr(6), {0, 0}, s, 1, 0.12f * s, Rgba{1, 1, 1, 1}, hex(0xe0e4ff), hex(0x2a1a50));
  } else if (n == "bar/back") {
    // Half the shorter side of the inset box, which makes the ends full half circles: with a half
    // height of 0.5 the box is 0.46 high from its middle and the radius is 0.46 too.
    const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.04f;
    c.paint([&](P p) { return box(c, p, 0.04f, r); }, [](P, float d) { return -d < 0.08f ? hex(0x0e0824, 0.85f) : hex(0x241a4e, 0.75f); });
  } else if (n == "bar/fill" || n == "bar/time") {
    const Rgba lo = n == "bar/fill" ? hex(0x22a044) : hex(0x7ac020), hi = n == "bar/fill" ? hex(0x8af06a) : hex(0xf0f060);
    // Inset by 0.14 against the 0.04 of bar/back, so on a canvas of the same size the back shows
    // as an even border of 0.1.
    const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.14f;
    c.paint([&](P p) { return box(c, p, 0.14f, r); }, [&](P p, float) {
      Rgba col = mix(lo, hi, clamp01(p.y / c.halfHeight() * 0.5f + 0.5f));
      if (p.y > c.halfHeight() * 0.25f) col = lighten(col, 0.25f);
      return col;
    });
  } else if (buttonPill(c, n)) {
  } else if (n == "button/back" || n == "button/pause") {
    roundButton(c, n == "button/back" ? hex(0xff9a20) : hex(0x3a8af0));
    if (n == "button/back")
      c.fill([](P p) { return std::min(sdSegment(p, {0.2f, 0.38f}, {-0.2f, 0}), sdSegment(p, {-0.2f, 0}, {0.2f, -0.38f})) - 0.1f; }, Rgba{1, 1, 1, 1}, px);
    else
      c.fill([](P p) { return std::min(sdBox(p - P{-0.18f, 0}, 0.09f, 0.36f, 0.04f), sdBox(p - P{0.18f, 0}, 0.09f, 0.36f, 0.04f)); }, Rgba{1, 1, 1, 1}, px);
  } else if (n == "levelButton") {
    auto tile = [&](P p) { return box(c, p, 0.08f, 0.24f); };
    c.fill([&](P p) { return tile(p - P{0, -0.08f}); }, hex(0x1a5a9a));
    c.paint(tile, [&](P p, float d) {
      if (-d < 0.07f) return hex(0x1a4a8a);
      Rgba col = mix(hex(0x3a9af0), hex(0x8ad8ff), clamp01(p.y * 0.5f + 0.5f));
      if (p.y > 0.2f && -d > 0.14f) col = lighten(col, 0.15f);
      return col;
    });
  } else if (n == "levelLock") {
    // The same inset and corner radius as levelButton's tile, so that the dark layer covers its
    // face exactly. Change them together.
    c.fill([&](P p) { return box(c, p, 0.08f, 0.24f); }, Rgba{0.06f, 0.04f, 0.14f, 0.62f});
    padlock(c, {0, 0.05f}, 0.9f, hex(0xd8dce8));
  } else if (n == "star/slot") star(c, false, true);
  else if (n == "star/small" || n == "star/big") star(c, true, false);
  else if (n == "dot/off") c.fill([](P p) { return std::abs(sdCircle(p, 0.7f)) - 0.12f; }, Rgba{1, 1, 1, 0.55f}, px);
  else if (n == "dot/on") {
    c.glow([](P p) { return sdCircle(p, 0.6f); }, hex(0xfff0a0, 0.6f), 0.3f);
    c.fill([](P p) { return sdCircle(p, 0.72f); }, hex(0xffe060), px);
  } else if (n == "warning") {
    const std::vector<P> tri = {{0, 0.86f}, {0.92f, -0.74f}, {-0.92f, -0.74f}};
    // One triangle used twice: grown by 0.06 for the dark border, then shrunk by 0.04 for the
    // yellow face, which leaves a border 0.1 wide.
    c.fill([&](P p) { return sdPolygon(p, tri) - 0.06f; }, hex(0x6a3a00), px);
    c.fill([&](P p) { return sdPolygon(p, tri) + 0.04f; }, hex(0xffd020), px);
    c.fill([](P p) { return std::min(sdSegment(p, {0, 0.42f}, {0, -0.16f}) - 0.1f, sdCircle(p - P{0, -0.44f}, 0.1f)); }, hex(0x3a2000), px);
  } else if (n == "hud/top" || n == "hud/bottom") {
    const bool top = n == "hud/top";
    for (int j = c.rowBegin(); j < c.rowEnd(); ++j)
      for (int i = 0; i < c.width(); ++i) {
        const P p = c.at(i, j);
        const float edge = top ? (p.y + c.halfHeight()) : (c.halfHeight() - p.y);  // distance from the side facing the board
        // Clear at the side facing the board and rising to 0.72 within 0.25 of it, so the panel
        // has no hard edge there.
        const float a = 0.72f * smoothstep(0.f, 0.25f, edge);
        c.blend(i, j, mix(hex(0x140c34), hex(0x2a1e64), clamp01(p.y / c.halfHeight() * 0.5f + 0.5f)), a);
      }
    // The gold line lies 0.03 inside the side facing the board: the lower side of the top panel,
    // the upper side of the bottom one.
    const float y = top ? -c.halfHeight() + 0.03f : c.halfHeight() - 0.03f;
    c.fill([&](P p) { return std::abs(p.y - y) - 0.012f; }, hex(0xffd860, 0.7f), px);
  } else if (n == "icon/treasure") treasure(c, 0);
  else if (n == "icon/lost") {
    gem(c, 4, GemStyle::Faceted, 0.95f);
    const Stroke crack = {{-0.1f, 0.8f}, {0.08f, 0.35f}, {-0.12f, 0.05f}, {0.12f, -0.3f}, {-0.02f, -0.8f}};
    // The crack is drawn twice, a wide dark line and then a thin light one moved slightly up and
    // right, which reads as a lit edge.
    c.fill([&](P p) { return strokes({crack}, p) - 0.05f; }, hex(0x0a1a40), px);
    c.fill([&](P p) { return strokes({crack}, p - P{0.03f, 0.02f}) - 0.015f; }, Rgba{1, 1, 1, 0.6f}, px);
  } else if (n == "veil") c.fill([](P) { return -1.f; }, Rgba{1, 1, 1, 1});
  else if (n == "toggle/off" || n == "toggle/on") {
    const bool on = n == "toggle/on";
    const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.1f;
    c.paint([&](P p) { return box(c, p, 0.1f, r); }, [&](P p, float d) {
      if (-d < 0.06f) return on ? hex(0x1a7a2a) : hex(0x4a4660);
      return mix(on ? hex(0x2aa83a) : hex(0x8a86a0), on ? hex(0x6ae07a) : hex(0xb8b4c8), clamp01(p.y * 0.5f + 0.5f));
    });
    // The knob shares its centre with the round end of the track. With half sizes of 1.8 and 1, r
    // is 0.9 and the knob sits at 0.8 or -0.8, so its 0.85 r leaves an even margin.
    const P knob{on ? c.halfWidth() - r - 0.1f : -c.halfWidth() + r + 0.1f, 0};
    c.glow([&](P p) { return sdCircle(p - knob - P{0, -0.05f}, r * 0.85f); }, Rgba{0, 0, 0, 0.35f}, 0.12f);
    c.paint([&](P p) { return sdCircle(p - knob, r * 0.85f); }, [&](P p, float) { return mix(hex(0xe0e0ea), Rgba{1, 1, 1, 1}, clamp01((p.y - knob.y) / r + 0.5f)); });
  } else if (n == "choice/off" || n == "choice/on") {
    const bool on = n == "choice/on";
    c.fill([&](P p) { return box(c, p, 0.06f, 0.18f); }, on ? hex(0xfff6d0, 0.95f) : hex(0xffffff, 0.55f));
    // The frame's middle line runs 0.03 inside the card's edge. Chosen, it is 0.045 to either side
    // and passes the edge by 0.015; otherwise it is 0.02 and stays within.
    c.fill([&](P p) { return std::abs(box(c, p, 0.06f, 0.18f) + 0.03f) - (on ? 0.045f : 0.02f); }, on ? hex(0xffb020) : hex(0x8a80b0), px);
    if (on) {
      const P at{c.halfWidth() - 0.32f, c.halfHeight() - 0.32f};
      c.fill([&](P p) { return sdCircle(p - at, 0.2f); }, hex(0x2aa83a), px);
      c.fill([&](P p) { return std::min(sdSegment(p - at, {-0.1f, 0}, {-0.02f, -0.08f}), sdSegment(p - at, {-0.02f, -0.08f}, {0.11f, 0.09f})) - 0.035f; },
             Rgba{1, 1, 1, 1}, px);
    }
  } else if (n == "focus") {
    const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.06f;
    c.glow([&](P p) { return std::abs(box(c, p, 0.08f, r)) - 0.02f; }, hex(0xfff080, 0.7f), 0.07f);
    c.fill([&](P p) { return std::abs(box(c, p, 0.08f, r)) - 0.025f; }, hex(0xffe040), px);
  } else if (n == "cursor" || n == "cursorPicked") {
    // The keyboard's cell on the board: a white ring, gold and filled once a gem is picked.
    const bool picked = n == "cursorPicked";
    const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.06f;
    if (picked) c.fill([&](P p) { return box(c, p, 0.1f, r); }, hex(0xffe040, 0.22f), px);
    c.glow([&](P p) { return std::abs(box(c, p, 0.1f, r)) - 0.03f; }, picked ? hex(0xfff080, 0.8f) : hex(0xffffff, 0.6f), 0.08f);
    c.fill([&](P p) { return std::abs(box(c, p, 0.1f, r)) - (picked ? 0.05f : 0.035f); }, picked ? hex(0xffd020) : hex(0xffffff), px);
  } else if (n == "adCard") {
    // Only a band 0.1 wide along the edge casts the shadow: the second term of the max hollows out
    // the middle, which the card covers anyway.
    c.glow([&](P p) { const float d = box(c, p - P{0, -0.02f}, 0.06f, 0.12f); return std::max(d, -d - 0.1f); }, Rgba{0, 0, 0, 0.4f}, 0.06f);
    c.paint([&](P p) { return box(c, p, 0.04f, 0.12f); }, [&](P p, float d) {
      if (-d < 0.03f) return hex(0xc8b8f0);
      return mix(hex(0xe8e0fc), hex(0xfffcff), clamp01(p.y / c.halfHeight() * 0.5f + 0.5f));
    });
  } else if (n == "adCountdown") {
    c.fill([](P p) { return sdCircle(p, 0.84f); }, Rgba{0.1f, 0.06f, 0.2f, 0.55f}, px);
    c.fill([](P p) { return std::abs(sdCircle(p, 0.8f)) - 0.08f; }, hex(0xffd860), px);
  } else if (n == "adArt/classic" || n == "adArt/adventure") {
    const bool adventure = n == "adArt/adventure";
    c.fill([&](P p) { return box(c, p, 0.04f, 0.14f); }, adventure ? hex(0xc05a1a, 0.9f) : hex(0x1f56b8, 0.9f));
    for (int k = 0; k < 9; ++k) {
      const int row = k / 3, col = k % 3;
      P at{(float(col) - 1) * 0.52f, (float(row) - 1) * 0.52f};
      // Turns only the centres of the grid about the middle of the picture; the gems themselves
      // stay upright.
      if (adventure) at = rotate(at, 20);
      // Spreads the kinds so that no two neighbours in a row or column match: 0 4 1, then 6 3 0,
      // then 5 2 6.
      gem(c, (k * 4 + row) % 7, GemStyle::Faceted, 0.22f, at);
    }
    // Arrows of the fall: one down, or four ways.
    const std::vector<P> head = {{0, -0.12f}, {0.1f, 0.04f}, {-0.1f, 0.04f}};
    const int arrows = adventure ? 4 : 1;
    for (int k = 0; k < arrows; ++k) {
      const float ang = 90.f * float(k);
      // The first arrow lies below the middle and points down; the others are the same arrow
      // turned by 90, 180 and 270 degrees about the centre.
      const P at = rotate({0, -0.98f}, ang);
      // Instead of turning the shape, the point is turned back by the same angle into the arrow's
      // own frame, so one head and one shaft serve all directions. The arrow reaches 0.29 from its
      // origin, within the box of 0.35.
      c.fill([&](P p) { return std::min(sdPolygon(rotate(p - at, -ang), head), sdSegment(rotate(p - at, -ang), {0, 0.25f}, {0, 0}) - 0.04f); },
             Rgba{1, 1, 1, 0.95f}, px, Box::around(at, 0.35f));
    }
  } else if (n == "adArt/progress") {
    // A trophy with stars.
    auto cup = [](P p) { return std::min(std::max(sdCircle(p - P{0, 0.25f}, 0.55f), p.y - 0.62f), sdBox(p - P{0, -0.5f}, 0.34f, 0.08f, 0.03f)); };
    auto stem = [](P p) { return sdBox(p - P{0, -0.3f}, 0.07f, 0.2f); };
    // Joined into one shape before painting, so that the dark rim follows the outline of the whole
    // trophy and does not cross it where the stem enters the cup and the foot.
    auto all = [&](P p) { return std::min(cup(p), stem(p)); };
    c.glow(all, hex(0xfff0a0, 0.5f), 0.15f);
    c.paint(all, [](P p, float d) { return -d < 0.04f ? hex(0x9a5a00) : mix(hex(0xe09a00), hex(0xfff07a), clamp01(p.y * 0.6f + 0.5f)); });
    for (float sx : {-1.f, 1.f}) c.fill([sx](P p) { return std::abs(sdCircle(p - P{0.55f * sx, 0.35f}, 0.18f)) - 0.04f; }, hex(0xe09a00), px);
    for (int k = 0; k < 3; ++k) {
      const std::vector<P> s = starPolygon(5, 0.16f, 0.07f);
      // The middle star stands 0.06 higher than its neighbours, which gives the row a slight arch.
      const P at{(float(k) - 1) * 0.38f, 0.82f + (k == 1 ? 0.06f : 0.f)};
      c.fill([&](P p) { return sdPolygon(p - at, s); }, hex(0xffe060), px);
    }
  } else {
    // An unknown name: the canvas has not been drawn on here, and the caller learns that the
    // picture is not one of these.
    return false;
  }
  return true;
}

}  // namespace gf::art::parts
