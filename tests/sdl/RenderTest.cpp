// The front end draws what the scene holds: SDL's software renderer into a surface, then the
// pixels that matter are read back. No window is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>

#include "platform/Engine.h"
#include "platform/sdl/FontBook.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Sprite.h"
#include "support/Pixels.h"

namespace gf {
namespace {

using test::Rgb;
using test::bluish;
using test::greenish;
using test::reddish;

// A 360 x 640 target showing 36 x 64 world units: 10 pixels a unit, origin in the middle.
class Render : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // Both ways of drawing: SDL's textures, and the drawer's own compositor (the software path's).
    drawer = std::make_unique<SceneDrawer>(renderer, GetParam() ? surface : nullptr);
    ASSERT_EQ(drawer->compositing(), GetParam());
    engine.camera.orthographicSize = 32;
    engine.camera.screenWidth = 360;
    engine.camera.screenHeight = 640;
    engine.registerScene("Test", [](Engine&) {});
    engine.loadSceneNow("Test");
  }
  void TearDown() override {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SceneObject& sprite(const char* picture, Vec3 at, float size = 4) {
    auto& o = engine.create(picture);
    o.setLocalPosition(at);
    o.add<Sprite>(picture, Vec2{size, size});
    return o;
  }
  void draw() {
    drawer->draw(engine);
    SDL_RenderPresent(renderer);
  }
  Rgb pixel(int x, int y) const {
    return test::pixelAt(surface, x, y);
  }
  Rgb atWorld(float x, float y) const {
    const Vec2 s = engine.camera.worldToScreen({x, y, 0});
    return pixel(int(s.x), int(s.y));
  }

  Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneDrawer> drawer;
};

TEST_P(Render, AGemShowsItsColourAtItsCellAndNothingElsewhere) {
  // A board of 2 x 1 cells of size 4 centred on a moved parent, as the level lays them out.
  auto& board = engine.create("GameManagerPanel");
  board.setLocalPosition({-6, 10, 0});
  for (int x = 0; x < 2; ++x) {
    auto& cell = board.createChild("Piece");
    cell.setLocalPosition({(float(x) - 0.5f) * 4, 0, 0});
    cell.add<Sprite>(x == 0 ? "gem/Items/0" : "gem/Items/2", Vec2{4, 4});
  }
  draw();
  EXPECT_TRUE(reddish(atWorld(-8, 10.3f)));
  EXPECT_TRUE(bluish(atWorld(-4, 10)));
  const Rgb empty = atWorld(8, -20);
  const Color c = drawer->clearColor;
  EXPECT_NEAR(empty.r, c.r * 255, 2);
  EXPECT_NEAR(empty.b, c.b * 255, 2);
  EXPECT_EQ(drawer->stats().sprites, 2);
}

TEST_P(Render, NearerObjectsCoverFartherOnesWhateverTheSceneOrder) {
  sprite("gem/Items/2", {0, 0, -1});  // nearer, made first
  sprite("gem/Items/0", {0, 0, 2});   // farther, made later
  sprite("gem/Items/1", {10, 0, 0});
  sprite("gem/Items/0", {10, 0, 0}).get<Sprite>()->sortOrder = -1;  // same depth: sort order decides
  draw();
  EXPECT_TRUE(bluish(atWorld(0, 0)));
  EXPECT_TRUE(greenish(atWorld(10, 0)));
}

TEST_P(Render, TransformsScaleTurnAndHideWithTheParent) {
  auto& parent = engine.create("Parent");
  parent.setLocalPosition({5, -10, 0});
  parent.setLocalScale({2, 2, 1});
  parent.setLocalRotation(90);
  auto& child = parent.createChild("Child");
  child.setLocalPosition({2, 0, 0});  // turned a quarter: ends up 4 units above the parent
  child.add<Sprite>("gem/Items/2", Vec2{2, 2});  // round: the same turned or not
  draw();
  EXPECT_TRUE(bluish(atWorld(5, -6)));
  EXPECT_FALSE(bluish(atWorld(9, -10)));
  EXPECT_TRUE(bluish(atWorld(5.f + 1.2f, -6))) << "scaled by the parent: 4 units wide";
  EXPECT_FALSE(bluish(atWorld(5.f + 2.5f, -6)));

  parent.setActive(false);
  draw();
  EXPECT_FALSE(bluish(atWorld(5, -6)));
}

TEST_P(Render, TurnedPicturesPointTheWayTheirObjectTurns) {
  auto bright = [](Rgb c) { return c.r + c.g + c.b > 450; };
  // A long beam, and a white bar small enough (30 x 8 pixels) to be drawn from turned copies.
  for (const float length : {20.f, 3.f}) {
    auto& beam = sprite(length > 10 ? "fx/beamH" : "ui/white", {0, 0, 0}, 1);
    beam.get<Sprite>()->size = {length, length > 10 ? 2.f : 0.8f};
    const float r = length * 0.3f;
    for (float deg : {90.f, 45.f, 30.f, -60.f}) {
      SCOPED_TRACE(std::to_string(length) + " long, turned " + std::to_string(deg));
      beam.setLocalRotation(deg);
      for (int i = 0; i < 4; ++i) draw();  // the turned copy is made once and reused
      const float c = std::cos(deg * 3.14159265f / 180), sn = std::sin(deg * 3.14159265f / 180);
      EXPECT_TRUE(bright(atWorld(r * c, r * sn))) << "along the turned beam";
      EXPECT_TRUE(bright(atWorld(-r * c, -r * sn)));
      EXPECT_FALSE(bright(atWorld(r * sn, -r * c))) << "across it";
    }
    beam.setActive(false);
  }
}

TEST_P(Render, TintAndFillChangeWhatIsDrawn) {
  auto& bar = sprite("ui/white", {0, 0, 0}, 10);
  auto* s = bar.get<Sprite>();
  s->color = {1, 0, 0, 1};
  s->fill = 0.5f;
  draw();
  EXPECT_TRUE(reddish(atWorld(-3, 0))) << "the left half is drawn, tinted";
  const Rgb right = atWorld(3, 0);
  EXPECT_LT(right.r, 60) << "the right half is not";
}

TEST_P(Render, TextIsDrawnWhereItsLabelIs) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  auto& o = engine.create("Title");
  o.setLocalPosition({0, 20, 0});
  auto& l = o.add<Label>("HHHH", 4.f);
  l.color = {1, 1, 1, 1};
  draw();
  // Bright pixels in the label's box, none far away from it.
  auto bright = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pixel(x, y).g > 200;
    return n;
  };
  const Vec2 c = engine.camera.worldToScreen({0, 20, 0});
  EXPECT_GT(bright(int(c.x) - 60, int(c.y) - 20, int(c.x) + 60, int(c.y) + 20), 300);
  EXPECT_EQ(bright(0, int(c.y) + 40, 360, 640), 0);
  EXPECT_EQ(drawer->stats().labels, 1);
}

// A text standing still at a size and a place between whole pixels is made at its size on
// screen in whole pixels and copied there as it was made: every pixel is the glyphs' own
// coverage, none blurred by resampling, and it lies where its label's alignment puts it.
TEST_P(Render, AStillTextIsCopiedPixelForPixelAtWholePixels) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  FontBook fonts;
  ASSERT_TRUE(fonts.load({}));
  drawer->clearColor = {0, 0, 0, 1};
  struct Case {
    const char* text;
    float size, x, y;  // world units: 10 pixels each
    TextAlign align;
    bool bold;
  };
  const Case cases[] = {
      {"Gemfall 42", 2.37f, 0.33f, 3.71f, TextAlign::Center, false},  // 23.7 px, made at 24
      {"Level 7", 1.62f, -14.47f, -5.26f, TextAlign::Left, true},     // 16.2 px, made at 16
      {"Wxy", 3.14f, 15.58f, 20.45f, TextAlign::Right, false},        // 31.4 px, made at 31
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto& o = engine.create(c.text);
    o.setLocalPosition({c.x, c.y, 0});
    auto& l = o.add<Label>(c.text, c.size);
    l.align = c.align;
    l.bold = c.bold;
    l.color = {1, 1, 1, 1};
    draw();
    const int px = int(std::lround(c.size * 10));
    FontBook::Coverage want;
    ASSERT_TRUE(fonts.render({c.text}, 0, px, c.bold, 0, 0, want, nullptr));
    // Where the label's anchor and alignment put the text, to a pixel.
    const Vec2 at = engine.camera.worldToScreen({c.x, c.y, 0});
    const float left = c.align == TextAlign::Left ? at.x : c.align == TextAlign::Center ? at.x - 0.5f * float(want.w) : at.x - float(want.w);
    const float top = at.y - 0.5f * float(want.h);
    // The drawn text's box against the coverage's.
    int x0 = 360, y0 = 640, x1 = -1, y1 = -1, cx0 = want.w, cy0 = want.h;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 360; ++x)
        if (pixel(x, y).g > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    for (int y = 0; y < want.h; ++y)
      for (int x = 0; x < want.w; ++x)
        if (want.px[std::size_t(y * want.w + x)]) cx0 = std::min(cx0, x), cy0 = std::min(cy0, y);
    ASSERT_GE(x1, 0) << "nothing drawn";
    const int dx = x0 - cx0, dy = y0 - cy0;  // where the coverage's corner landed
    EXPECT_NEAR(float(dx), left, 1.f);
    EXPECT_NEAR(float(dy), top, 1.f);
    int off = 0;
    for (int y = std::min(y0, dy); y <= std::max(y1, dy + want.h - 1); ++y)
      for (int x = std::min(x0, dx); x <= std::max(x1, dx + want.w - 1); ++x) {
        const int cov = x >= dx && x < dx + want.w && y >= dy && y < dy + want.h ? want.px[std::size_t((y - dy) * want.w + (x - dx))] : 0;
        const Rgb p = x >= 0 && x < 360 && y >= 0 && y < 640 ? pixel(x, y) : Rgb{0, 0, 0};
        off += std::abs(p.g - cov) > 1 || std::abs(p.r - cov) > 1;
      }
    EXPECT_EQ(off, 0) << "pixels that are not the glyphs' coverage, copied";
    o.setActive(false);
  }
}

TEST_P(Render, ParticlesAreDrawnWhileTheyLive) {
  auto& o = engine.create("Burst");
  auto& b = o.add<ParticleBurst>();
  b.seed = 4;
  b.startColor = {0, 1, 0, 1};
  b.lifeMin = b.lifeMax = 0.2f;
  engine.frame(1.0 / 60);
  draw();
  EXPECT_EQ(drawer->stats().particles, b.count);
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
  draw();
  EXPECT_EQ(drawer->stats().particles, 0);
}

TEST_P(Render, UnknownPicturesShowThePlaceholderAndDoNotFail) {
  sprite("gem/Items/99", {0, 0, 0}, 8);
  draw();
  int magenta = 0;
  for (float x = -3.5f; x <= 3.5f; x += 0.5f) {
    const Rgb p = atWorld(x, x);
    magenta += p.r > 200 && p.b > 200 && p.g < 60;
  }
  EXPECT_GT(magenta, 3);
}

TEST_P(Render, DrawingOnlyWhatChangedGivesTheSamePictureAsDrawingAll) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  sprite("ui/background", {0, 0, 10}, 64);
  std::vector<SceneObject*> gems;
  for (int k = 0; k < 6; ++k) gems.push_back(&sprite(("gem/Items/" + std::to_string(k)).c_str(), {float(k % 3) * 6 - 6, float(k / 3) * 6 - 3, 0}));
  auto& score = engine.create("Score");
  score.setLocalPosition({0, 20, 0});
  auto& label = score.add<Label>("12", 3.f);
  drawer->draw(engine, false);
  for (int step = 0; step < 3; ++step) {
    // A pulsing gem, a gem gone from view, a score that grows.
    gems[1]->setLocalScale({1.2f + 0.1f * float(step), 1.2f + 0.1f * float(step), 1});
    gems[4]->get<Sprite>()->color.a = step == 1 ? 0.f : 1.f;
    label.text = std::to_string(12 + 1000 * step);
    drawer->draw(engine, true);
    EXPECT_LT(drawer->stats().redrawn.w * drawer->stats().redrawn.h, 360 * 640 * 2 / 3) << "only a part is drawn again";
  }
  // The same frame drawn whole over it must not change a pixel.
  const auto* px = static_cast<const Uint32*>(surface->pixels);
  const std::vector<Uint32> partial(px, px + surface->h * (surface->pitch / 4));
  drawer->draw(engine, false);
  int differ = 0;
  for (std::size_t i = 0; i < partial.size(); ++i) differ += partial[i] != px[i];
  EXPECT_EQ(differ, 0);
}

// An outlined text: its colour inside the letters, the outline's around them; faded, the
// letters fade over the backdrop without the outline showing through them.
TEST_P(Render, AnOutlinedTextShowsItsColourOverItsOutline) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  auto& o = engine.create("Title");
  auto& l = o.add<Label>("I", 12.f);
  l.bold = true;
  l.color = {1, 0, 0, 1};
  l.outline = 0.1f;
  l.outlineColor = {0, 1, 0, 1};
  draw();
  const Vec2 c = engine.camera.worldToScreen({0, 0, 0});
  const int cx = int(c.x), cy = int(c.y);
  ASSERT_TRUE(reddish(pixel(cx, cy))) << pixel(cx, cy).r << "," << pixel(cx, cy).g << "," << pixel(cx, cy).b;
  int edge = cx;
  while (edge > cx - 60 && !greenish(pixel(edge, cy))) --edge;
  ASSERT_GT(edge, cx - 60) << "no outline left of the letter";
  int green = 0;
  for (int x = edge; x > edge - 8; --x) green += greenish(pixel(x, cy));
  EXPECT_GE(green, 6) << "the outline is about 12 px wide";
  EXPECT_FALSE(greenish(pixel(edge - 30, cy))) << "nothing beyond the outline";

  l.color.a = 0.5f;
  draw();
  const Rgb half = pixel(cx, cy);
  EXPECT_GT(half.r, 90);
  EXPECT_LT(half.g, 20) << "the outline shows through the faded letter";
  EXPECT_GT(pixel(edge - 2, cy).g, 90);
  EXPECT_LT(pixel(edge - 2, cy).g, 200) << "the outline fades with it";
}

// A counter whose text changes every frame, drawn only where it changes, for longer than a text
// is kept unused: the texts it no longer shows go, the title on screen all along stays made.
TEST_P(Render, OnlyTheTextsOnScreenStayWhileOnlyChangesAreDrawn) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  auto& title = engine.create("Title");
  title.setLocalPosition({0, 20, 0});
  title.add<Label>("TITLE", 4.f);
  auto& counter = engine.create("Counter");
  counter.setLocalPosition({0, -20, 0});
  auto& label = counter.add<Label>("0", 3.f);
  drawer->draw(engine, false);
  const std::size_t atStart = drawer->stats().textures;
  std::size_t most = 0;
  for (int frame = 1; frame <= 1000; ++frame) {
    label.text = std::to_string(frame);
    drawer->draw(engine, true);
    most = std::max(most, drawer->stats().textures);
  }
  EXPECT_LT(most, atStart + 400) << "a thousand counter values, most of them kept";
  drawer->draw(engine, false);
  EXPECT_EQ(drawer->stats().textsMade, 0) << "the title was made again";
  EXPECT_GT(atWorld(0, 20).g + atWorld(-1, 20).g + atWorld(1, 20).g, 0);
}

// Each kind of change is drawn again only where it shows, and the frame is the one a whole
// redraw gives: a time bar's fill that moves (the strip between its ends), texts by each
// alignment and with an outline, a turned and a mirrored gem, two changes far apart (two
// areas, not the rectangle that holds both).
TEST_P(Render, EachChangeDrawnWhereItShowsGivesTheWholeFrame) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  sprite("ui/background/classic", {0, 0, 10}, 64);
  auto& back = sprite("ui/bar/back", {0, 26, 1});
  back.get<Sprite>()->size = {30, 2};
  auto& bar = sprite("ui/bar/time", {0, 26, 0});
  Sprite& fill = *bar.get<Sprite>();
  fill.size = {30, 2};
  fill.fill = 0.8f;
  auto text = [&](const char* name, Vec3 at, TextAlign align, float outline) -> Label& {
    auto& o = engine.create(name);
    o.setLocalPosition(at);
    Label& l = o.add<Label>("7", 3.f);
    l.align = align;
    l.outline = outline;
    return l;
  };
  Label& left = text("Left", {-16, 20, 0}, TextAlign::Left, 0);
  Label& right = text("Right", {16, 14, 0}, TextAlign::Right, 0.08f);
  Label& centre = text("Centre", {0, -26, 0}, TextAlign::Center, 0.06f);
  auto& turned = sprite("gem/Items/1", {-8, 0, 0}, 5);
  turned.setLocalRotation(20);
  auto& mirrored = sprite("gem/Items/3", {8, 0, 0}, 5);
  mirrored.setLocalScale({-1, 1, 1});
  struct Change {
    const char* what;
    std::function<void()> make;
    int areas;       // the separate rectangles drawn, 0: not looked at
    int largestPx;   // the pixels drawn again at most
  };
  const Change changes[] = {
      {"the time bar's fill shrinks", [&] { fill.fill = 0.7f; }, 1, 40 * 26},
      {"and grows", [&] { fill.fill = 0.95f; }, 1, 90 * 26},
      {"a left-aligned text grows", [&] { left.text = "7654"; }, 1, 0},
      {"a right-aligned outlined text grows", [&] { right.text = "12:34"; }, 1, 0},
      {"and shrinks", [&] { right.text = "9"; }, 1, 0},
      {"a centred outlined text changes", [&] { centre.text = "Time's up!"; }, 1, 0},
      {"a turned gem turns", [&] { turned.setLocalRotation(35); }, 1, 0},
      {"a mirrored gem moves", [&] { mirrored.setLocalPosition({9, 1, 0}); }, 1, 0},
      {"two changes far apart", [&] { fill.fill = 0.5f, centre.text = "3"; }, 2, 0},
  };
  drawer->draw(engine, false);
  const auto* px = static_cast<const Uint32*>(surface->pixels);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    drawer->draw(engine, true);
    const auto& drawn = drawer->stats().redrawnAreas;
    if (c.areas) {
      EXPECT_EQ(int(drawn.size()), c.areas);
    }
    long long pixels = 0;
    for (const SDL_Rect& r : drawn) pixels += (long long)r.w * r.h;
    if (c.largestPx) {
      EXPECT_LE(pixels, c.largestPx);
    }
    EXPECT_LT(pixels, 360 * 640 / 4);
    const std::vector<Uint32> partial(px, px + surface->h * (surface->pitch / 4));
    drawer->draw(engine, false);
    int differ = 0;
    for (std::size_t i = 0; i < partial.size(); ++i) differ += partial[i] != px[i];
    EXPECT_EQ(differ, 0);
  }
}

TEST_P(Render, AClippedBoardShowsAnEnteringGemOnlyInsideIt) {
  // A board of 2 x 2 cells of size 4, turned a quarter (as Adventure turns it), clipped to
  // its cells; a gem half-way in from above its top edge, and one inside.
  auto& board = engine.create("GameManagerPanel");
  board.setLocalPosition({2, -4, 0});
  board.setLocalRotation(90);
  board.add<ClipRect>(Vec2{8, 8});
  auto& entering = board.createChild("Entering");
  entering.setLocalPosition({-2, 4, 0});  // straddles the board's local top edge (y = 4)
  entering.add<Sprite>("gem/Items/0", Vec2{4, 4});
  auto& inside = entering.createChild("Inside");  // nested: clipped by its parent's clip too
  inside.setLocalPosition({4, -6, 0});
  inside.add<Sprite>("gem/Items/2", Vec2{4, 4});
  for (bool partial : {false, true}) {
    draw();
    // Local (x, y) is world (2 - y, -4 + x) after the quarter turn.
    EXPECT_TRUE(reddish(atWorld(2 - 3.0f, -4 - 2))) << "the half inside the board";
    for (float x : {-2.8f, -1.2f}) EXPECT_FALSE(reddish(atWorld(2 - 5.0f, -4 + x))) << "the half outside the board is not drawn";
    EXPECT_TRUE(bluish(atWorld(2 + 2, -4 + 2)));
    if (partial) {
      // Moved further in: the partial redraw clips the same way.
      entering.setLocalPosition({-2, 3.9f, 0});
      drawer->draw(engine, true);
      SDL_RenderPresent(renderer);
      EXPECT_FALSE(reddish(atWorld(2 - 5.0f, -4 - 2.8f)));
      EXPECT_TRUE(reddish(atWorld(2 - 3.5f, -4 - 2)));
    }
  }
  // Unclipped objects drawn after the board are not clipped.
  sprite("gem/Items/1", {-12, 20, -1});
  draw();
  EXPECT_TRUE(greenish(atWorld(-12, 20)));
}

// A scene's first frame makes its pictures and panels on other threads while it makes its
// texts: each once, at its own size, and the frame is the one drawn from them all made.
TEST_P(Render, AScenesFirstFrameMakesEachPictureAndTextOnce) {
  if (!drawer->loadFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
  for (int k = 0; k < 5; ++k) sprite(("gem/Items/" + std::to_string(k)).c_str(), {float(k) * 6 - 12, -20, 0});
  auto& card = engine.create("Card");
  card.setLocalPosition({0, 4, 1});
  card.add<Sprite>("ui/panel", Vec2{24, 30});
  int y = 14;
  for (const char* t : {"LEVEL 5", "Score more than 7,500 points", "Tap to play"}) {
    auto& o = engine.create(t);
    o.setLocalPosition({0, float(y -= 8), 0});
    o.add<Label>(t, 2.5f).color = {1, 1, 1, 1};
  }
  draw();
  EXPECT_EQ(drawer->stats().made, 6);
  EXPECT_EQ(drawer->stats().textsMade, 3);
  EXPECT_EQ(drawer->stats().standIns, 0);
  EXPECT_EQ(drawer->stats().labels, 3);
  const auto* px = static_cast<const Uint32*>(surface->pixels);
  const std::vector<Uint32> first(px, px + surface->h * (surface->pitch / 4));
  drawer->draw(engine, false);
  EXPECT_EQ(drawer->stats().made, 0);
  EXPECT_EQ(drawer->stats().textsMade, 0);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), px)) << "drawn again from what it made: the same pixels";
}

// Whatever a label is drawn with counts as a change of the scene, and changing it back gives
// the scene it was (its alignment and weight once did not count: such a change was not drawn).
TEST_P(Render, EveryPropertyALabelIsDrawnWithIsAChange) {
  auto& o = engine.create("Text");
  Label& l = o.add<Label>("128", 2.5f);
  l.color = {1, 1, 1, 1};
  const std::uint64_t before = drawer->signature(engine);
  const std::vector<std::pair<const char*, std::function<void(bool)>>> changes = {
      {"text", [&](bool on) { l.text = on ? "127" : "128"; }},
      {"size", [&](bool on) { l.fontSize = on ? 3.f : 2.5f; }},
      {"colour", [&](bool on) { l.color = on ? Color{1, 0.4f, 0.4f, 1} : Color{1, 1, 1, 1}; }},
      {"outline", [&](bool on) { l.outline = on ? 0.06f : 0.f; }},
      {"outline colour", [&](bool on) { l.outlineColor = on ? Color{0.2f, 0, 0, 1} : Color{0, 0, 0, 1}; }},
      {"alignment", [&](bool on) { l.align = on ? TextAlign::Left : TextAlign::Center; }},
      {"weight", [&](bool on) { l.bold = on; }},
      {"box", [&](bool on) { l.box = on ? Vec2{10, 0} : Vec2{}; }},
      {"language", [&](bool on) { l.lang = on ? "ja" : ""; }},
  };
  for (const auto& [what, change] : changes) {
    change(true);
    EXPECT_NE(drawer->signature(engine), before) << what;
    change(false);
    EXPECT_EQ(drawer->signature(engine), before) << what;
  }
}

TEST_P(Render, AnUnchangedSceneDrawsNothingAgain) {
  sprite("gem/Items/2", {0, 0, 0});
  drawer->draw(engine, false);
  const std::uint64_t before = drawer->signature(engine);
  drawer->draw(engine, true);
  EXPECT_EQ(drawer->stats().redrawn.w, 0);
  EXPECT_EQ(drawer->signature(engine), before);
  engine.find("gem/Items/2")->setLocalPosition({1, 0, 0});
  EXPECT_NE(drawer->signature(engine), before);
}

TEST_P(Render, AnEarlierScenesPicturesMakeRoomForTheNextAndShownOnesStay) {
  // Pictures 300 pixels wide, 360,000 bytes each: scene A needs more than the budget, B
  // most of it.
  constexpr float kBig = 30;
  constexpr std::size_t kEach = 300 * 300 * 4;
  static_assert(12 * kEach > SceneDrawer::kPictureBudget && 8 * kEach < SceneDrawer::kPictureBudget);
  auto gem = [](Engine& e, std::string picture) {
    auto& o = e.create(picture);
    o.add<Sprite>(picture, Vec2{kBig, kBig});
    return &o;
  };
  engine.registerScene("A", [&](Engine& e) {
    for (int k = 0; k < 12; ++k) gem(e, (k < 9 ? "gem/Items/" : "gem/SpecialItems/") + std::to_string(k % 9));
  });
  SceneObject* growing = nullptr;
  engine.registerScene("B", [&](Engine& e) {
    for (int k = 0; k < 6; ++k) gem(e, (k < 3 ? "special/horizontal/" : "special/vertical/") + std::to_string(k % 3));
    growing = gem(e, "gem/Items/0");  // drawn last, over the others
  });
  engine.loadSceneNow("A");
  draw();
  EXPECT_EQ(drawer->stats().made, 12);
  for (int frame = 0; frame < 30; ++frame) draw();
  EXPECT_EQ(drawer->stats().made, 0) << "what a scene shows stays, over the budget too";
  EXPECT_GE(drawer->stats().textureBytes, 12 * kEach);

  engine.loadSceneNow("B");
  draw();
  EXPECT_EQ(drawer->stats().made, 6) << "the one picture both scenes show is kept";
  EXPECT_EQ(drawer->stats().textureBytes, 7 * kEach) << "scene A's others went as B began";
  EXPECT_TRUE(reddish(atWorld(0, 0)));
  // A scale tween's passing sizes, each held long enough to be made at its size, then the
  // size it ends at: the passing ones go once they have not been drawn for a while.
  int made = 0;
  for (int step = 0; step < 18; ++step) {
    const float s = step < 15 ? 0.98f - 0.02f * float(step / 3) : 0.8f;
    growing->setLocalScale({s, s, 1});
    draw();
    made += drawer->stats().made;
  }
  EXPECT_GE(made, 3);
  EXPECT_GT(drawer->stats().textureBytes, SceneDrawer::kPictureBudget) << "nothing goes while it may be drawn again";
  for (int frame = 0; frame < int(SceneDrawer::kKeepUnused) + 10; ++frame) draw();
  EXPECT_EQ(drawer->stats().made, 0);
  EXPECT_LE(drawer->stats().textureBytes, SceneDrawer::kPictureBudget);
  EXPECT_TRUE(reddish(atWorld(0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Paths, Render, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "OwnCompositor" : "SdlTextures"; });

TEST(FrontEndRules, LetterboxKeepsPortraitNineBySixteenCentred) {
  struct Case {
    int w, h;
    SDL_Rect want;
  };
  const Case cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},  // exact
      {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
      {1000, 1000, {218, 0, 563, 1000}},
      {720, 1600, {0, 160, 720, 1280}},  // a tall phone: bars above and below
      {0, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SDL_Rect r = letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

TEST(FrontEndRules, KeysAndTheSoftwareSwitch) {
  EXPECT_EQ(gameKey(SDLK_ESCAPE), Key::Back);
  EXPECT_EQ(gameKey(SDLK_AC_BACK), Key::Back);
  EXPECT_EQ(gameKey(SDLK_p), Key::Pause);
  EXPECT_EQ(gameKey(SDLK_SPACE), Key::Pause);
  EXPECT_EQ(gameKey(SDLK_LEFT), Key::Left);
  EXPECT_EQ(gameKey(SDLK_RETURN), Key::Enter);
  EXPECT_EQ(gameKey(SDLK_TAB), Key::Tab);
  EXPECT_EQ(gameKey(SDLK_F1), Key::Debug);
  EXPECT_EQ(gameKey(SDLK_q), Key::Other);
  for (const char* on : {"1", "yes", "true", "on"}) EXPECT_TRUE(softwareRequested(on)) << on;
  for (const char* off : {"", "0", "no", "off", "2"}) EXPECT_FALSE(softwareRequested(off)) << off;
  EXPECT_FALSE(softwareRequested(nullptr));
}

}  // namespace
}  // namespace gf
