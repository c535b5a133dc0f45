#include <gtest/gtest.h>

#include <sstream>

#include "engine/PlexUtils.h"
#include "layout/AnchorMultiResolution.h"
#include "layout/GridReport.h"
#include "layout/GuideOverlay.h"
#include "layout/VisualizedGrid.h"
#include "sim/SimCommand.h"
#include "support/PanelFixture.h"

using namespace gf;
using namespace gf::test;

namespace {
void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-5) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}
}  // namespace

// A 2 x 1 visual fills a cell of size 4 by its longer side: scale 2 without margin, 1.6 with
// the default 20 % padding; a hit area becomes a square as large as the longer side.
TEST(Geometry, VisualsAreFittedIntoACell) {
  auto game = TestLevel::random(2, 2).build();
  struct Case {
    bool padded;
    float scale;
  } cases[] = {{false, 2.0f}, {true, 1.6f}};
  for (const auto& c : cases) {
    auto& v = game.gm().object().addChild(std::make_unique<SceneObject>("visual"));
    v.add<Sprite>("gem/Items/0", Vec2{2, 1});
    auto& hit = v.add<HitArea>(0.5f, 0.25f);
    hit.offset = {1, 1, 0};
    const Bounds b = PlexUtils::findObjectBounds(v);
    expectNear(b.size, {2, 1, 0}, "measured size");
    c.padded ? PlexUtils::autoScalePadded(v) : PlexUtils::autoScale(v);
    expectNear(v.localScale(), {c.scale, c.scale, c.scale}, c.padded ? "padded" : "whole cell");
    EXPECT_FLOAT_EQ(hit.width, 2);
    EXPECT_FLOAT_EQ(hit.height, 2);
    expectNear(hit.offset, {}, "hit area centred");
  }
  auto& bare = game.gm().object().addChild(std::make_unique<SceneObject>("bare"));
  PlexUtils::autoScale(bare);
  EXPECT_TRUE(Log::contains("needs a mesh to scale!!!"));
  EXPECT_NEAR(bare.localScale().x, 4e7f, 1e2f) << "the 1e-7 floor";
}

// The corners of an 8 x 9 board of size 1 around the origin, and cell [0, 0] counted from
// each corner.
TEST(Geometry, GridCornersAndCellCentres) {
  auto game = TestLevel::random(8, 9).configure([](GameManager& g) { g.size = 1; }).build();
  VisualizedGrid grid;
  grid.gm = &game.gm();
  grid.SetValues();
  EXPECT_EQ(grid.Corners.BottomL, (Vec2{-4, -4.5f}));
  EXPECT_EQ(grid.Corners.TopL, (Vec2{-4, 4.5f}));
  EXPECT_EQ(grid.Corners.TopR, (Vec2{4, 4.5f}));
  EXPECT_EQ(grid.Corners.BottomR, (Vec2{4, -4.5f}));
  EXPECT_FLOAT_EQ(game.gm().boxPadding, 0.2f);
  using O = VisualizedGrid::GridOriginEnum;
  struct Case {
    O origin;
    int x, y;
    Vec3 centre;
  } cases[] = {{O::BottomLeft, 0, 0, {-3.5f, -4, 0}}, {O::TopLeft, 0, 0, {-3.5f, 4, 0}},
               {O::TopRight, 0, 0, {3.5f, 4, 0}},    {O::BottomRight, 0, 0, {3.5f, -4, 0}},
               {O::BottomLeft, 7, 8, {3.5f, 4, 0}},  {static_cast<O>(9), 1, 2, {-2.5f, -2, 0}}};
  for (const auto& c : cases) {
    grid.GridOrigin = c.origin;
    expectNear(grid(c.x, c.y), c.centre, std::string(gridOriginName(c.origin)) + " " + std::to_string(c.x));
  }
  // From the bottom left the centres are the cells' own positions.
  grid.GridOrigin = O::BottomLeft;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 9; ++y) expectNear(grid(x, y), game.cell(x, y).position, "cell position");
  expectNear(grid.TileSize2DPadded(), {0.8f, 0.8f, 0.01f}, "padded tile");
  expectNear(grid.TileSize3D(), {1, 1, 1}, "tile");
}

// The guides: eight corner strokes, every grid line, one padded box per cell; none asked, none
// drawn.
TEST(Geometry, GuideLinesFollowTheFlags) {
  auto game = TestLevel::random(3, 2).configure([](GameManager& g) { g.size = 2; }).build();
  VisualizedGrid grid;
  EXPECT_TRUE(grid.guides().lines.empty()) << "no manager, nothing drawn";
  grid.gm = &game.gm();
  EXPECT_TRUE(grid.guides().lines.empty() && grid.guides().boxes.empty());
  game.gm().showCorners = game.gm().showGrid = game.gm().showPaddedTile = true;
  const auto g = grid.guides();
  ASSERT_EQ(g.lines.size(), 8u + 3u + 4u);
  // The first corner: two strokes of one cell from the top left, half a unit nearer.
  expectNear(g.lines[0].from, {-3, 2, -0.5f}, "corner");
  expectNear(g.lines[0].to, {-1, 2, -0.5f}, "along the top");
  expectNear(g.lines[1].to, {-3, 0, -0.5f}, "down the side");
  expectNear(g.lines[8].from, {-3, -2, 0}, "lowest grid line");
  expectNear(g.lines[14].to, {3, 2, 0}, "rightmost grid line");
  ASSERT_EQ(g.boxes.size(), 6u);
  expectNear(g.boxes[0].size, {1.6f, 1.6f, 0.01f}, "padded box");
}

// Anchors on a 1080 x 1920 screen with an orthographic half height of 5.
TEST(Geometry, AnchorsPlaceObjectsOnTheScreen) {
  Engine engine;
  engine.camera.screenWidth = 1080;
  engine.camera.screenHeight = 1920;
  engine.camera.orthographicSize = 5;
  engine.camera.position = {1, 2, -10};
  const float pf = 5.0f / 960, W = 540 * pf, H = 5;
  using A = AnchorMultiResolution::ScreenAnchor;
  struct Case {
    A anchor;
    float a, b;
  } cases[] = {{A::TopRight, W - 100 * pf, H - 50 * pf}, {A::TopLeft, 100 * pf - W, H - 50 * pf},
               {A::Center, 100 * pf, 50 * pf},           {A::BottomCenter, 100 * pf, 50 * pf - H},
               {A::CenterRight, W - 100 * pf, 50 * pf}, {A::BottomLeft, 100 * pf - W, 50 * pf - H}};
  for (const auto& c : cases) {
    SceneObject& o = engine.create("anchored");
    auto& an = o.add<AnchorMultiResolution>();
    an.anchor = c.anchor;
    an.pixelInsetX = 100;
    an.pixelInsetY = 50;
    an.yTransform = 0.5f;
    an.setAnchor();
    EXPECT_FLOAT_EQ(an.pixelFactor, pf);
    expectNear(o.position(), {1 + c.a, 2 + c.b + 0.5f, 0}, "anchor " + std::to_string(int(c.anchor)));
  }
  engine.camera.orthographic = false;
  SceneObject& o = engine.create("perspective");
  auto& an = o.add<AnchorMultiResolution>();
  an.setAnchor();
  EXPECT_TRUE(Log::contains("Camera is not set to orthographic!"));
  EXPECT_FLOAT_EQ(an.pixelFactor, 1.0f / 960) << "the configured orthoSize";
}

// The text the simulator prints for --grid.
TEST(Geometry, GridReportListsCornersAndCells) {
  GridShape s;
  s.boardWidth = 2;
  s.boardHeight = 1;
  s.size = 1;
  const auto lines = gridReport(s);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "board 2 x 1, size 1, padded tile 0.8, cells counted from BottomLeft",
                       "corners TopL (-1, 0.5) TopR (1, 0.5) BottomL (-1, -0.5) BottomR (1, -0.5) z 0",
                       "cell [0, 0] (-0.5, 0, 0)",
                       "cell [1, 0] (0.5, 0, 0)",
                   }));
}

// `gemfall-sim LEVEL --grid` prints that report for the level's board.
TEST(Geometry, SimulatorPrintsTheGrid) {
  std::ostringstream out, err;
  const int rc = sim::runSimCommand({std::string(GEMFALL_SOURCE_DIR) + "/levels/classic/001.json", "--grid"}, out, err);
  ASSERT_EQ(rc, 0) << err.str();
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l);
  ASSERT_EQ(got.size(), 2u + 8 * 10);
  EXPECT_EQ(got[1], "corners TopL (-16, 20) TopR (16, 20) BottomL (-16, -20) BottomR (16, -20) z 0");
  EXPECT_EQ(got[2], "cell [0, 9] (-14, 18, 0)");
  EXPECT_EQ(got.back(), "cell [7, 0] (14, -18, 0)");
}

// The debug key shows the guides the flags ask for over the board, and hides them again.
TEST(Geometry, TheDebugKeyTogglesTheGuides) {
  auto game = TestLevel::random(3, 2).configure([](GameManager& g) { g.showGrid = g.showPaddedTile = true; }).build();
  SceneObject& board = game.gm().object();
  board.add<VisualizedGrid>();
  auto& overlay = board.add<GuideOverlay>();
  auto sprites = [&] {
    int n = 0;
    for (auto& c : board.children())
      if (c->name() == "guide") ++n;
    return n;
  };
  std::vector<int> seen;
  for (int press = 0; press < 2; ++press) {
    game.engine().input.keyPressed(Key::Debug);
    game.advance(1.0 / 60);
    game.advance(1.0 / 60);  // destruction happens at the end of a frame
    seen.push_back(sprites());
  }
  EXPECT_EQ(seen, (std::vector<int>{(3 + 1) + (2 + 1) + 6 * 4, 0}));
  EXPECT_FALSE(overlay.shown());
}
