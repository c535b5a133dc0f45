#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "panels/LockedPanel.h"
#include "panels/RockPanel.h"
#include "support/PanelFixture.h"

using namespace gf;
using namespace gf::test;

namespace {
// A normal kind that is special: preset colours must leave it alone.
class SpecialTestPiece : public NormalPiece {
public:
  SpecialTestPiece() { isSpecial = true; }
};

std::function<void(GameManager&)> layout(std::function<void(BoardLayout&)> f) {
  return [f](GameManager& g) { f(*g.object().get<BoardLayout>()); };
}
}  // namespace

// The per-cell arrays run row by row from the top row, left to right, on a 3 x 2 board.
TEST(BoardLayout, CellsAreStoredTopRowFirst) {
  auto game = TestLevel::fromRows({"R G B", "G B R"})
                  .panelMark('L', kind<LockedPanel>("LockedPanel"))
                  .panelMark('K', kind<RockPanel>("RockPanel"))
                  .configure(layout([](BoardLayout& l) {
                    l.panelArray = {1, 0, 2, 0, 0, 1};
                    l.pStrength = {1, 0, 3, 1, 1, 2};
                  }))
                  .build();
  auto& l = *game.gm().object().get<BoardLayout>();
  // The fixture lists its marked kinds in the order of their marks: 1 rock, 2 lock.
  struct Case {
    int index, x, y;
    const char* kind;
    int durability;
  } cases[] = {{0, 0, 1, "RockPanel", 0}, {1, 1, 1, "", -1}, {2, 2, 1, "LockedPanel", 2},
               {3, 0, 0, "", 0},          {5, 2, 0, "RockPanel", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(l.indexOf(c.x, c.y), c.index);
    EXPECT_EQ(game.cell(c.x, c.y).panel->pnd->kindName, c.kind) << c.index;
    EXPECT_EQ(game.cell(c.x, c.y).panel->durability, c.durability) << "strength s gives durability s - 1, entry " << c.index;
  }
}

// Preset colours are numbers relative to an offset drawn at each start: equal numbers share a
// colour, different numbers differ, and which colours they are rotates with the offset.
TEST(BoardLayout, PresetColoursRotateWithTheOffset) {
  struct Case {
    int offset, number, colour;
  } cases[] = {{4, 1, 0}, {4, 2, 1}, {0, 1, 1}, {0, 2, 2}, {8, 5, 3}};
  for (const auto& c : cases) EXPECT_EQ(BoardLayout::presetColour(c.offset, c.number, 5), c.colour);

  std::set<int> offsets;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    auto game = TestLevel::random(3, 2)
                    .colours(5)
                    .seed(seed)
                    .pieceMark('s', [] { return std::make_unique<SpecialTestPiece>(); })
                    .configure(layout([](BoardLayout& l) { l.colorArray = {1, 2, 1, 2, 0, 3}; }))
                    .build();
    const int o = game.gm().object().get<BoardLayout>()->colourOffset;
    offsets.insert(o);
    EXPECT_EQ(game.cell(0, 1).piece->slotNum, (o + 1) % 5);
    EXPECT_EQ(game.cell(2, 1).piece->slotNum, (o + 1) % 5);
    EXPECT_EQ(game.cell(1, 1).piece->slotNum, (o + 2) % 5);
    EXPECT_EQ(game.cell(0, 0).piece->slotNum, (o + 2) % 5);
    EXPECT_EQ(game.cell(2, 0).piece->slotNum, (o + 3) % 5);
  }
  EXPECT_GT(offsets.size(), 3u) << "the offset changes from play to play";
}

// A preset piece takes the kind's own colour; a preset colour on it is ignored.
TEST(BoardLayout, PresetColourLeavesSpecialPiecesAlone) {
  int colour[2];
  for (int withColour = 0; withColour < 2; ++withColour) {
    auto game = TestLevel::random(3, 2)
                    .seed(3)
                    .pieceMark('s', [] { return std::make_unique<SpecialTestPiece>(); })
                    .configure(layout([withColour](BoardLayout& l) {
                      l.pieceArray = {0, 1, 0, 0, 0, 0};
                      l.colorArray = {0, withColour ? 2 : 0, 0, 0, 0, 0};
                    }))
                    .build();
    ASSERT_TRUE(game.cell(1, 1).piece->pd->isSpecial);
    colour[withColour] = game.cell(1, 1).piece->slotNum;
  }
  EXPECT_EQ(colour[0], colour[1]);
}

// The random scatter: each cell becomes the rock one time in six (one in the three kinds of
// the fixture, then one in two), never more often than the kind's limit; every cell gets its
// kind's default strength. (The chance itself: RandomScatterChanceOrderAndOffset.)
TEST(BoardLayout, RandomScatterKeepsToTheLimit) {
  struct Case {
    int limit, lo, hi;
  } cases[] = {{3, 3, 3}, {0, 0, 0}, {1000, 15, 35}};
  for (const auto& c : cases) {
    auto game = TestLevel::random(10, 10)
                    .seed(std::uint64_t(7 + c.limit))
                    .panelMark('K', kind<RockPanel>("RockPanel"))
                    .configure(layout([&c](BoardLayout& l) {
                      l.randomOnStart = true;
                      l.panelArray.assign(100, 1);  // the scatter keeps no authored panel
                      l.randomPanelLimit = {{"basic", 100}, {"rock", c.limit}, {"solid", 0}};
                    }))
                    .build();
    auto& l = *game.gm().object().get<BoardLayout>();
    int rocks = 0;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) rocks += game.cell(x, y).panel->pnd->kindName == "RockPanel";
    EXPECT_GE(rocks, c.lo) << "limit " << c.limit;
    EXPECT_LE(rocks, c.hi) << "limit " << c.limit;
    EXPECT_EQ(l.randomPanelCount[1], rocks);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(l.pStrength[std::size_t(i)], l.panelArray[std::size_t(i)] == 1 ? 1 : 0);
  }
}

// One chance in 2 x the number of kinds for each kind on each cell; the cells in the order of
// the arrays (top row first), so the top rows use a kind's limit first; and a colour offset
// drawn from 0 to 8.
TEST(BoardLayout, RandomScatterChanceOrderAndOffset) {
  auto scatter = [](int w, int h, int rockLimit, int solidLimit, std::uint64_t seed) {
    auto game = TestLevel::random(w, h)
                    .seed(seed)
                    .panelMark('K', kind<RockPanel>("RockPanel"))
                    .configure(layout([=](BoardLayout& l) {
                      l.randomOnStart = true;
                      l.randomPanelLimit = {{"basic", w * h}, {"rock", rockLimit}, {"solid", solidLimit}};
                    }))
                    .build();
    return std::make_pair(game.gm().object().get<BoardLayout>()->panelArray,
                          game.gm().object().get<BoardLayout>()->colourOffset);
  };
  // 900 cells, three kinds: each obstacle kind on about 150 (one in six).
  const std::vector<int> cells = scatter(30, 30, 900, 900, 5).first;
  for (int k : {1, 2}) {
    const auto n = std::count(cells.begin(), cells.end(), k);
    EXPECT_GE(n, 115) << "kind " << k;
    EXPECT_LE(n, 185) << "kind " << k;
  }
  // A limit of 4: the first four cells drawn for the rock, all in the top half.
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const std::vector<int> a = scatter(10, 10, 4, 0, seed).first;
    ASSERT_EQ(std::count(a.begin(), a.end(), 1), 4) << seed;
    const auto last = std::find(a.rbegin(), a.rend(), 1);
    EXPECT_LT(a.rend() - last - 1, 50) << "seed " << seed << ": a rock in the lower rows";
  }
  std::set<int> offsets;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) offsets.insert(scatter(3, 2, 0, 0, seed).second);
  EXPECT_EQ(offsets.size(), 9u);
  EXPECT_EQ(*offsets.begin(), 0);
  EXPECT_EQ(*offsets.rbegin(), 8);
}

// The editing steps wrap around their ranges and reset strengths to the kind's default.
TEST(BoardLayout, EditingStepsWrap) {
  auto game = TestLevel::random(3, 2)
                  .colours(4)
                  .panelMark('K', kind<RockPanel>("RockPanel"))
                  .configure(layout([](BoardLayout& l) { l.pStrength = {5, 5, 5, 5, 5, 5}; }))
                  .build();
  auto& l = *game.gm().object().get<BoardLayout>();
  const int kinds = int(game.gm().panelTypes.size());  // basic, rock and the fixture's solid
  ASSERT_EQ(kinds, 3);
  struct Case {
    const char* what;
    std::function<void()> step;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {"colour 0 back one: the last colour", [&] { l.colorArray[0] = 0; l.toggleColor(0, -1); }, [&] { return l.colorArray[0]; }, 4},
      {"last colour on one: random", [&] { l.colorArray[0] = 4; l.toggleColor(0, 1); }, [&] { return l.colorArray[0]; }, 0},
      {"colour on two", [&] { l.colorArray[0] = 1; l.toggleColor(0, 2); }, [&] { return l.colorArray[0]; }, 3},
      {"panel 0 back one: the last kind", [&] { l.panelArray[1] = 0; l.togglePanel(1, -1); }, [&] { return l.panelArray[1]; }, 2},
      {"panel past the last: basic", [&] { l.panelArray[1] = 2; l.togglePanel(1, 1); }, [&] { return l.panelArray[1]; }, 0},
      {"toggling sets the default strength", [&] { l.panelArray[2] = 0; l.togglePanel(2, 1); }, [&] { return l.pStrength[2]; }, 1},
      {"set panel sets the default strength", [&] { l.setPanel(3, 0); }, [&] { return l.pStrength[3]; }, 0},
      {"piece 0 back one: the last kind", [&] { l.pieceArray[4] = 0; l.togglePiece(4, -1); }, [&] { return l.pieceArray[4]; }, int(game.gm().pieceTypes.size()) - 1},
      {"click all moves every cell", [&] { l.resetPanelOnly(); l.clickAll(1); }, [&] { return l.panelArray[0] + l.panelArray[5]; }, 2},
      {"reset clears colours", [&] { l.colorArray[5] = 3; l.resetMe(); }, [&] { return l.colorArray[5] + l.panelArray[5] + l.pStrength[5]; }, 0},
  };
  for (const auto& c : cases) {
    c.step();
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
}
