// The software path's compositor: its blends against the arithmetic they stand for, its
// clipping and placing, and a whole scene drawn by it against the same scene drawn through
// SDL's textures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/Engine.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SoftBlit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace gf {
namespace {

using soft::Blend;
using soft::Picture;
using soft::Rect;
using soft::Target;
using soft::Tint;

int channel(std::uint32_t v, int k) { return int((v >> (8 * k)) & 255); }  // 0 blue, 1 green, 2 red, 3 alpha

// What a straight-alpha pixel `src` (0xAARRGGBB) tinted by `t` does to `dst`, in floating point.
std::uint32_t reference(std::uint32_t dst, std::uint32_t src, Tint t, Blend b) {
  const double mods[4] = {t.b / 255.0, t.g / 255.0, t.r / 255.0, 1};
  const double a = channel(src, 3) / 255.0 * t.a / 255.0;
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const double s = k == 3 ? 1.0 : channel(src, k) / 255.0 * mods[k];
    const double d = channel(dst, k) / 255.0;
    double v = 0;
    switch (b) {
      case Blend::Over: v = s * a + d * (1 - a); break;
      case Blend::Add: v = k == 3 ? d : std::min(1.0, d + s * a); break;
      case Blend::Copy: v = k == 3 ? 1.0 : s; break;
    }
    out |= std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << (8 * k);
  }
  return out;
}

TEST(SoftBlit, BlendsMatchTheirArithmeticWithinOneStep) {
  struct Case {
    std::uint32_t dst, src;
    Tint tint;
    Blend blend;
  };
  const Case cases[] = {
      {0xFF204060u, 0xFFFF0000u, {}, Blend::Over},              // opaque over
      {0xFF204060u, 0x00FF0000u, {}, Blend::Over},              // clear over
      {0xFF204060u, 0x80FFFFFFu, {}, Blend::Over},              // half white over
      {0x80204060u, 0x40123456u, {}, Blend::Over},              // translucent over translucent
      {0xFF204060u, 0xC0FF8000u, {255, 128, 64, 255}, Blend::Over},  // tinted colour
      {0xFF204060u, 0xFFFFFFFFu, {255, 255, 255, 77}, Blend::Over},  // faded
      {0xFF204060u, 0xFF406080u, {}, Blend::Add},               // light added
      {0xFFF0F0F0u, 0xFF406080u, {}, Blend::Add},               // added past white stays white
      {0xFF204060u, 0x80FFFFFFu, {100, 200, 50, 128}, Blend::Add},
      {0xFF204060u, 0xFF998877u, {}, Blend::Copy},
      {0xFF204060u, 0xFF998877u, {128, 128, 128, 255}, Blend::Copy},
  };
  for (const Case& c : cases) {
    // Seven pixels: the four-at-a-time path and the one-at-a-time rest both run.
    const std::uint8_t rgba[4] = {std::uint8_t(channel(c.src, 2)), std::uint8_t(channel(c.src, 1)), std::uint8_t(channel(c.src, 0)),
                                  std::uint8_t(channel(c.src, 3))};
    std::vector<std::uint8_t> row;
    for (int i = 0; i < 7; ++i) row.insert(row.end(), rgba, rgba + 4);
    const Picture p = soft::fromRgba(row.data(), 7, 1);
    std::vector<std::uint32_t> px(7, c.dst);
    soft::copy({px.data(), 7, 1, 7}, {0, 0, 7, 1}, p, {0, 0, 7, 1}, 0, 0, c.tint, c.blend);
    const std::uint32_t want = reference(c.dst, c.src, c.tint, c.blend);
    for (int i = 0; i < 7; ++i)
      for (int k = 0; k < 4; ++k)
        EXPECT_LE(std::abs(channel(px[std::size_t(i)], k) - channel(want, k)), 2)
            << std::hex << "dst " << c.dst << " src " << c.src << " pixel " << i << " channel " << k << ": " << px[std::size_t(i)] << " want " << want;
  }
}

TEST(SoftBlit, EightPixelsAtATimeGiveTheSamePixelsAsFourOrOne) {
  // Rows long enough for both (37: four of eight and a tail), every blend, plain and tinted,
  // over opaque, clear and translucent pixels alike.
  Picture p;
  p.w = 37, p.h = 1;
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<std::uint32_t> under(37);
  for (int i = 0; i < 37; ++i) {
    const std::uint32_t a = i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : next() >> 24;
    auto ch = [&] { return (next() >> 24) * a / 255; };  // premultiplied
    p.px.push_back(a << 24 | ch() << 16 | ch() << 8 | ch());
    under[std::size_t(i)] = next();
  }
  for (const Blend b : {Blend::Over, Blend::Add, Blend::Copy})
    for (const Tint t : {Tint{}, Tint{200, 120, 40, 170}}) {
      std::vector<std::uint32_t> four = under, eight = under;
      const bool was = soft::useWideRows(false);
      soft::copy({four.data(), 37, 1, 37}, {0, 0, 37, 1}, p, {0, 0, 37, 1}, 0, 0, t, b);
      soft::useWideRows(true);
      soft::copy({eight.data(), 37, 1, 37}, {0, 0, 37, 1}, p, {0, 0, 37, 1}, 0, 0, t, b);
      soft::useWideRows(was);
      EXPECT_EQ(four, eight) << "blend " << int(b) << ", tinted " << !t.white();
    }
  // Scaled (sampled eight at a time where the columns allow): larger, smaller, mirrored, clipped.
  Picture q;
  q.w = 23, q.h = 17;
  for (int i = 0; i < 23 * 17; ++i) {
    const std::uint32_t a = i % 9 == 0 ? 0 : i % 4 == 0 ? 255 : next() >> 24;
    auto ch = [&] { return (next() >> 24) * a / 255; };
    q.px.push_back(a << 24 | ch() << 16 | ch() << 8 | ch());
  }
  struct Case {
    float x, y, w, h;
    bool flip;
    Rect clip;
  };
  for (const Case k : {Case{3.3f, 2.6f, 61.7f, 40.2f, false, {0, 0, 80, 60}}, Case{10.5f, 5.25f, 13.f, 9.5f, false, {0, 0, 80, 60}},
                       Case{1.f, 1.f, 70.f, 50.f, true, {0, 0, 80, 60}}, Case{-8.f, 4.f, 90.f, 45.f, false, {5, 7, 40, 30}}}) {
    std::vector<std::uint32_t> four(80 * 60, 0xFF224466u), eight = four;
    soft::Placement at;
    at.x = k.x, at.y = k.y, at.w = k.w, at.h = k.h, at.pivotX = k.w / 2, at.pivotY = k.h / 2, at.flipX = k.flip;
    const bool was = soft::useWideRows(false);
    soft::draw({four.data(), 80, 60, 80}, k.clip, q, {0, 0, 23, 17}, at, {230, 200, 90, 210}, Blend::Over);
    soft::useWideRows(true);
    soft::draw({eight.data(), 80, 60, 80}, k.clip, q, {0, 0, 23, 17}, at, {230, 200, 90, 210}, Blend::Over);
    soft::useWideRows(was);
    EXPECT_EQ(four, eight) << k.w << " x " << k.h << (k.flip ? ", mirrored" : "");
  }
}

TEST(SoftBlit, CopiesStayInsideTheClipAndTheTarget) {
  std::vector<std::uint32_t> px(10 * 10, 0xFF000000u);
  const Target t{px.data(), 10, 10, 10};
  Picture p;
  p.w = p.h = 6;
  p.px.assign(36, 0xFFFFFFFFu);
  soft::copy(t, {2, 2, 4, 4}, p, {0, 0, 6, 6}, 0, 0, {}, Blend::Over);  // clipped to [2, 6)
  soft::copy(t, {0, 0, 10, 10}, p, {0, 0, 6, 6}, 7, 7, {}, Blend::Over);  // runs off the corner
  soft::copy(t, {0, 0, 10, 10}, p, {0, 0, 6, 6}, -5, 8, {}, Blend::Over);  // off the left edge
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool in = (x >= 2 && x < 6 && y >= 2 && y < 6) || (x >= 7 && y >= 7) || (x < 1 && y >= 8);
      EXPECT_EQ(px[std::size_t(y * 10 + x)] == 0xFFFFFFFFu, in) << x << "," << y;
    }
}

TEST(SoftBlit, PlacedAtItsOwnSizeItIsTheCopyAndScaledItKeepsItsShape) {
  Picture p;
  p.w = p.h = 8;
  for (int i = 0; i < 64; ++i) p.px.push_back(i % 3 ? 0xFF3366CCu : 0x80402010u);
  std::vector<std::uint32_t> a(20 * 20, 0xFF101010u), b = a;
  soft::copy({a.data(), 20, 20, 20}, {0, 0, 20, 20}, p, {0, 0, 8, 8}, 5, 6, {}, Blend::Over);
  soft::Placement at;
  at.x = 5, at.y = 6, at.w = 8, at.h = 8, at.pivotX = 4, at.pivotY = 4;
  soft::draw({b.data(), 20, 20, 20}, {0, 0, 20, 20}, p, {0, 0, 8, 8}, at, {}, Blend::Over);
  EXPECT_EQ(a, b);
  // Twice the size: the drawn square is 16 x 16, mirrored left to right it still covers it.
  std::vector<std::uint32_t> c(20 * 20, 0);
  at = {};
  at.x = 2, at.y = 2, at.w = 16, at.h = 16, at.pivotX = 8, at.pivotY = 8, at.flipX = true;
  soft::draw({c.data(), 20, 20, 20}, {0, 0, 20, 20}, p, {0, 0, 8, 8}, at, {}, Blend::Over);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 3 && x < 17 && y >= 3 && y < 17, outside = x < 1 || x >= 19 || y < 1 || y >= 19;
      if (inside) {
        EXPECT_NE(c[std::size_t(y * 20 + x)] >> 24, 0u) << x << "," << y;
      }
      if (outside) {
        EXPECT_EQ(c[std::size_t(y * 20 + x)], 0u) << x << "," << y;
      }
    }
  // A quarter turn of a 16 x 4 bar about its middle stands it 4 x 16.
  Picture bar;
  bar.w = 16, bar.h = 4;
  bar.px.assign(64, 0xFFFFFFFFu);
  std::vector<std::uint32_t> d(20 * 20, 0);
  at = {};
  at.x = 2, at.y = 8, at.w = 16, at.h = 4, at.pivotX = 8, at.pivotY = 2, at.angleDeg = 90;
  soft::draw({d.data(), 20, 20, 20}, {0, 0, 20, 20}, bar, {0, 0, 16, 4}, at, {}, Blend::Over);
  EXPECT_EQ(d[std::size_t(3 * 20 + 10)] >> 24, 255u);   // high up in the middle
  EXPECT_EQ(d[std::size_t(10 * 20 + 3)], 0u);           // where the unturned bar's end was
}

TEST(SoftBlit, StretchingHoldsItsBorderAndAtItsOwnSizeIsTheCopy) {
  // A 4 x 4 picture: red on the left half, blue on the right, a translucent bottom row.
  Picture p;
  p.w = p.h = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) p.px.push_back(y == 3 ? 0x80400000u : x < 2 ? 0xFFFF0000u : 0xFF0000FFu);
  const Rect all{0, 0, 4, 4};
  struct Case {
    const char* what;
    Rect dst;
    soft::Map map;
  };
  const Case cases[] = {
      {"own size", {3, 2, 4, 4}, soft::Map::between(all, {3, 2, 4, 4})},
      {"three times as large", {1, 1, 12, 12}, soft::Map::between(all, {1, 1, 12, 12})},
      {"half as wide, twice as tall", {5, 0, 2, 8}, soft::Map::between(all, {5, 0, 2, 8})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<std::uint32_t> px(14 * 14, 0xFF000000u);
    const Target t{px.data(), 14, 14, 14};
    soft::stretch(t, {0, 0, 14, 14}, p, all, k.dst, k.map, {}, Blend::Over);
    auto at = [&](int x, int y) { return px[std::size_t(y * 14 + x)]; };
    const Rect& d = k.dst;
    // The corners keep the picture's own corners: nothing fades at the edges.
    EXPECT_EQ(at(d.x, d.y), 0xFFFF0000u);
    EXPECT_EQ(at(d.x + d.w - 1, d.y), 0xFF0000FFu);
    EXPECT_EQ(at(d.x, d.y + d.h - 1), 0xFF400000u);  // the translucent row over black
    // Nothing outside the rectangle is touched.
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x)
        if (x < d.x || y < d.y || x >= d.x + d.w || y >= d.y + d.h) {
          EXPECT_EQ(at(x, y), 0xFF000000u) << x << "," << y;
        }
  }
  // At its own size, anywhere, it is the copy.
  std::vector<std::uint32_t> a(10 * 10, 0xFF101010u), b = a;
  soft::copy({a.data(), 10, 10, 10}, {0, 0, 10, 10}, p, all, 5, 3, {200, 100, 50, 180}, Blend::Over);
  soft::stretch({b.data(), 10, 10, 10}, {0, 0, 10, 10}, p, all, {5, 3, 4, 4}, soft::Map::between(all, {5, 3, 4, 4}), {200, 100, 50, 180}, Blend::Over);
  EXPECT_EQ(a, b);
  // One pixel wide: a colour a row, the rows between mixed.
  Picture column;
  column.w = 1, column.h = 2;
  column.px = {0xFFFF0000u, 0xFF0000FFu};
  std::vector<std::uint32_t> c(6 * 8, 0);
  soft::stretch({c.data(), 6, 8, 6}, {0, 0, 6, 8}, column, {0, 0, 1, 2}, {0, 0, 6, 8}, soft::Map::between({0, 0, 1, 2}, {0, 0, 6, 8}), {}, Blend::Over);
  for (int y = 0; y < 8; ++y)
    for (int x = 1; x < 6; ++x) EXPECT_EQ(c[std::size_t(y * 6 + x)], c[std::size_t(y * 6)]) << "row " << y;
  EXPECT_EQ(c[0], 0xFFFF0000u);
  EXPECT_EQ(c[7 * 6], 0xFF0000FFu);
  EXPECT_NE(c[4 * 6], c[0]);
  EXPECT_NE(c[4 * 6], c[7 * 6]);
}

TEST(SoftBlit, ResizingHalvesThenResamples) {
  Picture p;
  p.w = 64, p.h = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) p.px.push_back(x < 32 ? 0xFFFF0000u : 0xFF0000FFu);
  const Picture q = soft::resized(p, 12, 6);
  ASSERT_EQ(q.w, 12);
  ASSERT_EQ(q.h, 6);
  EXPECT_EQ(q.px[std::size_t(3 * 12 + 1)], 0xFFFF0000u);   // left half red
  EXPECT_EQ(q.px[std::size_t(3 * 12 + 10)], 0xFF0000FFu);  // right half blue
}

// A scene drawn by the compositor and by SDL's textures: the same picture, give or take the
// rounding of the two blends and of SDL's resampling.
TEST(SoftBlit, ASceneLooksTheSameThroughTheCompositorAndThroughSdl) {
  auto render = [](bool own) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 180, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> px;
    {
      auto drawer = std::make_unique<SceneDrawer>(renderer, own ? surface : nullptr);
      Engine engine;
      engine.camera.orthographicSize = 32;
      engine.camera.screenWidth = 180;
      engine.camera.screenHeight = 320;
      engine.registerScene("Test", [](Engine&) {});
      engine.loadSceneNow("Test");
      auto add = [&](const char* picture, Vec3 at, float size, Color tint = {1, 1, 1, 1}, float turn = 0) {
        auto& o = engine.create(picture);
        o.setLocalPosition(at);
        o.setLocalRotation(turn);
        o.add<Sprite>(picture, Vec2{size, size}).color = tint;
      };
      add("ui/background", {0, 0, 10}, 64);
      add("gem/Items/0", {-8, 10, 0}, 8);
      add("gem/Items/1", {8, 10, 0}, 8, {1, 1, 1, 0.5f});   // faded
      add("gem/Items/2", {-8, -4, 0}, 8, {1, 0.5f, 0.5f, 1});  // tinted
      add("fx/glow", {8, -4, 0}, 10);                          // added light
      add("gem/Items/3", {0, -18, 0}, 9.3f, {1, 1, 1, 1}, 30);  // scaled and turned
      for (int frame = 0; frame < 4; ++frame) drawer->draw(engine, false);  // the exact sizes are made after a few frames
      SDL_RenderPresent(renderer);
      const auto* p = static_cast<const Uint32*>(surface->pixels);
      px.assign(p, p + surface->h * (surface->pitch / 4));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return px;
  };
  const std::vector<Uint32> own = render(true), sdl = render(false);
  ASSERT_EQ(own.size(), sdl.size());
  double sum = 0;
  int far = 0;
  for (std::size_t i = 0; i < own.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      const int d = std::abs(channel(own[i], k) - channel(sdl[i], k));
      sum += d;
      far += d > 48;
    }
  const double mean = sum / double(own.size() * 3);
  EXPECT_LT(mean, 1.5) << "mean difference per channel";
  EXPECT_LT(far, int(own.size() * 3 / 200)) << "channels far apart (edges of the turned gem at most)";
}

}  // namespace
}  // namespace gf
