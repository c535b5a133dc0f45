// Window parts: the backdrop, window panels, buttons, stars, bars and icons. Icons are white
// on transparent so that buttons can tint them.
#include <cmath>
#include <string>

#include "art/ArtParts.h"

namespace gf::art::parts {
namespace {

// A repeatable number between 0 and 1: the sine is scaled up so far that its fraction looks
// random. Subtracting the floor keeps negative values in range too. Nothing is stored, so a
// picture drawn band by band gets its dots in the same places in each band.
float hash(float x, float y) {
  float h = std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

// The factor tables cover the whole picture, while the pixel loop visits only the canvas's own
// rows. Row numbers count through the whole picture, so ly is indexed by j without an offset.
void background(Canvas& c) {
  const float hx = c.halfWidth(), hy = c.halfHeight();
  // The light from the top centre is separable: one factor per column, one per row.
  std::vector<float> lx(std::size_t(c.width())), ly(std::size_t(c.height()));
  for (int i = 0; i < c.width(); ++i) {
    const float x = c.at(i, 0).x;
    // The factor is 1 on the centre line and exp(-2), about 0.14, at the left and right edges.
    lx[std::size_t(i)] = std::exp(-x * x / (hx * hx) * 2);
  }
  for (int j = 0; j < c.height(); ++j) {
    const float y = c.at(0, j).y;
    // Full at the top edge, exp(-3) or about 0.05 halfway down.
    ly[std::size_t(j)] = std::exp(-(y - hy) * (y - hy) / (hy * hy) * 3);
  }
  const Rgba bottom = hex(0x1a0f3c), top = hex(0x3b2d8c), light = hex(0x7a6ae0);
  for (int j = c.rowBegin(); j < c.rowEnd(); ++j) {
    const float y = c.at(0, j).y;
    const float t = clamp01(y / hy * 0.5f + 0.5f);
    const Rgba row = mix(bottom, top, t);
    for (int i = 0; i < c.width(); ++i) {
      const float x = c.at(i, j).x;
      Rgba col = mix(row, light, 0.5f * lx[std::size_t(i)] * ly[std::size_t(j)]);
      // Soft diagonal rays.
      const float ray = std::abs(std::fmod(x * 0.8f + y * 0.6f + 40.f, 1.6f) - 0.8f);
      // ray is the distance to the nearest ray's centre line. (0.8, 0.6) has length 1, so the
      // lines stand 1.6 units apart and light reaches 0.3 to either side. The added 40 keeps the
      // sum positive: fmod takes the sign of its argument, so the pattern would break where the
      // sum turned negative. Multiplying by t lets the rays die out toward the bottom.
      if (ray < 0.3f) col = lighten(col, 0.035f * (1 - smoothstep(0.f, 0.3f, ray)) * t);
      c.blend(i, j, col, 1);
    }
  }
  // Bokeh dots.
  for (int k = 0; k < 26; ++k) {
    // The second argument of hash picks an independent number for dot k: 1 and 2 place it, 3 sizes
    // it and 4 sets its opacity.
    const P at{(hash(float(k), 1) * 2 - 1) * hx, (hash(float(k), 2) * 2 - 1) * hy};
    const float r = 0.04f + 0.12f * hash(float(k), 3);
    c.glow([at, r](P p) { return sdCircle(p - at, r); }, Rgba{0.75f, 0.7f, 1, 0.05f + 0.07f * hash(float(k), 4)}, r * 1.5f,
           Box::around(at, r * 2.6f));
  }
}

// A rounded box filling the canvas less `inset`, in unit space.
float box(const Canvas& c, P p, float inset, float radius) {
  return sdBox(p, c.halfWidth() - inset, c.halfHeight() - inset, radius);
}

// The frame round the board: deep violet inside a gold rim.
void boardFrame(Canvas& c) {
  const float r = 0.14f;
  // The shadow only shows round the edge: a band, so the covered middle is skipped.
  c.glow([&](P p) { const float d = box(c, p - P{0, -0.03f}, 0.08f, r); return std::max(d, -d - 0.12f); }, Rgba{0, 0, 0, 0.45f}, 0.08f);
  // The colour goes by depth below the edge: a dark line to 0.025, gold to 0.07, a violet line to
  // 0.085, then the face. The tests run from the edge inward, so each one relies on those before
  // it.
  c.paint([&](P p) { return box(c, p, 0.06f, r); }, [&](P p, float d) {
    const float inner = -d;
    if (inner < 0.025f) return hex(0x3a1c6a);
    if (inner < 0.07f) return mix(hex(0xffe27a), hex(0xe0a020), clamp01(0.5f - p.y / c.halfHeight() * 0.5f));
    if (inner < 0.085f) return hex(0x5a2a8a);
    return mix(hex(0x4a2c96), hex(0x6e4ad0), clamp01(p.y / c.halfHeight() * 0.5f + 0.5f));
  });
}

// The radius is the shorter half size less the same inset that box takes off, so the short ends
// come out fully round.
void button(Canvas& c, Rgba base) {
  const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.06f;
  auto shape = [&](P p) { return box(c, p, 0.06f, r); };
  // The same shape, 0.08 lower and darker, is drawn first. The face then covers all of it but a
  // strip along the bottom, which reads as the button's thickness.
  c.fill([&](P p) { return shape(p - P{0, -0.08f}); }, darken(base, 0.55f));
  c.paint(shape, [&](P p, float d) {
    const float inner = -d;
    if (inner < 0.05f) return darken(base, 0.45f);
    const float t = clamp01(p.y / c.halfHeight() * 0.5f + 0.5f);
    Rgba col = mix(darken(base, 0.12f), lighten(base, 0.2f), t);
    // The gloss starts at a hard line a little above the middle and keeps 0.1 away from the edge,
    // so it never touches the rim.
    if (p.y > c.halfHeight() * 0.15f && inner > 0.1f) col = lighten(col, 0.18f);
    return col;
  });
}

void star(Canvas& c, bool lit) {
  const std::vector<P> s = starPolygon(5, 0.92f, 0.44f);
  // Taking 0.04 off the distance grows the star by that much and rounds its points.
  auto sdf = [&](P p) { return sdPolygon(p, s) - 0.04f; };
  if (lit) c.glow(sdf, hex(0xfff0a0, 0.6f), 0.12f);
  dropShadow(c, sdf, 0.35f);
  c.paint(sdf, [&](P p, float d) {
    const float inner = -d;
    if (lit) {
      if (inner < 0.06f) return hex(0xb86a00);
      return mix(hex(0xffa800), hex(0xfff080), clamp01(p.y * 0.6f + 0.5f));
    }
    if (inner < 0.06f) return hex(0x2a1a4a);
    return mix(hex(0x3e2e6a), hex(0x5a4a8a), clamp01(p.y * 0.6f + 0.5f));
  });
  if (lit) c.fill([](P p) { return std::max(sdCircle(p - P{-0.2f, 0.22f}, 0.16f), -1.f); }, Rgba{1, 1, 1, 0.55f});
}

void bar(Canvas& c, bool filled) {
  const float r = std::min(c.halfWidth(), c.halfHeight()) - 0.05f;
  if (!filled) {
    c.paint([&](P p) { return box(c, p, 0.04f, r); }, [&](P, float d) { return -d < 0.06f ? hex(0x120a2a) : hex(0x2a1c56); });
    return;
  }
  c.paint([&](P p) { return box(c, p, 0.12f, r - 0.08f); }, [&](P p, float) {
    Rgba col = mix(hex(0x2aa84a), hex(0x8af06a), clamp01(p.y / c.halfHeight() * 0.5f + 0.5f));
    if (p.y > c.halfHeight() * 0.2f) col = lighten(col, 0.2f);
    return col;
  });
}

// Shapes are combined through their distances, negative inside: min joins two, max keeps what they
// share, max with a negated distance cuts one out, and abs(d) - w turns an outline into a stroke
// 2w wide.
bool icon(Canvas& c, std::string_view n) {
  const Rgba w{1, 1, 1, 1};
  const float px = c.pixel();
  auto fill = [&](auto&& f) { c.fill(f, w, px * 0.5f); };
  if (n == "pause") {
    fill([](P p) { return std::min(sdBox(p - P{-0.25f, 0}, 0.13f, 0.55f, 0.06f), sdBox(p - P{0.25f, 0}, 0.13f, 0.55f, 0.06f)); });
  } else if (n == "play" || n == "next") {
    const std::vector<P> t = {{-0.38f, 0.55f}, {0.55f, 0}, {-0.38f, -0.55f}};
    fill([&](P p) { return sdPolygon(p, t) - 0.05f; });
    if (n == "next") fill([](P p) { return sdBox(p - P{0.62f, 0}, 0.08f, 0.5f, 0.04f); });
  } else if (n == "sound" || n == "soundOff") {
    const std::vector<P> spk = {{-0.6f, 0.2f}, {-0.3f, 0.2f}, {0.05f, 0.55f}, {0.05f, -0.55f}, {-0.3f, -0.2f}, {-0.6f, -0.2f}};
    fill([&](P p) { return sdPolygon(p, spk) - 0.03f; });
    if (n == "sound") {
      // Two arcs of sound, cut to a wedge in front of the speaker.
      const std::vector<P> wedge = {{0.05f, 0}, {1.2f, 1.1f}, {1.2f, -1.1f}};
      // Each arc is a ring 0.1 wide round the speaker's front, kept only where it lies inside the
      // wedge.
      for (float r : {0.35f, 0.6f})
        fill([&, r](P p) { return std::max(std::abs(sdCircle(p - P{0.05f, 0}, r)) - 0.05f, sdPolygon(p, wedge)); });
    } else {
      fill([](P p) { return std::min(sdSegment(p, {0.25f, 0.25f}, {0.7f, -0.25f}), sdSegment(p, {0.25f, -0.25f}, {0.7f, 0.25f})) - 0.07f; });
    }
  } else if (n == "music" || n == "musicOff") {
    // The right note is the left one moved by 0.7 across and 0.12 up, and the beam climbs by the
    // same 0.12, so heads, stems and beam must be moved together.
    fill([](P p) {
      float d = std::min(sdCircle(p - P{-0.35f, -0.4f}, 0.2f), sdCircle(p - P{0.35f, -0.28f}, 0.2f));
      d = std::min(d, sdBox(p - P{-0.2f, 0.05f}, 0.05f, 0.45f));
      d = std::min(d, sdBox(p - P{0.5f, 0.17f}, 0.05f, 0.45f));
      d = std::min(d, sdSegment(p, {-0.2f, 0.48f}, {0.5f, 0.6f}) - 0.09f);
      return d;
    });
    // The stroke goes on after the note to lie over it, and bypasses the white helper because it
    // is red.
    if (n == "musicOff") c.fill([](P p) { return sdSegment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}) - 0.08f; }, hex(0xff4a4a), px * 0.5f);
  } else if (n == "home") {
    const std::vector<P> roof = {{-0.7f, 0.05f}, {0, 0.7f}, {0.7f, 0.05f}};
    fill([&](P p) {
      float d = sdPolygon(p, roof) - 0.04f;
      d = std::min(d, sdBox(p - P{0, -0.3f}, 0.45f, 0.38f, 0.04f));
      // The door is cut last, from roof and walls joined. It reaches down to -0.69, just past the
      // walls' bottom at -0.68, so no sill is left.
      return std::max(d, -sdBox(p - P{0, -0.45f}, 0.14f, 0.24f, 0.04f));
    });
  } else if (n == "restart") {
    // The wedge opens the ring between 0.35 and 1.45 radians, about 20 to 83 degrees. Its corners
    // lie 2 units out so that its straight far side stays clear of the ring, whose outer radius is
    // 0.6.
    const std::vector<P> wedge = {{0, 0}, {2 * std::cos(0.35f), 2 * std::sin(0.35f)}, {2 * std::cos(1.45f), 2 * std::sin(1.45f)}};
    fill([&](P p) { return std::max(std::abs(sdCircle(p, 0.5f)) - 0.1f, -sdPolygon(p, wedge)); });
    const std::vector<P> head = {{0.22f, 0.8f}, {0.16f, 0.22f}, {0.62f, 0.5f}};
    // The head sits on the gap's upper end and points clockwise into it.
    fill([&](P p) { return sdPolygon(p - P{-0.14f, -0.02f}, head) - 0.03f; });
  } else if (n == "settings") {
    fill([](P p) {
      const float a = std::atan2(p.y, p.x);
      // cos(a * 8) peaks eight times a turn, giving eight teeth; above 0.2 the radius steps from
      // 0.58 to 0.7.
      const float teeth = 0.58f + 0.12f * (std::cos(a * 8) > 0.2f ? 1.f : 0.f);
      return std::max(len(p) - teeth, -(len(p) - 0.22f));
    });
  } else if (n == "close") {
    fill([](P p) { return std::min(sdSegment(p, {-0.45f, -0.45f}, {0.45f, 0.45f}), sdSegment(p, {-0.45f, 0.45f}, {0.45f, -0.45f})) - 0.12f; });
  } else if (n == "arrow") {  // points down, toward the floor the treasures go to
    const std::vector<P> head = {{-0.5f, -0.05f}, {0.5f, -0.05f}, {0, -0.62f}};
    fill([&](P p) { return std::min(sdBox(p - P{0, 0.2f}, 0.14f, 0.38f, 0.05f), sdPolygon(p, head) - 0.04f); });
  } else if (n == "back") {
    fill([](P p) { return std::min(sdSegment(p, {0.35f, 0.5f}, {-0.35f, 0}), sdSegment(p, {-0.35f, 0}, {0.35f, -0.5f})) - 0.11f; });
  } else if (n == "lock") {
    // The shackle is a ring cut off below 0.15, which is where the body's top edge lies (-0.2 +
    // 0.35).
    fill([](P p) { return std::min(sdBox(p - P{0, -0.2f}, 0.45f, 0.35f, 0.08f), std::max(std::abs(sdCircle(p - P{0, 0.2f}, 0.28f)) - 0.08f, -(p.y - 0.15f))); });
  } else if (n == "clock") {
    fill([](P p) { return std::abs(sdCircle(p, 0.6f)) - 0.08f; });
    fill([](P p) { return std::min(sdSegment(p, {0, 0}, {0, 0.38f}), sdSegment(p, {0, 0}, {0.28f, -0.12f})) - 0.06f; });
  } else if (n == "moves") {
    fill([](P p) { return std::min(sdSegment(p, {-0.5f, 0}, {0.5f, 0}), sdSegment(p, {0, -0.5f}, {0, 0.5f})) - 0.07f; });
    // s = -1 mirrors the heads to the left and bottom, which also reverses the order of their
    // corners.
    for (float s : {1.f, -1.f}) {
      const std::vector<P> h = {{0.7f * s, 0}, {0.42f * s, 0.22f}, {0.42f * s, -0.22f}};
      const std::vector<P> v = {{0, 0.7f * s}, {0.22f, 0.42f * s}, {-0.22f, 0.42f * s}};
      fill([&](P p) { return std::min(sdPolygon(p, h), sdPolygon(p, v)); });
    }
  } else if (n == "target") {
    for (float r : {0.65f, 0.38f}) fill([r](P p) { return std::abs(sdCircle(p, r)) - 0.07f; });
    fill([](P p) { return sdCircle(p, 0.12f); });
  } else if (n == "plus") {
    fill([](P p) { return std::min(sdBox(p, 0.55f, 0.12f, 0.05f), sdBox(p, 0.12f, 0.55f, 0.05f)); });
  } else {
    // Reached before anything is drawn, so an unknown icon leaves the canvas as it was.
    return false;
  }
  return true;
}

}  // namespace

// windowParts is asked first, so a name it takes, even one under "icon/", never reaches the tests
// below. The result tells the caller whether the name was known.
bool interface(Canvas& c, std::string_view name) {
  if (windowParts(c, name)) return true;
  if (name.starts_with("icon/")) return icon(c, name.substr(5));
  // Names are compared whole: "background/menu" or "button/green" does not match here and ends in
  // false unless windowParts took it.
  if (name == "background") background(c);
  else if (name == "panel" || name == "window") windowPanel(c);
  else if (name == "boardFrame") boardFrame(c);
  else if (name == "button" || name == "buttonGreen") button(c, hex(0x3cc84a));
  else if (name == "buttonBlue") button(c, hex(0x3a8af0));
  else if (name == "buttonRed") button(c, hex(0xf04a5a));
  else if (name == "buttonOrange") button(c, hex(0xffa020));
  else if (name == "buttonPurple") button(c, hex(0x9a5ae8));
  else if (name == "star") star(c, true);
  else if (name == "starEmpty") star(c, false);
  else if (name == "bar") bar(c, false);
  else if (name == "barFill") bar(c, true);
  else if (name == "circle") c.fill([](P p) { return sdCircle(p, 0.95f); }, Rgba{1, 1, 1, 1}, c.pixel());
  else if (name == "white") c.fill([](P) { return -1.f; }, Rgba{1, 1, 1, 1});
  else if (name == "shade") c.fill([](P) { return -1.f; }, Rgba{0.04f, 0.02f, 0.1f, 0.6f});
  else return false;
  return true;
}

}  // namespace gf::art::parts
