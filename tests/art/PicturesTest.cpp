// The pictures: every name the game uses draws real art, bad names draw the placeholder, and
// the things a player must tell apart really look different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtParts.h"
#include "art/Pictures.h"
#include "ui/UiPictures.h"

namespace gf::art {
namespace {

struct Coverage {
  double alpha = 0;  // share of the area covered
  double r = 0, g = 0, b = 0;  // mean colour of the covered part
};

Coverage measure(const Image& img) {
  Coverage c;
  double w = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Pixel p = img.at(x, y);
      const double a = p.a / 255.0;
      w += a;
      c.r += p.r * a, c.g += p.g * a, c.b += p.b * a;
    }
  c.alpha = w / (img.width * img.height);
  if (w > 0) c.r /= w, c.g /= w, c.b /= w;
  return c;
}

// Intersection over union of the parts more than half opaque.
double overlap(const Image& a, const Image& b) {
  int both = 0, either = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const bool pa = a.at(x, y).a > 127, pb = b.at(x, y).a > 127;
      both += pa && pb;
      either += pa || pb;
    }
  return either ? double(both) / either : 1.0;
}

double difference(const Image& a, const Image& b) {  // mean absolute channel difference, 0..255
  double d = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) d += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return d / double(a.rgba.size());
}

TEST(Pictures, EveryNamedPictureDrawsRealArtAtAnySize) {
  const Image placeholder = drawPicture("no/such/picture", 24, 24);
  for (const std::string& name : pictureNames()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(isKnownPicture(name));
    for (auto [w, h] : {std::pair{24, 24}, std::pair{97, 61}, std::pair{7, 3}}) {
      const Image img = drawPicture(name, w, h);
      ASSERT_EQ(img.width, w);
      ASSERT_EQ(img.height, h);
      ASSERT_EQ(img.rgba.size(), std::size_t(w * h * 4));
    }
    const Image img = drawPicture(name, 24, 24);
    EXPECT_GT(measure(img).alpha, 0.003) << "draws nothing";  // a hole is faint, not absent
    EXPECT_GT(difference(img, placeholder), 10) << "draws the placeholder";
  }
}

// Large pictures are drawn a band of rows at a time to save memory: every band height gives the
// very bytes of the picture drawn on one canvas, across tile and band edges, for every picture.
TEST(Pictures, APictureDrawnInBandsIsThePictureDrawnWhole) {
  auto banded = [](const std::string& name, int w, int h, int rows) {
    Image img(w, h);
    int next = 0;
    drawPictureRows(
        name, w, h,
        [&](int y0, int n, const std::uint8_t* rgba) {
          EXPECT_EQ(y0, next) << "bands in order, none missing";
          next = y0 + n;
          std::copy_n(rgba, std::size_t(n) * std::size_t(w) * 4, img.rgba.begin() + std::ptrdiff_t(std::size_t(y0) * std::size_t(w) * 4));
        },
        rows);
    EXPECT_EQ(next, h);
    return img;
  };
  std::vector<std::string> names = pictureNames();
  names.push_back("no/such/picture");
  for (const UiPicture& p : kUiPictures) names.emplace_back(p.name);
  constexpr int W = 45, H = 70;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Image whole = banded(name, W, H, H);
    EXPECT_TRUE(drawPicture(name, W, H).rgba == whole.rgba);
    for (int rows : {1, 7, 13}) EXPECT_TRUE(banded(name, W, H, rows).rgba == whole.rgba) << rows << " rows a band";
  }
  // Pictures large enough to be banded by themselves.
  for (const char* name : {"ui/panel", "ui/logo", "ui/hud/top"}) EXPECT_TRUE(drawPicture(name, 300, 420).rgba == banded(name, 300, 420, 420).rgba) << name;
}

TEST(Pictures, EveryPictureTheWindowsNameIsDrawn) {
  for (const UiPicture& p : kUiPictures) {
    SCOPED_TRACE(std::string(p.name));
    EXPECT_TRUE(isKnownPicture(p.name));
    const Image img = drawPicture(p.name, int(p.width / 8) + 1, int(p.height / 8) + 1);
    EXPECT_GT(measure(img).alpha, 0.01);
  }
  for (int d = 0; d < 10; ++d) EXPECT_TRUE(isKnownPicture("ui/digit/" + std::to_string(d))) << d;
}

TEST(Pictures, BadNamesDrawThePlaceholder) {
  const Image placeholder = drawPicture("?", 16, 16);
  EXPECT_GT(measure(placeholder).alpha, 0.99);  // opaque: impossible to miss
  for (const char* name : {"", "gem", "gem/Items", "gem/Items/9", "gem/Items/-1", "gem/Items/x", "gem/Items/1/2", "gem/Others/0",
                           "special/bomb", "special/bomb/12", "special/spiral", "treasure/-1", "panel/basic", "panel/basic/x",
                           "panel/wall/0", "panel/basic/0/frame1", "panel/portalA/0/frameX", "panel/portalA/0/still", "fx/",
                           "fx/nothing", "ui/icon/nothing", "ui/nothing", "gem//0", "ui/digit/10", "ui/digit/x", "ui/button/red"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(isKnownPicture(name));
    EXPECT_EQ(drawPicture(name, 16, 16).rgba, placeholder.rgba);
  }
  // Absurd sizes are clamped, not obeyed.
  const Image tiny = drawPicture("gem/Items/0", 0, -5);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.height, 1);
}

TEST(Pictures, GemColoursDifferInHueAndInShape) {
  for (const char* set : {"Items", "SpecialItems"}) {
    std::vector<Image> gems;
    for (int k = 0; k < kGemColours; ++k) gems.push_back(drawPicture(std::string("gem/") + set + "/" + std::to_string(k), 64, 64));
    for (int a = 0; a < kGemColours; ++a)
      for (int b = a + 1; b < kGemColours; ++b) {
        SCOPED_TRACE(std::string(set) + " " + gemLook(a).colour + " vs " + gemLook(b).colour);
        const Coverage ca = measure(gems[std::size_t(a)]), cb = measure(gems[std::size_t(b)]);
        const double colour = std::sqrt((ca.r - cb.r) * (ca.r - cb.r) + (ca.g - cb.g) * (ca.g - cb.g) + (ca.b - cb.b) * (ca.b - cb.b));
        EXPECT_GT(colour, 40) << "too alike in colour";
        // Silhouettes tell colours apart without colour vision.
        EXPECT_LT(overlap(gems[std::size_t(a)], gems[std::size_t(b)]), 0.85) << "too alike in shape";
      }
  }
}

TEST(Pictures, AColourKeepsItsShapeInBothGemSetsAndAsASpecial) {
  for (int k = 0; k < kGemColours; ++k) {
    SCOPED_TRACE(gemLook(k).shape);
    const Image items = drawPicture("gem/Items/" + std::to_string(k), 64, 64);
    EXPECT_GT(overlap(items, drawPicture("gem/SpecialItems/" + std::to_string(k), 64, 64)), 0.9);
    // Another material: a gold setting round a smooth stone against cut facets.
    EXPECT_GT(difference(items, drawPicture("gem/SpecialItems/" + std::to_string(k), 64, 64)), 9) << "the two sets look the same";
  }
}

// Seen in grey, as a player without colour vision (or a dim screen) sees them: every special
// wears a bright ring round its rim that no ordinary gem of either set has.
TEST(Pictures, EverySpecialIsMarkedApartFromEveryGemAlsoInGrey) {
  constexpr int S = 96;
  auto ringShare = [](const Image& img) {
    // Points on a circle at 0.9 of the half size: the share bright and opaque in grey.
    int bright = 0;
    constexpr int kPoints = 90;
    for (int k = 0; k < kPoints; ++k) {
      const double a = 2 * 3.14159265358979 * k / kPoints;
      const int x = int(std::lround(S / 2.0 + std::cos(a) * 0.9 * S / 2 - 0.5));
      const int y = int(std::lround(S / 2.0 - std::sin(a) * 0.9 * S / 2 - 0.5));
      const Pixel p = img.at(x, y);
      const double grey = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      bright += p.a > 180 && grey > 190;
    }
    return double(bright) / kPoints;
  };
  std::vector<std::string> specials = {"special/colorbomb", "special/six"};
  for (const char* s : {"horizontal", "vertical", "bomb"})
    for (int k = 0; k < kGemColours; ++k) specials.push_back(std::string("special/") + s + "/" + std::to_string(k));
  for (const std::string& name : specials) EXPECT_GT(ringShare(drawPicture(name, S, S)), 0.8) << name;
  for (const char* set : {"Items", "SpecialItems"})
    for (int k = 0; k < kGemColours; ++k) {
      const std::string name = std::string("gem/") + set + "/" + std::to_string(k);
      EXPECT_LT(ringShare(drawPicture(name, S, S)), 0.3) << name;
    }
}

TEST(Pictures, LooksChangeWhereTheGameChanges) {
  struct Case {
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {"special/horizontal/2", "special/vertical/2"},       // a line special shows its direction
      {"special/horizontal/2", "gem/Items/2"},              // and is not a plain gem
      {"special/bomb/4", "gem/Items/4"},
      {"panel/locked/0", "panel/locked/1"},                 // one look per strength
      {"panel/rock/0", "panel/rock/1"},
      {"panel/rock/1", "panel/rock/2"},
      {"panel/frost/0", "panel/frost/2"},
      {"panel/shaded/0", "panel/shaded/1"},
      {"panel/portalA/0", "panel/portalB/0"},               // entrance and exit
      {"panel/portalA/0/frame0", "panel/portalA/0/frame3"},  // the animation moves
      {"panel/portalB/1/frame2", "panel/portalB/1/frame5"},
      {"panel/portalA/0", "panel/portalA/1"},               // the pair's number shows
      {"ui/star", "ui/starEmpty"},
      {"ui/icon/sound", "ui/icon/soundOff"},
      {"ui/icon/music", "ui/icon/musicOff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_GT(difference(drawPicture(c.a, 48, 48), drawPicture(c.b, 48, 48)), 1.0);
  }
  // The still portal is its first frame, and frames wrap round.
  EXPECT_EQ(drawPicture("panel/portalA/2", 32, 32).rgba, drawPicture("panel/portalA/2/frame0", 32, 32).rgba);
  EXPECT_EQ(drawPicture("panel/portalB/0/frame1", 32, 32).rgba,
            drawPicture("panel/portalB/0/frame" + std::to_string(1 + kPortalFrames), 32, 32).rgba);
}

TEST(Pictures, DrawingIsRepeatable) {
  for (const char* name : {"gem/Items/7", "panel/rock/2", "fx/lightning", "ui/background"})
    EXPECT_EQ(drawPicture(name, 40, 70).rgba, drawPicture(name, 40, 70).rgba) << name;
}

// The bomb's flash measures its spikes folded into one: the same distances as the polygon's.
TEST(Pictures, AFoldedStarIsThePolygonsShape) {
  struct Shape {
    int points;
    float outer, inner, turn;
  };
  for (const Shape s : {Shape{12, 0.95f, 0.45f, 7}, Shape{5, 0.9f, 0.4f, 0}, Shape{8, 0.7f, 0.5f, -20}}) {
    SCOPED_TRACE(s.points);
    const parts::Star star(s.points, s.outer, s.inner, s.turn);
    const std::vector<P> polygon = starPolygon(s.points, s.outer, s.inner, s.turn);
    float worst = 0;
    for (float y = -1.2f; y <= 1.2f; y += 0.013f)
      for (float x = -1.2f; x <= 1.2f; x += 0.017f) worst = std::max(worst, std::abs(star({x, y}) - sdPolygon({x, y}, polygon)));
    EXPECT_LT(worst, 1e-4f);
  }
}

}  // namespace
}  // namespace gf::art
