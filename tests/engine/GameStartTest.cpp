/*
 * Builds boards through TestLevel and checks the state in which a game begins: cell positions and
 * visuals, drawn and preset colours, layout panels, the removal of standing lines and the gravity.
 * Settings enter through the configure callback, and the result is read back from the cells of the
 * built game. Where the outcome is drawn at random, a test repeats over fixed seeds and checks a
 * rule that must hold for each one, or collects what was seen over them all. Failures that the
 * engine reports without stopping are read from the shared Log. The last test also sets up an
 * Engine by hand, to start a manager that has no kinds at all.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// Lines of three of one colour standing on the board, as the player would see them.
int standingLines(Game& g) {
  GameManager& gm = g.gm();
  // An empty cell gives -1, which is no colour number, so a gap can never continue a line.
  auto colour = [&](int x, int y) { return g.cell(x, y).isFilled() ? g.cell(x, y).piece->slotNum : -1; };
  int lines = 0;
  for (int x = 0; x < gm.boardWidth; ++x)
    for (int y = 0; y < gm.boardHeight; ++y) {
      const int c = colour(x, y);
      // Without this skip, three empty cells in a row would count as a line of colour -1.
      if (c < 0) continue;
      // Counts windows of three rather than whole lines: a run of four adds 2 and a run of five
      // adds 3. The bound is tested before colour() is called, because a cell past the edge must
      // not be dereferenced. On a board 4 wide, x may be 0 or 1 here.
      if (x + 2 < gm.boardWidth && colour(x + 1, y) == c && colour(x + 2, y) == c) ++lines;
      if (y + 2 < gm.boardHeight && colour(x, y + 1) == c && colour(x, y + 2) == c) ++lines;
    }
  return lines;
}
}  // namespace

TEST(GameStart, DefaultBoardIsFourByFourCentredOnTheManager) {
  GameManager fresh;
  EXPECT_EQ(fresh.boardWidth, 4);
  EXPECT_EQ(fresh.boardHeight, 4);
  EXPECT_FLOAT_EQ(fresh.size, 4.0f);
  EXPECT_EQ(fresh.NumOfActiveType, 3);
  EXPECT_EQ(fresh.currentGravity, Gravity::DOWN);
  EXPECT_TRUE(fresh.canMove());

  auto game = TestLevel::random(4, 4).build();
  // Cells are 4 apart and centred on the manager, so a column stands at (x - 1.5) * 4: column 0 at
  // -6, column 1 at -2, column 3 at 6.
  EXPECT_EQ(game.cell(0, 0).localPos, Vec3(-6, -6, 0));
  EXPECT_EQ(game.cell(3, 3).localPos, Vec3(6, 6, 0));
  EXPECT_EQ(game.cell(1, 0).localPos, Vec3(-2, -6, 0));
  EXPECT_FLOAT_EQ(game.gm().boxPadding, 0.8f);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      const Board& c = game.cell(x, y);
      EXPECT_EQ(c.arrayRef, (std::array<int, 2>{x, y}));
      ASSERT_TRUE(c.isFilled());
      // Has to be an ASSERT, since the lines below go through this pointer.
      ASSERT_NE(c.piece->thisPiece, nullptr) << "visuals exist after scene start";
      EXPECT_EQ(c.piece->thisPiece->parent(), &game.gm().object());
      EXPECT_EQ(c.piece->thisPiece->position(), c.position);
      // A 1 x 1 skin fills the cell less its margin: 4 - 0.8.
      EXPECT_FLOAT_EQ(c.piece->thisPiece->localScale().x, 3.2f);
      ASSERT_NE(c.panel, nullptr);
      EXPECT_NE(c.panel->defaultPanel, nullptr);
    }
}

TEST(GameStart, ColoursAreBoundedByActiveTypesAndSkins) {
  // The number of colours in play is the lower of the two settings: 8 active types with 6 skins
  // still give only colours 0 to 5.
  struct Case {
    int active, skins;
    std::set<int> expected;
  } cases[] = {
      {3, 6, {0, 1, 2}},
      {8, 6, {0, 1, 2, 3, 4, 5}},
      {1, 6, {0}},
  };
  for (const auto& c : cases) {
    // Collected over all four seeds and compared for equality, so the test fails both on a colour
    // out of range and on one that is never drawn. The starting boards alone give 4 * 64 = 256
    // draws.
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      auto game = TestLevel::random(8, 8).colours(c.active).skins(c.skins).seed(seed).build();
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) seen.insert(game.cell(x, y).piece->slotNum);
      game.advance(3);  // refills draw colours too
      // After three seconds of play a cell may be empty between a clearing and its refill, so this
      // pass asks isFilled() first, unlike the one on the fresh board.
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
          if (game.cell(x, y).isFilled()) seen.insert(game.cell(x, y).piece->slotNum);
    }
    EXPECT_EQ(seen, c.expected) << "active " << c.active << ", skins " << c.skins;
  }
}

TEST(GameStart, PreStartEliminationLeavesNoLine) {
  for (int colours : {2, 3, 6})
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      auto game = TestLevel::random(8, 10).colours(colours).seed(seed).configure([](GameManager& g) {
                    g.eliminatePreStartMatch = true;
                  }).build();
      // A board on which the scan gave up may still hold lines, so that seed is not judged.
      if (Log::contains("failed to eliminate pre-start match")) continue;  // allowed, rare
      EXPECT_EQ(standingLines(game), 0) << colours << " colours, seed " << seed;
    }
}

TEST(GameStart, EliminationIsSkippedWithOneColourAndGivesUpOnAnImpossibleBoard) {
  {
    auto game = TestLevel::random(5, 5).colours(1).configure([](GameManager& g) { g.eliminatePreStartMatch = true; }).build();
    // With a single colour each row and column of five holds three windows, 5 * 3 + 5 * 3 = 30 in
    // all, which shows that the board was left as drawn.
    EXPECT_GT(standingLines(game), 0);
    // Tells a skipped elimination from one that was tried and failed: both leave lines, but only
    // the failed one logs.
    EXPECT_FALSE(Log::contains("failed to eliminate"));
  }
  // Three active colours but one skin: every re-roll draws the same colour again. The scan
  // gives up with its error line and the game starts anyway.
  auto game = TestLevel::random(5, 5).colours(3).skins(1).configure([](GameManager& g) {
                g.eliminatePreStartMatch = true;
              }).build();
  EXPECT_TRUE(Log::contains("failed to eliminate pre-start match..."));
  EXPECT_GT(standingLines(game), 0);
}

TEST(GameStart, AdventureModeDrawsAnyGravityAndClassicKeepsIt) {
  std::set<Gravity> seen;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    auto game = TestLevel::random(4, 4).seed(seed).configure([](GameManager& g) {
                  // Starts from LEFT in both halves of the test, so the classic game shows that
                  // the set value survives and the adventure games show that it is replaced.
                  g.currentGravity = Gravity::LEFT;
                  g.links.isAdventureMode = [] { return true; };
                }).build();
    seen.insert(game.gm().currentGravity);
  }
  EXPECT_EQ(seen.size(), 4u);
  auto classic = TestLevel::random(4, 4).configure([](GameManager& g) { g.currentGravity = Gravity::LEFT; }).build();
  EXPECT_EQ(classic.gm().currentGravity, Gravity::LEFT);
}

namespace {
class StrongPanel : public BasicPanel {
public:
  // A default strength of 3 can be told apart from the layout strengths of 0 and 1 used below, so
  // a 3 in pStrength must have come from this kind.
  StrongPanel() { defaultStrength = 3; }
};
}  // namespace

TEST(GameStart, TheLayoutArraysRunRowByRowFromTheTop) {
  auto game = TestLevel::random(3, 2)
                  .panelMark('s', [] { return std::make_unique<StrongPanel>(); })
                  .configure([](GameManager& g) {
                    auto* layout = g.object().get<BoardLayout>();
                    // Entries run from the top row down while y runs up, so an entry is (height -
                    // 1 - y) * width + x. On this board of 3 by 2, cell [2, 0] is (2 - 1 - 0) * 3
                    // + 2 = 5.
                    layout->panelArray = {1, 0, 0, 0, 0, 1};  // index 1: the strong panel
                    layout->pStrength = {1, 0, 0, 0, 0, 0};
                  })
                  .build();
  auto* strong = game.panelKinds['s'];
  EXPECT_EQ(game.cell(0, 1).panel->pnd, strong) << "entry 0 is the top left cell";
  EXPECT_EQ(game.cell(2, 0).panel->pnd, strong) << "entry 5 is the bottom right cell";
  EXPECT_NE(game.cell(2, 1).panel->pnd, strong);
  EXPECT_NE(game.cell(0, 0).panel->pnd, strong);
  EXPECT_EQ(game.cell(0, 1).panel->durability, 0) << "a layout strength of s gives s - 1";
  // Entry 5 has the strong kind but a layout strength of 0, so its durability is 0 - 1 = -1. The
  // default strength of 3 is not used at this point.
  EXPECT_EQ(game.cell(2, 0).panel->durability, -1);
  auto* layout = game.gm().object().get<BoardLayout>();
  EXPECT_EQ(layout->indexOf(0, 1), 0);
  EXPECT_EQ(layout->indexOf(2, 1), 2);
  EXPECT_EQ(layout->indexOf(0, 0), 3);
  EXPECT_EQ(layout->indexOf(2, 0), 5);
  layout->setPanel(1, 1);
  EXPECT_EQ(layout->pStrength[1], 3) << "choosing a kind gives its default strength";
  // Entry 1 holds kind 1 after setPanel, and 1 - 3 = -2. A result below zero goes to the last
  // index whatever its size, not two places from the end as a modulo would.
  layout->togglePanel(1, -3);
  EXPECT_EQ(layout->panelArray[1], int(game.gm().panelTypes.size()) - 1) << "a negative result wraps to the last kind";
  layout->colorArray = {0, 0, 0, 0, 0, 0};
  layout->toggleColor(0, -1);
  // 0 - 1 wraps to NumOfActiveType itself, not to one less as with the panel kinds: colour entries
  // run from 0 up to and including that number.
  EXPECT_EQ(layout->colorArray[0], game.gm().NumOfActiveType);
}

TEST(GameStart, PresetColoursAreRelativeAndShareOneOffset) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    auto game = TestLevel::random(3, 1).colours(5).seed(seed).configure([](GameManager& g) {
                  g.object().get<BoardLayout>()->colorArray = {1, 2, 1};
                }).build();
    const int a = game.cell(0, 0).piece->slotNum, b = game.cell(1, 0).piece->slotNum;
    EXPECT_EQ(game.cell(2, 0).piece->slotNum, a) << "the same number, the same colour";
    // The modulo covers an offset that runs past the last colour: with five colours and a = 4, the
    // next number gives colour 0.
    EXPECT_EQ(b, (a + 1) % 5) << "consecutive numbers, consecutive colours";
  }
}

TEST(GameStart, ARandomScatterKeepsEachKindWithinItsLimit) {
  int total = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    auto game = TestLevel::random(6, 6).seed(seed).configure([](GameManager& g) {
                  auto* layout = g.object().get<BoardLayout>();
                  layout->randomOnStart = true;
                  layout->randomPanelLimit = {{"basic", 0}, {"solid", 3}};
                }).build();
    int solid = 0;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y) solid += game.cell(x, y).panel->pnd == game.panelKinds['#'];
    EXPECT_LE(solid, 3) << "seed " << seed;
    total += solid;
  }
  // The limit above would also hold if no solid panel were ever placed. Eight boards with at most
  // 3 each give 24 at the most, so more than 8 shows that the scatter really works.
  EXPECT_GT(total, 8) << "with one chance in four per cell, the limit is usually reached";
}

TEST(GameStart, ABoardWithoutCellsOrKindsStillRuns) {
  auto empty = TestLevel::random(0, 3).build();
  empty.advance(5);
  EXPECT_EQ(empty.gm().cell(0, 0), nullptr);
  EXPECT_TRUE(empty.gm().possibleMoves().empty());

  Engine e;
  // The echo is a setting shared by all tests, so it is switched back on at the end.
  Log::setEcho(false);
  auto obj = std::make_unique<SceneObject>("GameManagerPanel");
  // The reference stays valid after obj is moved into the scene, since moving a unique_ptr hands
  // over the pointer and leaves the object where it is.
  auto& gm = obj->add<GameManager>();  // no piece or panel manager: a configuration fault
  e.root().addChild(std::move(obj));
  EXPECT_TRUE(Log::contains("no piece kinds"));
  // 300 frames of a sixtieth of a second make five seconds of play, time enough for the loops to
  // run many times on a board without kinds.
  for (int i = 0; i < 300; ++i) e.frame(1.0 / 60);
  ASSERT_NE(gm.cell(3, 3), nullptr) << "the default board, 4 x 4";
  EXPECT_FALSE(gm.cell(0, 0)->piece->thisPiece) << "no skins, no visuals";
  Log::setEcho(true);
}
