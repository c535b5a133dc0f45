// Effect pictures: mostly white so that a sprite's tint colours them.
#include <cmath>
#include <string>

#include "art/ArtParts.h"
#include "art/Pictures.h"

namespace gf::art::parts {
namespace {

void beam(Canvas& c, bool horizontal) {
  const float hx = c.halfWidth(), hy = c.halfHeight();
  const float length = horizontal ? hx : hy, thick = horizontal ? hy : hx;
  for (int j = c.rowBegin(); j < c.rowEnd(); ++j)
    for (int i = 0; i < c.width(); ++i) {
      const P p = c.at(i, j);
      const float along = std::abs(horizontal ? p.x : p.y) / length;  // 0 centre .. 1 end
      const float across = std::abs(horizontal ? p.y : p.x) / thick;  // 0 axis .. 1 edge
      // Full strength up to 70% of the way out, then a fade that reaches zero at the end, so the
      // beam has no hard cut there.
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
  // Heights are fractions of hy, so the bolt spans the picture from top to bottom whatever its
  // proportions; the x values are fixed.
  const P pts[] = {{0.05f, hy}, {-0.35f, hy * 0.55f}, {0.25f, hy * 0.2f}, {-0.2f, -hy * 0.2f}, {0.3f, -hy * 0.6f}, {-0.05f, -hy}};
  auto bolt = [&](P p) {
    float d = 1e9f;
    // Six points make five segments, hence k < 5 with pts[k + 1]. The branch below starts at
    // pts[2], so moving that point moves both.
    for (int k = 0; k < 5; ++k) d = std::min(d, sdSegment(p, pts[k], pts[k + 1]));
    d = std::min(d, sdSegment(p, pts[2], {0.6f, -hy * 0.05f}));
    return d;
  };
  // Three passes from wide to narrow: blue glow, pale body, white core. The order matters, since
  // each later pass covers the middle of the one before.
  c.glow([&](P p) { return bolt(p) - 0.05f; }, Rgba{0.55f, 0.75f, 1, 0.8f}, 0.35f);
  c.fill([&](P p) { return bolt(p) - 0.06f; }, Rgba{0.85f, 0.93f, 1, 1});
  c.fill([&](P p) { return bolt(p) - 0.025f; }, Rgba{1, 1, 1, 1});
}

// The hue of an effect number: the gem colours, then 9 for a warm white.
Rgba effectHue(int colour) { return colour >= 0 && colour < kGemColours ? gemColour(colour) : hex(0xfff4d8); }

// A sweep: a hot core along the axis and a bright comet head at each end, which runs out
// with the beam as it grows.
void sweep(Canvas& c, bool horizontal) {
  const float hx = c.halfWidth(), hy = c.halfHeight();
  const float length = horizontal ? hx : hy, thick = horizontal ? hy : hx;
  // Measured in canvas units, not as a share of the length, so the heads keep their shape as the
  // beam gets longer. With hx 4 and hy 1 a horizontal head is min(0.9, 2) = 0.9 long; the second
  // limit stops the two heads from overlapping in a short picture.
  const float head = std::min(0.9f * thick, length * 0.5f);  // the heads' length, about a cell
  for (int j = c.rowBegin(); j < c.rowEnd(); ++j)
    for (int i = 0; i < c.width(); ++i) {
      const P p = c.at(i, j);
      const float along = std::abs(horizontal ? p.x : p.y);
      const float across = std::abs(horizontal ? p.y : p.x) / thick;  // 0 axis .. 1 edge
      const float toEnd = length - along;                              // 0 at the tip
      // Fades the last quarter of the head to nothing, so the fattest part does not end in a
      // straight cut.
      const float tip = clamp01(toEnd / (0.25f * head));
      const float nearHead = 1 - smoothstep(0.f, head, toEnd);
      const float width = 0.3f + 0.45f * nearHead;                     // the heads are fatter
      const float core = 1 - smoothstep(0.f, width * 0.45f, across);
      // The clamp is needed because of the square: past the width, 1 - across / width turns
      // negative and its square would brighten again.
      const float halo = std::pow(1 - clamp01(across / width), 2.f);
      const float a = clamp01((core + halo * (0.55f + 0.45f * nearHead)) * tip);
      if (a <= 0) continue;
      c.blend(i, j, mix(Rgba{0.55f, 0.85f, 1, 1}, Rgba{1, 1, 1, 1}, clamp01(core + nearHead * 0.5f)), a);
    }
}

}  // namespace

// Works out all the sines and cosines once, so that a distance query needs only one atan2 and a
// few products. Points must be positive: it divides the circle here and is the modulus in
// operator().
Star::Star(int points, float outer, float inner, float rotDeg) : n_(points) {
  constexpr float kPi = 3.14159265f;
  wedge_ = 2 * kPi / float(points), first_ = (90.f + rotDeg) * kPi / 180;
  for (int k = 0; k < points; ++k) {
    // The angle is negated because turn_ holds the rotation that brings spike k back onto the x
    // axis.
    const float back = -(first_ + float(k) * wedge_);
    turn_.push_back({std::cos(back), std::sin(back)});
  }
  half_ = {std::cos(wedge_ / 2), std::sin(wedge_ / 2)};
  // Mirroring in a line at angle h uses the cosine and sine of 2h. The mirror line is at half a
  // wedge, so the whole wedge appears here: 30 degrees for 12 points.
  mirror_ = {std::cos(wedge_), std::sin(wedge_)};
  // The tip lies on the x axis, and e_ runs from it to the valley at half a wedge. half_ and a_
  // must be set first.
  a_ = {outer, 0}, e_ = half_ * inner - a_;
}

// Returns a signed distance, negative inside. Take 12 points and rotDeg 7, so the first spike is
// at 97 degrees, and p at 0 degrees: t is -97, the floor of -97 / 30 is -4, and k becomes 8. Spike
// 8 is at 337, so p turns to 23 degrees, past the half wedge of 15, and is mirrored to 7.
float Star::operator()(P p) const {
  // Turned back by whole spikes into the first one, then mirrored into its near half.
  const float t = std::atan2(p.y, p.x) - first_;
  int k = int(std::floor(t / wedge_)) % n_;
  // atan2 less first_ is often negative and % keeps the sign, so k needs lifting into 0..n_-1
  // before it indexes turn_.
  if (k < 0) k += n_;
  const P r = turn_[std::size_t(k)];
  P q{p.x * r.x - p.y * r.y, p.x * r.y + p.y * r.x};
  // The cross product tells whether q is past the half-wedge line without another atan2.
  if (q.y * half_.x > q.x * half_.y) q = {q.x * mirror_.x + q.y * mirror_.y, q.x * mirror_.y - q.y * mirror_.x};
  const P w = q - a_;
  // The clamp holds the nearest point between tip and valley; without it, points beyond the tip
  // would be measured to the edge's endless line.
  const P near = w - e_ * clamp01(dot(w, e_) / dot(e_, e_));
  const float d = len(near);
  // The centre lies to the left of the edge from tip to valley, so a positive cross product means
  // inside.
  return e_.x * w.y - e_.y * w.x > 0 ? -d : d;
}

// Answers false for a name it does not know, with nothing drawn.
bool colouredEffect(Canvas& c, std::string_view name, int colour) {
  const float px = c.pixel();
  const Rgba hue = effectHue(colour);
  if (name == "flash") {
    // A soft disc of the colour with a white-hot centre.
    c.glow([](P p) { return sdCircle(p, 0.38f); }, withAlpha(hue, 1.0f), 0.6f);
    c.glow([](P p) { return sdCircle(p, 0.05f); }, Rgba{1, 1, 1, 1}, 0.42f);  // tinted, the core takes the colour's light
    return true;
  }
  if (name == "shard") {
    // A splinter of the gem: a kite, lit on one side.
    const std::vector<P> s = {{0, 0.95f}, {0.42f, 0.05f}, {0, -0.8f}, {-0.42f, 0.05f}};
    // The depth -d is tested first, so the dark rim, two pixels wide at any picture size, wins
    // over the light left and duller right halves.
    c.paint([&](P p) { return sdPolygon(p, s); },
            [&](P p, float d) { return -d < 2 * px ? darken(hue, 0.35f) : p.x < 0 ? lighten(hue, 0.55f) : lighten(hue, 0.1f); }, px);
    return true;
  }
  return false;
}

bool effect(Canvas& c, std::string_view name) {
  const float px = c.pixel();
  if (name == "flash" || name == "shard") return colouredEffect(c, name, kGemColours);  // white, for tinting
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
  } else if (name == "sweepH") {
    sweep(c, true);
  } else if (name == "sweepV") {
    sweep(c, false);
  } else if (name == "blast") {  // a bomb's blast ring: hot white inside, orange out
    // Taking abs of a circle's distance and subtracting w gives a ring of half-width w, here from
    // 0.63 to 0.73. The ring, bubble and convert pictures use the same trick.
    c.glow([](P p) { return std::abs(sdCircle(p, 0.68f)) - 0.05f; }, hex(0xff9a30, 0.85f), 0.26f);
    c.fill([](P p) { return std::abs(sdCircle(p, 0.68f)) - 0.045f; }, hex(0xfff2c0), px);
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
    // The box's corner radius equals its half-height, which makes a capsule; abs then hollows it
    // into a band reaching 0.14 to either side of the outline.
    c.fill([](P p) { return std::abs(sdBox(p, 0.55f, 0.32f, 0.32f)) - 0.14f; }, hex(0xc8d0dc), px);
  } else if (name == "shade") {
    c.glow([](P p) { return sdCircle(p, 0.35f); }, hex(0xd08aff, 0.9f), 0.55f);
    c.fill([](P p) { return sdCircle(p - P{-0.15f, 0.15f}, 0.12f); }, Rgba{1, 1, 1, 0.8f}, px);
  } else if (name == "coin") {
    c.paint([](P p) { return sdCircle(p, 0.8f); }, [](P p, float d) { return -d < 0.12f ? hex(0xc07a00) : mix(hex(0xf0a800), hex(0xfff08a), clamp01(p.y * 0.6f + 0.5f)); }, px);
  } else if (name == "bubble") {
    c.fill([](P p) { return std::abs(sdCircle(p, 0.78f)) - 0.06f; }, Rgba{1, 1, 1, 0.9f}, px);
    c.fill([](P p) { return sdCircle(p - P{-0.3f, 0.3f}, 0.14f); }, Rgba{1, 1, 1, 0.9f}, px);
  } else if (name == "bomb") {  // an explosion's flash
    const Star spikes(12, 0.95f, 0.45f, 7);
    c.glow(spikes, Rgba{1, 0.85f, 0.5f, 0.6f}, 0.15f);
    c.paint(spikes, [](P p, float) { return mix(Rgba{1, 1, 0.9f, 1}, Rgba{1, 0.6f, 0.2f, 0.8f}, clamp01(len(p) / 0.9f)); }, px);
    c.glow([](P p) { return sdCircle(p, 0.2f); }, Rgba{1, 1, 1, 1}, 0.3f);
  } else if (name == "convert") {  // a piece turning special: a ring of sparkles
    c.glow([](P p) { return std::abs(sdCircle(p, 0.62f)) - 0.03f; }, Rgba{1, 0.95f, 0.7f, 0.8f}, 0.14f);
    for (int k = 0; k < 6; ++k) {
      const P at = rotate({0, 0.62f}, 60.f * float(k));
      const std::vector<P> s = starPolygon(4, 0.22f, 0.05f);
      // The box limits the work to the star's surroundings and must be larger than the shape: 0.25
      // against a star of 0.22 leaves room for the soft edge.
      c.fill([&](P p) { return sdPolygon(p - at, s); }, Rgba{1, 1, 1, 1}, px, Box::around(at, 0.25f));
    }
  } else if (name == "treasure") {  // gold sparkles round a collected treasure
    c.glow([](P p) { return sdCircle(p, 0.3f); }, hex(0xffe070, 0.7f), 0.5f);
    for (int k = 0; k < 8; ++k) {
      // Odd k gives the small dots on the inner circle, even k the larger ones outside, so the two
      // alternate every 45 degrees.
      const P at = rotate({0, k % 2 ? 0.5f : 0.75f}, 45.f * float(k));
      c.fill([&](P p) { return sdCircle(p - at, k % 2 ? 0.07f : 0.1f); }, hex(0xfff0a0), px, Box::around(at, 0.14f));
    }
  } else if (name == "rockhit" || name == "icehit" || name == "lockhit") {  // fragments flying apart
    const Rgba tone = name == "rockhit" ? hex(0x9a8a74) : name == "icehit" ? hex(0xbfe8ff, 0.95f) : hex(0xc8d0dc);
    c.glow([](P p) { return sdCircle(p, 0.2f); }, withAlpha(lighten(tone, 0.5f), 0.5f), 0.4f);
    for (int k = 0; k < 7; ++k) {
      // k % 3 puts the bits at radius 0.35, 0.5 or 0.65, and seven steps of 51 degrees make almost
      // a full turn, so they look scattered yet come out the same each time.
      const P at = rotate({0, 0.35f + 0.3f * float(k % 3) / 2}, 51.f * float(k) + 10);
      const std::vector<P> bit = regularPolygon(name == "icehit" ? 3 : 5, 0.12f + 0.04f * float(k % 2), 37.f * float(k));
      // Shaded by height above the bit's own centre, not the picture's, so each fragment runs from
      // dark to light by itself.
      c.paint([&](P p) { return sdPolygon(p - at, bit); }, [&](P p, float) { return mix(darken(tone, 0.3f), lighten(tone, 0.3f), clamp01((p.y - at.y) * 4 + 0.5f)); }, px,
              Box::around(at, 0.2f));
    }
  } else if (name == "shadehit") {  // a violet splash
    c.glow([](P p) { return sdCircle(p, 0.3f); }, hex(0xc070ff, 0.7f), 0.45f);
    for (int k = 0; k < 6; ++k) {
      const P at = rotate({0, 0.6f}, 60.f * float(k) + 30);
      c.fill([&](P p) { return sdCircle(p - at, 0.09f); }, hex(0xe0b0ff), px, Box::around(at, 0.12f));
    }
  } else if (name == "nomoremoves") {  // a ribbon with the words
    const float hx = c.halfWidth(), hy = c.halfHeight();
    // The 0.1 left free at each side is the room the glow below reaches into.
    auto ribbon = [&](P p) { return sdBox(p, hx - 0.1f, hy * 0.62f, 0.12f); };
    c.glow(ribbon, Rgba{0, 0, 0, 0.4f}, 0.1f);
    c.paint(ribbon, [&](P p, float d) { return -d < 0.05f ? hex(0xffd860) : mix(hex(0x9a2a8a), hex(0xe04ab0), clamp01(p.y / hy * 0.6f + 0.5f)); });
    // The smaller of two limits, height and width; 13 is the number of characters in the text,
    // spaces included, and must change with it. With hx 2 and hy 1 the width decides: 3.5 / 13,
    // about 0.27, against 0.42.
    const float s = std::min(hy * 0.42f, (2 * hx - 0.5f) / 13.f);
    lettering(c, "NO MORE MOVES", {0, 0}, s, 1.0f, 0.12f * s, Rgba{1, 1, 1, 1}, hex(0xffe8f8), hex(0x4a0a40));
  } else {
    // Reached before any drawing, so an unknown name leaves the canvas as it was.
    return false;
  }
  return true;
}

}  // namespace gf::art::parts
