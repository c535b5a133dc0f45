// Window panels and buttons in slices: laid out at the size they were made at, the slices give
// the whole picture's pixels; stretched to another size (a card popping in), they meet without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/PanelSlices.h"
#include "art/Pictures.h"
#include "platform/sdl/NineSlice.h"

namespace gf {
namespace {

// The largest difference of any channel between two premultiplied pixels.
int sliceDiff(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(int((a >> k) & 255) - int((b >> k) & 255)));
  return d;
}

soft::Picture laidOut(const soft::Sliced& s, int w, int h) {
  soft::Picture out;
  out.w = w, out.h = h;
  out.px.assign(std::size_t(w) * std::size_t(h), 0u);
  soft::drawSliced({out.px.data(), w, h, w}, {0, 0, w, h}, s, {0, 0, w, h}, {});
  return out;
}

TEST(NineSlice, AtItsOwnSizeItIsTheWholePicture) {
  struct Size {
    const char* name;
    int w, h;
    bool opaque;
  };
  // The start card and the pause window on a 540 x 960 screen, a tall settings card, a wide
  // and a small one; buttons (not opaque: their corners meet) of an even and of an odd height.
  for (const Size z : {Size{"ui/panel", 450, 650, true}, Size{"ui/panel", 380, 480, true}, Size{"ui/panel", 420, 750, true},
                       Size{"ui/panel", 300, 120, true}, Size{"ui/panel", 96, 96, true}, Size{"ui/button/green", 280, 70, false},
                       Size{"ui/button/purple", 291, 73, false}, Size{"ui/button/small", 220, 80, false}}) {
    SCOPED_TRACE(std::string(z.name) + " " + std::to_string(z.w) + " x " + std::to_string(z.h));
    const soft::Sliced s = soft::makeSliced(z.name, z.w, z.h);
    ASSERT_FALSE(s.empty());
    if (z.opaque) {
      EXPECT_TRUE(s.opaqueMiddle) << "a panel hides what is under it";
    }
    EXPECT_LT(s.bytes() * 2, std::size_t(z.w) * std::size_t(z.h) * 4) << "half the whole picture at most";
    const art::Image whole = art::drawPicture(z.name, z.w, z.h);
    const soft::Picture want = soft::fromRgba(whole.rgba.data(), z.w, z.h), got = laidOut(s, z.w, z.h);
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < z.h; ++y)
      for (int x = 0; x < z.w; ++x) {
        const int d = sliceDiff(want.px[std::size_t(y * z.w + x)], got.px[std::size_t(y * z.w + x)]);
        if (d > worst) worst = d, wx = x, wy = y;
      }
    EXPECT_LE(worst, 2) << "at " << wx << ", " << wy;
  }
}

TEST(NineSlice, OnlyPanelsLargeEnoughAreSliced) {
  EXPECT_TRUE(soft::makeSliced("ui/panel", 30, 30).empty());
  EXPECT_TRUE(soft::makeSliced("ui/button/green", 120, 50).empty());
  EXPECT_TRUE(soft::makeSliced("ui/logo", 400, 200).empty());
  EXPECT_FALSE(art::isSliced("ui/adCard"));
}

TEST(NineSlice, StretchedItsSlicesMeetWithoutASeam) {
  // Made at the size of a card (or a button) on its way in, laid out larger and smaller; a
  // button's halves rounded to whole pixels may meet a row early or late.
  struct Case {
    const char* name;
    int w, h;
  };
  for (const Case m : {Case{"ui/panel", 363, 459}, Case{"ui/button/green", 280, 70}, Case{"ui/button/blue", 281, 71}}) {
    const soft::Sliced s = soft::makeSliced(m.name, m.w, m.h);
    ASSERT_FALSE(s.empty());
    for (const double k : {1.14, 1.07, 0.93, 0.8}) {
      SCOPED_TRACE(std::string(m.name) + " made at " + std::to_string(m.w) + " x " + std::to_string(m.h) + ", laid out at " + std::to_string(k));
      const int w = int(m.w * k), h = int(m.h * k);
      const soft::Picture got = laidOut(s, w, h);
      auto px = [&](int x, int y) { return got.px[std::size_t(y * w + x)]; };
      EXPECT_EQ(px(w / 2, h / 2) >> 24, 255u) << "the middle is drawn";
      EXPECT_EQ(px(w / 4, h / 3) >> 24, 255u);
      // Across the top and bottom edges and down the sides the picture does not change: where
      // one slice ends and the next begins, neighbours are alike.
      const int c = int(std::lround(s.corner * double(w) / m.w));
      int worst = 0, wx = 0, wy = 0;
      auto alike = [&](int x0, int y0, int x1, int y1) {
        const int d = sliceDiff(px(x0, y0), px(x1, y1));
        if (d > worst) worst = d, wx = x1, wy = y1;
      };
      const int cy = std::min(h / 2, int(std::lround(s.cornerRows * double(h) / m.h)));
      for (int y = 0; y < h; ++y)
        if (y < cy || y >= h - cy) alike(c - 1, y, c, y), alike(w - c, y, w - c - 1, y);
      if (m.h - 2 * s.cornerRows > 2)  // sides (a button of an odd height has a row of them, in its round ends)
        for (int x = 0; x < w; ++x) alike(x, cy - 1, x, cy), alike(x, h - cy, x, h - cy - 1);
      EXPECT_LE(worst, 4) << "at " << wx << ", " << wy;
    }
  }
}

}  // namespace
}  // namespace gf
