/*
 * Checks the treasure goal of a level: when a refill may bring a treasure, how treasures that
 * reach a goal cell are collected, and how gravity decides where those cells lie. Most tests draw
 * a board and pass withGoals a setup for its WinningConditions, which has taken effect by the time
 * build() returns. They then read the counters, the treasure list and the events, either at once,
 * after advancing time, or after a direct call. Collected treasures and those still in the list
 * together use up the level's number, and that sum ties the spawning tests to the collecting ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GoalsFixture.h"
#include "goals/TreasureDirection.h"

using namespace gf;
using namespace gf::test;

namespace {
// Counts from the cells themselves, not from treasureList, so a test can compare the two.
int treasuresOnBoard(Game& game) {
  int n = 0;
  for (int x = 0; x < game.gm().boardWidth; ++x)
    for (int y = 0; y < game.gm().boardHeight; ++y) {
      Board& c = game.cell(x, y);
      if (c.isFilled() && c.piece->pd->kindName == "TreasurePiece") ++n;
    }
  return n;
}

// The parameters are captured by value because the returned setup runs after this call has ended.
// goalCells fixes only how many goal cells there are; their coordinates are worked out later from
// the board and gravity.
std::function<void(WinningConditions&)> treasureGame(int num, int maxOn, int chance, int goalCells) {
  return [=](WinningConditions& wc) {
    wc.isTreasureGame = true;
    wc.numOfTreasures = num;
    wc.maxOnScreen = maxOn;
    wc.chanceToSpawn = chance;
    wc.treasureGoal.assign(std::size_t(goalCells), CellRef{});
  };
}
}  // namespace

TEST(Treasure, ChanceToSpawnIsOneInTheWholePartOfItsInverse) {
  // The fraction is dropped: 100 / 30 gives 3 and 100 / 40 gives 2, so 40 % spawns as often as 50
  // %. From 51 up the result is 1, a treasure on every draw. Zero percent has no inverse and gives
  // 0.
  struct Case {
    int percent, oneIn;
  } cases[] = {{10, 10}, {25, 4}, {30, 3}, {40, 2}, {50, 2}, {51, 1}, {100, 1}, {1, 100}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(WinningConditions::spawnOneIn(c.percent), c.oneIn) << c.percent << "%";
}

TEST(Treasure, RefillsGetTreasuresAtTheDrawnRate) {
  for (int percent : {10, 25, 30, 40, 100}) {
    Outcome out;
    // Limits of a million keep the caps out of play, so only the draw decides.
    auto game = withGoals(TestLevel::fromRows(kQuiet), out, treasureGame(1000000, 1000000, percent, 0)).build();
    WinningConditions& wc = goals(game);
    const int n = 20000;
    int yes = 0;
    for (int i = 0; i < n; ++i) yes += wc.canSpawnTreasure() ? 1 : 0;
    // The expected rate comes from the rounded value, not the percentage: 30 % means one in three,
    // 0.333. Over 20000 draws the tolerance of 0.015 is more than four standard deviations even at
    // one half.
    const double want = 1.0 / WinningConditions::spawnOneIn(percent);
    EXPECT_NEAR(double(yes) / n, want, 0.015) << percent << "%";
    // The tolerance alone would let 300 misses through, so certainty is checked exactly.
    if (percent == 100) {
      EXPECT_EQ(yes, n);
    }
  }
}

TEST(Treasure, SpawningStopsAtTheLimitsOnTheBoardAndInAll) {
  struct Case {
    const char* name;
    bool treasureGame;
    int collected, onBoard;
    bool spawns;
  } cases[] = {
      {"not a treasure level", false, 0, 0, false},
      {"nothing yet", true, 0, 0, true},
      {"one on the board", true, 0, 1, true},
      {"two on the board, two at most", true, 0, 2, false},
      {"one collected, one on the board", true, 1, 1, true},
      {"two collected, one on the board: all three are out", true, 2, 1, false},
      {"all collected", true, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out;
    // Three in all, two at most on the board, and a chance of 100, so a refusal can come only from
    // a limit.
    auto game = withGoals(TestLevel::fromRows(kQuiet), out, treasureGame(3, 2, 100, 0)).build();
    WinningConditions& wc = goals(game);
    wc.isTreasureGame = c.treasureGame;
    wc.treasuresCollected = c.collected;
    // Bare pieces are enough here: they lengthen the list without touching the board.
    for (int i = 0; i < c.onBoard; ++i) wc.treasureList.push_back(std::make_shared<GamePiece>(nullptr, nullptr, 0, Vec3{}));
    EXPECT_EQ(wc.canSpawnTreasure(), c.spawns);
  }
}

TEST(Treasure, EveryRefillSpawnsATreasureUntilTheBoardHoldsItsMost) {
  Outcome out;
  // The standing line of the top row is cleared at once; its three cells are refilled.
  auto game = withGoals(TestLevel::fromRows({
                            "B B B Y",
                            "G R Y R",
                            "R Y R G",
                            "Y G G Y",
                        }),
                        out, treasureGame(3, 2, 100, 0))
                  .build();
  ASSERT_TRUE(game.settle());
  WinningConditions& wc = goals(game);
  // Three cells are refilled at a chance of 100, yet the third gets an ordinary piece because two
  // treasures are already out.
  EXPECT_EQ(treasuresOnBoard(game), 2);
  EXPECT_EQ(wc.treasureList.size(), 2u);
  EXPECT_EQ(wc.treasuresSpawned, 2);
  // Skins cycle from 1: the first treasure wears skin 1, the second skin 0.
  std::vector<int> skins;
  for (const auto& p : wc.treasureList) skins.push_back(p->slotNum);
  EXPECT_EQ(skins, (std::vector<int>{1, 0}));
  EXPECT_EQ(game.eventsNamed("treasure").size(), 2u);
}

TEST(Treasure, EachGoalCellGivesUpOneRestingTreasurePerPass) {
  Outcome out;
  // Two treasures stacked in column 0, one in column 2; the bottom row is the goal.
  auto game = withGoals(TestLevel::fromRows({
                            "R G B",
                            "G Rt R",
                            "Gt R Y",
                            "Rt Y Gt",
                        }),
                        out, treasureGame(4, 4, 1, 3))
                  .build();
  // build() has already run the first pass. The four drawn treasures equal the level's number, so
  // no refill can add a fifth and disturb the counts.
  WinningConditions& wc = goals(game);
  EXPECT_EQ(wc.treasureGoal, (std::vector<CellRef>{{0, 0}, {1, 0}, {2, 0}}));
  // The first pass, at scene start: the two resting on goal cells.
  EXPECT_EQ(wc.treasuresCollected, 2);
  EXPECT_EQ(wc.treasureList.size(), 2u);
  EXPECT_FALSE(game.cell(0, 0).isFilled());
  EXPECT_EQ(std::count(game.sounds().begin(), game.sounds().end(), "TREASURECOLLECTED"), 2);
  // The upper one of column 0 falls onto the goal cell; the next pass takes it.
  game.advance(1.0);
  EXPECT_EQ(wc.treasuresCollected, 3);
  EXPECT_EQ(wc.treasureList.size(), 1u);
  // Three of four are collected, so the level goes on.
  EXPECT_FALSE(wc.isGameOver);
  // The one in column 1 is still above its goal cell: nothing under it moves.
  game.advance(3.0);
  EXPECT_EQ(wc.treasuresCollected, 3);
}

TEST(Treasure, CollectingTheLastTreasureEndsTheLevel) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows({
                            "R G B",
                            "G B R",
                            "Gt R Y",
                            "Rt Y Gt",
                        }),
                        out,
                        [](WinningConditions& wc) {
                          treasureGame(3, 3, 1, 3)(wc);
                          // Only 10 of the 60 given are played, so the end must come from the
                          // treasures and not from the clock.
                          wc.isTimerGame = true;
                          wc.TimeGiven = 60;
                        })
                  .build();
  game.advance(10);
  EXPECT_EQ(goals(game).treasuresCollected, 3);
  EXPECT_EQ(goals(game).endReason, "treasure");
  EXPECT_EQ(out.wins, 1);
}

TEST(Treasure, ATreasureDestroyedOnTheBoardLeavesTheListUncounted) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows({
                            "R G B",
                            "Gt B R",
                            "Y R Y",
                            "B Y G",
                        }),
                        out, treasureGame(1, 1, 100, 3))
                  .build();
  WinningConditions& wc = goals(game);
  ASSERT_EQ(wc.treasureList.size(), 1u);
  // The one drawn treasure uses up both limits of 1; at a chance of 100 the draw cannot be what
  // refuses.
  EXPECT_FALSE(wc.canSpawnTreasure());
  game.cell(0, 2).destroyBox();  // as a power's blast would
  EXPECT_TRUE(wc.treasureList.empty());
  EXPECT_EQ(wc.treasuresCollected, 0);
  // Nothing was collected and the list is empty, so the lost treasure can be replaced and the goal
  // stays within reach.
  EXPECT_TRUE(wc.canSpawnTreasure());
  const auto lost = game.eventsNamed("treasure");
  ASSERT_FALSE(lost.empty());
  EXPECT_EQ(lost.back().data["event"], "lost");
}

TEST(Treasure, GoalCellsLieOnTheEdgeThePiecesFallToward) {
  struct Case {
    int w, h;
    Gravity g;
    std::vector<CellRef> goal;
  } cases[] = {
      {8, 10, Gravity::DOWN, {{0, 0}, {1, 0}, {2, 0}}},
      {8, 10, Gravity::UP, {{0, 9}, {1, 9}, {2, 9}}},
      {8, 10, Gravity::LEFT, {{0, 0}, {0, 1}, {0, 2}}},
      {8, 10, Gravity::RIGHT, {{7, 0}, {7, 1}, {7, 2}}},
      // The level's own board, not a fixed 8 x 10 one.
      {5, 6, Gravity::UP, {{0, 5}, {1, 5}, {2, 5}}},
      {5, 6, Gravity::RIGHT, {{4, 0}, {4, 1}, {4, 2}}},
  };
  for (const Case& c : cases) {
    Outcome out;
    auto game = withGoals(TestLevel::random(c.w, c.h), out, treasureGame(3, 2, 10, 3)).build();
    WinningConditions& wc = goals(game);
    // The cells were first set for the gravity at build time, so a change needs a new call. It
    // overwrites the three entries and does not append; UP on a height of 10 gives row 9.
    game.gm().currentGravity = c.g;
    wc.SetTreasureGoal();
    EXPECT_EQ(wc.treasureGoal, c.goal) << c.w << "x" << c.h << " gravity " << int(c.g);
  }
}

TEST(Treasure, TheArrowTurnsWithGravity) {
  struct Case {
    Gravity g;
    // UP adds 180 to the rest rotation, 30 to 210, and RIGHT adds 90, 30 to 120.
    float rotation;  // from a rest rotation of 30 degrees
  } cases[] = {{Gravity::DOWN, 30}, {Gravity::UP, 210}, {Gravity::RIGHT, 120}, {Gravity::LEFT, 0}};
  for (const Case& c : cases) {
    Outcome out;
    // Filled in by the callback below, so it is null until build() has run.
    SceneObject* arrow = nullptr;
    auto level = withGoals(TestLevel::fromRows(kQuiet), out, nullptr);
    level.configure([&arrow, g = c.g](GameManager& gm) {
      gm.currentGravity = g;
      arrow = &Engine::current().create("Arrow");
      arrow->setLocalRotation(30);
      Engine::current().create("TreasureDirection").add<TreasureDirection>().myArrow = arrow;
    });
    auto game = level.build();
    EXPECT_FLOAT_EQ(arrow->localRotation(), c.rotation) << int(c.g);
  }
}

TEST(Treasure, ATreasureNeitherMatchesNorCombines) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows({
                            "R G B",
                            "Rt B R",
                            "R R Y",
                            "B Y G",
                        }),
                        out, nullptr)
                  .build();
  // Kept to show after settling that the same piece still stands there. If it counted as an R, the
  // top three cells of column 0 would form a line and be cleared.
  PieceDefinition* t = game.cell(0, 2).piece->pd;
  EXPECT_FALSE(t->powerMatched(0, 2, 1, 2, false, t, game.cell(1, 2).piece->pd));
  EXPECT_FALSE(t->performPower({0, 2}));
  ASSERT_TRUE(game.settle());
  EXPECT_EQ(game.cell(0, 2).piece->pd, t);  // the two R below it make no line with it
}
