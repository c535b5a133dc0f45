/*
 * Follows the search for possible moves from the moment a board comes to rest. When a move exists,
 * a piece is suggested and after five seconds it pulses; a change of the board withdraws it and
 * leads to a new search. When none exists, a reshuffle follows two seconds later and the board is
 * searched again. The tests measure these delays from the recorded "stable" event or the settling
 * time, and stop a little before and a little after each one. The last two ask the move tests
 * directly, without waiting for the loops.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
class KeepsItself : public NormalPiece {
public:
  // With ignoreReset set, a reshuffle must leave such a piece as it is, which the reshuffle test
  // checks by its kind and colour.
  KeepsItself() { ignoreReset = true; }
};

// Moves exist (G at [2, 0] up into the middle row), no line stands.
const std::vector<std::string> kOneMove = {
    "B R B",
    "G G B",
    "R B G",
};
}  // namespace

TEST(Moves, TheHintPulsesFiveSecondsAfterTheBoardSettles) {
  auto game = TestLevel::fromRows(kOneMove).build();
  ASSERT_TRUE(game.settle());
  const double settledAt = game.now();
  EXPECT_NEAR(settledAt, 0.4, 1e-6) << "the first pass still sees every cell unexamined";
  ASSERT_EQ(game.eventsNamed("stable").size(), 1u);
  SceneObject* hinted = game.gm().suggestedPiece();
  ASSERT_NE(hinted, nullptr);
  const Vec3 original = hinted->localScale();
  // The target of the pulse is worked out as soon as the piece is suggested, long before the pulse
  // starts. Depth is left out of the growth.
  EXPECT_EQ(game.gm().newSize(), Vec3(original.x * 1.35f, original.y * 1.35f, original.z));
  game.advance(4.95);
  EXPECT_TRUE(game.eventsNamed("hint").empty());
  EXPECT_EQ(hinted->localScale(), original);
  game.advance(0.1);
  ASSERT_EQ(game.eventsNamed("hint").size(), 1u);
  EXPECT_NEAR(game.eventsNamed("hint")[0].t, settledAt + 5, 0.02);
  // Sampled frame by frame: up to 1.35 times in x and y over a second, then back, repeating.
  float biggest = 0, smallestAfterPeak = 1e9f;
  // 120 frames are two seconds, one swing up and one back. Sampling starts about 0.05 s into the
  // pulse, so the peak falls near the end of the first 60 frames and the return near the end of
  // the last 60. The tolerances allow for frames that miss the exact extremes.
  for (int i = 0; i < 120; ++i) {
    game.advance(1.0 / 60);
    const Vec3 s = hinted->localScale();
    EXPECT_FLOAT_EQ(s.z, original.z);
    if (i < 60) biggest = std::max(biggest, s.x);
    else smallestAfterPeak = std::min(smallestAfterPeak, s.x);
  }
  EXPECT_NEAR(biggest, original.x * 1.35f, 0.02f);
  EXPECT_NEAR(smallestAfterPeak, original.x, 0.05f);

  game.gm().notifyBoardHasChanged();  // any change: the scale comes back at once
  EXPECT_EQ(hinted->localScale(), original);
  EXPECT_EQ(game.gm().suggestedPiece(), nullptr);
  EXPECT_FALSE(game.gm().checkedPossibleMove());
  // Half a second is enough for a tween still running to change the scale, but far too short for a
  // new hint to begin.
  game.advance(0.5);
  EXPECT_EQ(hinted->localScale(), original) << "the pulse tween was cancelled";
}

TEST(Moves, AHintedGemTakesItsSizeBackWhileTheBoardIsPausedOrTheLevelEnds) {
  auto game = TestLevel::fromRows(kOneMove).build();
  ASSERT_TRUE(game.settle());
  SceneObject* hinted = game.gm().suggestedPiece();
  ASSERT_NE(hinted, nullptr);
  const Vec3 original = hinted->localScale();
  // Paused before the hint's time: it comes, but does not pulse.
  game.gm().showHintPulse(false);
  game.advance(5.5);
  ASSERT_EQ(game.eventsNamed("hint").size(), 1u) << "the hint itself is not delayed";
  EXPECT_EQ(hinted->localScale(), original);
  // On again: it pulses; off mid-pulse: its own size at once, and it stays.
  game.gm().showHintPulse(true);
  game.advance(0.4);
  EXPECT_GT(hinted->localScale().x, original.x * 1.1f);
  game.gm().showHintPulse(false);
  EXPECT_EQ(hinted->localScale(), original);
  game.advance(0.7);
  EXPECT_EQ(hinted->localScale(), original);
  EXPECT_EQ(game.gm().suggestedPiece(), hinted) << "the hint is still the board's";
}

TEST(Moves, AMoveBeforeTheHintCancelsItAndTheNextSearchPicksAgain) {
  auto game = TestLevel::fromRows(kOneMove).build();
  ASSERT_TRUE(game.settle());
  game.advance(2);
  // G goes up into the middle row and makes G G G, two seconds into the wait, while the first hint
  // is still pending.
  game.drag(2, 0, SwitchedWith::UP);
  game.advance(0.3);
  // Looks in the scheduler itself: the pending call must be gone, not merely do nothing when its
  // time comes.
  EXPECT_EQ(game.engine().scheduler.count(&game.gm(), "suggestPiece"), 0);
  ASSERT_TRUE(game.settle());
  EXPECT_EQ(game.eventsNamed("stable").size(), 2u);
  const double second = game.eventsNamed("stable")[1].t;
  // Runs to 5.05 s after the second search. The first hint would have been due before that, so had
  // it survived there would be two events.
  game.advance(second + 5.05 - game.now());
  ASSERT_EQ(game.eventsNamed("hint").size(), 1u) << "only the hint of the second search shows";
  EXPECT_GT(game.eventsNamed("hint")[0].t, second + 4.9);
}

// A board of 2 by 2 has no room for a line of three, so no swap can ever be a move and the search
// has to end in a reshuffle.
TEST(Moves, NoMoveLeftReshufflesAfterTwoSeconds) {
  auto game = TestLevel::fromRows({
                                      "R! G",
                                      "B #",
                                  })
                  .pieceMark('!', [] { return std::make_unique<KeepsItself>(); })
                  .build();
  game.advance(0.41);
  ASSERT_EQ(game.eventsNamed("stable").size(), 1u);
  EXPECT_NEAR(game.eventsNamed("stable")[0].t, 0.4, 1e-6);
  EXPECT_TRUE(game.gm().isCheckingPossibleMoves()) << "a reshuffle is pending";
  EXPECT_NE(game.engine().find("fxNoMoreMoves"), nullptr) << "the no-more-moves effect shows";
  // Sets a combo that the reshuffle must bring back to 0.
  setCombo(game.gm(), 3);
  // The board came to rest at 0.4 s, so the reshuffle is due at 2.4 s. This step reaches 2.36 s
  // and the next one 2.46 s.
  game.advance(1.95);
  EXPECT_TRUE(game.eventsNamed("reshuffle").empty());
  game.advance(0.1);
  ASSERT_EQ(game.eventsNamed("reshuffle").size(), 1u);
  EXPECT_NEAR(game.eventsNamed("reshuffle")[0].t, 2.4, 0.02);
  EXPECT_EQ(game.gm().currentCombo(), 0);
  EXPECT_FALSE(game.gm().isCheckingPossibleMoves());
  EXPECT_EQ(game.cell(0, 1).piece->pd->kindName, "kind!") << "a kind that ignores resets keeps itself";
  EXPECT_EQ(game.cell(0, 1).piece->slotNum, 0);
  EXPECT_FALSE(game.cell(1, 0).isFilled()) << "a cell that cannot be filled is skipped";
  // These two held normal pieces, so they are filled again with the first kind. The other two
  // cells are the piece that keeps itself and the solid cell.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}}) {
    EXPECT_TRUE(game.cell(x, y).isFilled());
    EXPECT_EQ(game.cell(x, y).piece->pd, game.gm().pieceTypes[0]);
  }
  game.advance(0.4);
  EXPECT_EQ(game.eventsNamed("stable").size(), 2u) << "searched again once at rest";
}

TEST(Moves, ThePossibleMoveTestsFollowTheirDirections) {
  // x and y name the cell the piece would move into, and dir is the way it travels. The side it
  // comes from is not counted, since the piece leaves that cell: moving RIGHT into [2, 1], the two
  // R on its left make no line. Moving UP into the same cell, they do.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int x, y, colour;
    Check dir;
    bool expected;
  } cases[] = {
      {"two to the left", {"R R G", "B G B"}, 2, 1, 0, Check::UP, true},
      {"one on each side", {"R G R", "B R B"}, 1, 1, 0, Check::UP, true},
      {"coming from the left never counts the left", {"R R G", "B G B"}, 2, 1, 0, Check::RIGHT, false},
      {"coming from above never looks above", {"R", "R", "G", "B"}, 0, 1, 0, Check::DOWN, false},
      {"coming from below never looks below", {"G", "B", "R", "R"}, 0, 2, 0, Check::UP, false},
      {"coming from above looks below", {"G", "B", "R", "R"}, 0, 2, 0, Check::DOWN, true},
      {"a target that forbids swapping", {"R R GL", "B G B"}, 2, 1, 0, Check::UP, false},
      {"a locked piece still completes a run", {"RL R G", "B G B"}, 2, 1, 0, Check::UP, true},
      {"off the board", {"R R G"}, 3, 0, 0, Check::LEFT, false},
  };
  for (const auto& c : cases) {
    // The board is queried straight after the build, before the loops can clear or refill
    // anything.
    auto game = TestLevel::fromRows(c.rows).panelMark('L', [] { return std::make_unique<LockedTestPanel>(); }).build();
    EXPECT_EQ(game.gm().checkThisPosition(c.x, c.y, c.colour, c.dir), c.expected) << c.what;
  }
}

TEST(Moves, APieceBelowACellWithTwoOfItsColourBesideItIsAMove) {
  auto game = TestLevel::fromRows({
                                      "R R G B",
                                      "B G R G",
                                  })
                  .build();
  // Asks for the R at [2, 0]: one step up, at [2, 1], it would stand beside the two R of the top
  // row.
  EXPECT_TRUE(game.gm().checkNeighbourMatch(2, 0, 0));
  bool found = false;
  // A move is listed by the cell of the piece that moves and its direction, not by the cell where
  // the line appears.
  for (auto& m : game.gm().possibleMoves()) found |= m.x == 2 && m.y == 0 && m.dir == SwitchedWith::UP;
  EXPECT_TRUE(found);
}
