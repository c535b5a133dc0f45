#include <gtest/gtest.h>

#include "fx/CustomAnimations.h"
#include "panels/EmptyPanel.h"
#include "panels/FrostPanel.h"
#include "panels/LockedPanel.h"
#include "panels/RockPanel.h"
#include "panels/ShadedPanel.h"
#include "support/PanelFixture.h"

using namespace gf;
using namespace gf::test;

namespace {
// Marks used by the boards below: E hole, L lock, K rock, S shade, F frost.
TestLevel obstacles(std::vector<std::string> rows) {
  return TestLevel::fromRows(std::move(rows))
      .colours(6)
      .configure(noReshuffle())
      .panelMark('E', kind<EmptyPanel>("EmptyPanel"))
      .panelMark('L', kind<LockedPanel>("LockedPanel"))
      .panelMark('K', kind<RockPanel>("RockPanel"))
      .panelMark('S', kind<ShadedPanel>("ShadedPanel"))
      .panelMark('F', kind<FrostPanel>("FrostPanel"));
}
std::string kindAt(Game& g, int x, int y) { return g.cell(x, y).panel->pnd->kindName; }
}  // namespace

// Holes pass falling pieces on and never hold one; solid cells (rock, frost) make the pieces
// beside them slide in diagonally; nothing falls out of frost.
TEST(Obstacles, PiecesFallThroughHolesAndSlideAroundSolidCells) {
  struct Case {
    const char* what;
    std::vector<std::string> start, settled;
  } cases[] = {
      {"a piece falls through a hole into the empty cell below",
       {"R G  B",
        "G .E Y",
        "B .  R"},
       {"R ?  B",
        "G .  Y",
        "B G  R"}},
      {"a hole over a filled cell wants nothing",
       {"R G  B",
        "G .E Y",
        "B Y  R"},
       {"R G  B",
        "G .  Y",
        "B Y  R"}},
      {"under a rock the lower side slides in first",
       {"G B  Y",
        "B .K G",
        "Y .  B"},
       {"? B  Y",
        "G .  G",
        "Y B  B"}},
      {"frozen pieces stay; the lower side slides in under them",
       {"G B  Y",
        "B RF G",
        "Y .  B"},
       {"? B  Y",
        "G R  G",
        "Y B  B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = obstacles(c.start).build();
    ASSERT_TRUE(atRest(game));
    EXPECT_TRUE(rowsMatch(game.rows(), c.settled));
  }
}

// A tall column of holes passes pieces down to the one cell under it, and stays empty.
TEST(Obstacles, ATallColumnOfHolesPassesPiecesThrough) {
  std::vector<std::string> rows{"R G"};
  for (int i = 0; i < 24; ++i) rows.push_back(i % 2 ? ".E B" : ".E Y");
  rows.push_back(". G");
  auto game = obstacles(rows).build();
  ASSERT_TRUE(atRest(game));
  EXPECT_TRUE(game.cell(0, 0).isFilled());
  for (int y = 1; y <= 24; ++y) EXPECT_FALSE(game.cell(0, y).isFilled()) << "hole at y " << y;
  EXPECT_TRUE(game.cell(0, 25).isFilled());
}

// The player cannot move a locked or frozen piece, nor move a piece onto one; holes and
// rocks hold nothing to move.
TEST(Obstacles, LockedAndFrozenPiecesCannotBeSwapped) {
  const std::vector<std::string> start = {
      "Y P Y P",
      "P Y P Y",
      "R RL GF R",
  };
  struct Drag {
    int x, y;
    SwitchedWith dir;
  } drags[] = {{1, 0, SwitchedWith::RIGHT}, {0, 0, SwitchedWith::RIGHT}, {2, 0, SwitchedWith::UP}, {3, 0, SwitchedWith::LEFT}};
  for (const auto& d : drags) {
    auto game = obstacles(start).build();
    game.drag(d.x, d.y, d.dir);
    game.advance(1);
    EXPECT_EQ(game.gm().moves(), 0) << d.x << "," << d.y;
    EXPECT_TRUE(rowsMatch(game.rows(), start));
  }
  auto game = obstacles(start).build();
  for (auto& m : game.gm().possibleMoves())
    EXPECT_FALSE((m.x == 1 || m.x == 2) && m.y == 0) << "offered a move of the piece at " << m.x << "," << m.y;
}

// One match next to each obstacle: rock and frost take the splash, lock and shade do not.
// The obstacle stands above the right end of the line R R R that the drag makes.
TEST(Obstacles, SplashWearsRockAndFrostOnly) {
  struct Case {
    const char* token;
    const char* kind;
    int durabilityAfter;
  } cases[] = {{".K", "RockPanel", 0}, {"GF", "FrostPanel", 0}, {"GL", "LockedPanel", 1}, {"GS", "ShadedPanel", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto game = obstacles({
                              "Y P Y P",
                              std::string("P Y ") + c.token + " Y",
                              "R R B R",
                          })
                    .configure(strengths({"1 1 1 1", "1 1 2 1", "1 1 1 1"}))
                    .build();
    ASSERT_EQ(game.cell(2, 1).panel->durability, 1);
    game.drag(3, 0, SwitchedWith::LEFT);
    game.advance(0.45);
    ASSERT_EQ(game.gm().moves(), 1);
    EXPECT_EQ(kindAt(game, 2, 1), c.kind);
    EXPECT_EQ(game.cell(2, 1).panel->durability, c.durabilityAfter);
  }
}

// A worn-out rock becomes a basic cell, which gravity then fills like any other.
TEST(Obstacles, ABrokenRockIsRefilled) {
  auto game = obstacles({
                            "Y P Y P",
                            "P Y .K Y",
                            "R R B R",
                        })
                  .build();
  game.gm().panelTypes[0]->kindName = "BasicPanel";
  game.drag(3, 0, SwitchedWith::LEFT);
  ASSERT_TRUE(atRest(game));
  EXPECT_EQ(kindAt(game, 2, 1), "BasicPanel");
  EXPECT_TRUE(game.cell(2, 1).isFilled());
  const auto hits = game.eventsNamed("panel");
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[0].data["change"], "splash");
  EXPECT_EQ(hits[1].data["change"], "basic");
}

// Pieces on locks and shades match and are destroyed as usual, and each destruction wears
// the panel; at strength 1 the panel turns basic and the new piece there can be swapped.
TEST(Obstacles, MatchesOnLocksAndShadesWearThem) {
  struct Case {
    char mark;
    const char* kind;
    int strength;
    const char* kindAfter;
    int durabilityAfter;
    const char* sound;
  } cases[] = {
      {'L', "LockedPanel", 1, "BasicPanel", 0, "LOCKP"},
      {'L', "LockedPanel", 2, "LockedPanel", 0, "LOCKP"},
      {'S', "ShadedPanel", 2, "ShadedPanel", 0, "SHADEDP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " of strength " + std::to_string(c.strength));
    auto game = obstacles({
                              "Y P Y P",
                              "P Y R Y",
                              std::string("R R") + c.mark + " B R",
                          })
                    .configure(strengths({"1 1 1 1", "1 1 1 1", "1 " + std::to_string(c.strength) + " 1 1"}))
                    .build();
    game.gm().panelTypes[0]->kindName = "BasicPanel";
    game.drag(2, 1, SwitchedWith::DOWN);  // R comes down: R R R along the bottom
    game.advance(0.45);
    ASSERT_EQ(game.gm().moves(), 1);
    EXPECT_EQ(kindAt(game, 1, 0), c.kindAfter);
    EXPECT_EQ(game.cell(1, 0).panel->durability, c.durabilityAfter);
    EXPECT_EQ(std::count(game.sounds().begin(), game.sounds().end(), c.sound), 1);
    ASSERT_TRUE(atRest(game));
    EXPECT_TRUE(game.cell(1, 0).isFilled());
    EXPECT_EQ(game.cell(1, 0).panel->isSwitchable(), std::string(c.kindAfter) != "LockedPanel");
  }
}

// A frozen piece never joins a line, even one its colour completes; the frost stays whole.
TEST(Obstacles, FrozenPiecesNeverMatch) {
  const std::vector<std::string> start = {
      "Y P Y",
      "P Y P",
      "R R RF",
  };
  auto game = obstacles(start).build();
  ASSERT_TRUE(atRest(game));
  EXPECT_TRUE(rowsMatch(game.rows(), start));
  EXPECT_EQ(game.gm().score(), 0);
  EXPECT_EQ(game.cell(2, 0).panel->durability, 0);
}

// The shaded goal counts durability + 1 over the shaded cells: 2, then 1, then 0 once the
// cell has turned basic.
TEST(Obstacles, ShadedCellsCountDownToZero) {
  auto game = obstacles({"RS G", "GS B"}).configure(strengths({"2 1", "1 1"})).build();
  EXPECT_EQ(ShadedPanel::shadedLeft(game.gm()), 3);
  Board& c = game.cell(0, 1);
  std::vector<int> left;
  for (int i = 0; i < 2; ++i) {
    c.panel->gotHit();
    left.push_back(ShadedPanel::shadedLeft(game.gm()));
  }
  EXPECT_EQ(left, (std::vector<int>{2, 1}));
  game.cell(0, 0).panel->gotHit();
  EXPECT_EQ(ShadedPanel::shadedLeft(game.gm()), 0);
}

// A power's timed destruction reaches a frozen cell too: the piece survives (frost forbids
// destroying it), the frost loses a point, and at the last point the piece is free again.
TEST(Obstacles, PowersThawFrostDirectly) {
  auto game = obstacles({"Y P Y", "P GF P", "Y P Y"}).configure(strengths({"1 1 1", "1 2 1", "1 1 1"})).build();
  game.gm().panelTypes[0]->kindName = "BasicPanel";
  std::vector<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    game.gm().destroyInTime(1, 1, 0.1f, 10);
    game.advance(0.2);
    seen.push_back(kindAt(game, 1, 1) + " " + std::to_string(game.cell(1, 1).panel->durability) + " " +
                   game.rows()[1]);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"FrostPanel 0 P G P", "BasicPanel 0 P G P"}));
  EXPECT_NE(std::find(game.sounds().begin(), game.sounds().end(), "ICEP"), game.sounds().end());
  EXPECT_GE(game.gm().object().get<CustomAnimations>()->placed, 1) << "the frost's hit effect";
  EXPECT_TRUE(game.cell(1, 1).panel->isSwitchable());
}
