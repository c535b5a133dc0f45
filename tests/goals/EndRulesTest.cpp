// The order of the end of a level: input stops first, the leftovers wait for a settled
// board, a level without the final firing ends as soon as the board settles; and a treasure
// still falling onto a goal cell waits for a later pass.
#include <gtest/gtest.h>

#include "GoalsFixture.h"

using namespace gf;
using namespace gf::test;

namespace {
WinningConditions& goalsOf(Game& game) { return *game.gm().object().get<WinningConditions>(); }

// Holds the board unsettled (a refill pending on a cell) from now until released.
struct Unsettled {
  Game& game;
  explicit Unsettled(Game& g) : game(g) {
    game.gm().notifyBoardHasChanged();
    game.cell(0, 0).isBeingDelayed = true;
  }
  void release() { game.cell(0, 0).isBeingDelayed = false; }
};

double firstAfter(const Game& game, const char* ev, double t) {
  for (const auto& e : game.eventsNamed(ev))
    if (e.t > t + 1e-9) return e.t;
  return -1;
}
}  // namespace

TEST(EndRules, InputStopsBeforeAnythingElse) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows(kQuiet), out, nullptr).build();
  ASSERT_TRUE(game.settle());
  goalsOf(game).gameOver();
  EXPECT_FALSE(game.gm().canMove()) << "at once, inside the call that ends the level";
  game.drag(3, 3, SwitchedWith::LEFT);
  game.advance(0.5);
  EXPECT_TRUE(game.eventsNamed("swap").empty());
  EXPECT_EQ(game.gm().moves(), 0);
}

// The leftover time is turned into specials only once the board has come to rest; and with
// neither leftovers nor the final firing, the level ends at the first settled check.
TEST(EndRules, TheEndWaitsForTheBoardToSettle) {
  struct Case {
    bool leftovers, pop;
    const char* waits;  // the event that must come after the settle
  } cases[] = {{true, false, "convert"}, {false, false, "end"}, {false, true, "end"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("leftovers ") + (c.leftovers ? "on" : "off") + ", firing " + (c.pop ? "on" : "off"));
    Outcome out;
    auto game = withGoals(TestLevel::fromRows(kQuiet), out, [&c](WinningConditions& wc) {
                  wc.isTimerGame = true;
                  wc.TimeGiven = 60;
                  wc.specialTheLeftovers = c.leftovers;
                  wc.popSpecialsBeforeEnd = c.pop;
                }).build();
    ASSERT_TRUE(game.settle());
    Unsettled hold(game);
    goalsOf(game).gameOver();
    const double ended = game.now();
    game.advance(3.0);
    EXPECT_LT(firstAfter(game, c.waits, ended), 0) << "nothing while the board is still moving";
    hold.release();
    game.advance(6.0);
    const double settled = firstAfter(game, "stable", ended);
    ASSERT_GT(settled, 0);
    const double after = firstAfter(game, c.waits, ended);
    ASSERT_GT(after, 0);
    EXPECT_GE(after, settled);
    if (std::string(c.waits) == "end") {
      EXPECT_LE(after - settled, 1.0 + 1e-6) << "as soon as the board settles";
    }
    EXPECT_EQ(out.endGames(), 1);
  }
}

TEST(EndRules, ATreasureStillFallingOnAGoalCellIsLeftForALaterPass) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows({
                            "R G B",
                            "G B R",
                            "Gt R Y",
                            "Y B G",
                        }),
                        out,
                        [](WinningConditions& wc) {
                          wc.isTreasureGame = true;
                          wc.numOfTreasures = 3;
                          wc.maxOnScreen = 3;
                          wc.chanceToSpawn = 1;
                          wc.treasureGoal.assign(3, CellRef{});
                        })
                  .build();
  WinningConditions& wc = goalsOf(game);
  ASSERT_EQ(wc.treasuresCollected, 0);
  // Bring the treasure down onto the goal cell [0, 0] and keep it moving there over a pass.
  game.cell(0, 0).piece->removePiece();
  game.advance(0.95);
  ASSERT_TRUE(game.cell(0, 0).isFilled());
  ASSERT_EQ(game.cell(0, 0).piece->pd->kindName, "TreasurePiece");
  game.cell(0, 0).isFalling = true;
  game.advance(0.1);  // the pass at 1 s
  EXPECT_EQ(wc.treasuresCollected, 0) << "a treasure still moving is not taken";
  game.cell(0, 0).isFalling = false;
  game.advance(1.0);  // the pass at 2 s
  EXPECT_EQ(wc.treasuresCollected, 1);
}
