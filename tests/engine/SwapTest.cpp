/*
 * Drives swaps through real pointer input and follows each from the press to its outcome: refused,
 * taken back, or counted as a move and matched. A started swap exchanges the two pieces at once
 * and marks both cells as falling; about 0.2 s later it is judged, and an invalid one is undone
 * while input stays off. The tests therefore advance the clock in small steps and read sounds,
 * events, rows and the move count between them. Kinds that combine take a shorter path that counts
 * the move during the drag itself.
 */
#include <gtest/gtest.h>

#include "goals/WinningConditions.h"
#include "pieces/aTemplate1.h"
#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// No line can be made by any swap on this board.
const std::vector<std::string> kStill = {
    "R G B",
    "G B R",
    "B R G",
};

// Counts started swaps by their sound, so a swap that is later taken back counts too. Combining
// kinds make no such sound and have to be checked by their swap event.
int swapsStarted(Game& g) {
  int n = 0;
  for (auto& s : g.sounds()) n += s == "SWITCHFX";
  return n;
}
}  // namespace

TEST(Swap, DragThresholdIsFiveCellSizesInPixelsAndHorizontalWins) {
  // Cells are 4 units wide, so the threshold is 5 * 4 = 20 pixels and must be exceeded: 20 does
  // nothing, 20.5 swaps. Screen y grows downward while board y grows upward, so a dy of +20.5
  // reaches the cell below, [1, 0]. In the last case both axes pass the threshold equally and the
  // swap goes left.
  struct Case {
    float dx, dy;  // pointer travel in screen pixels (y grows downward)
    bool swaps;
    int tx, ty;  // the neighbour swapped with [1, 1]
  } cases[] = {
      {-20.f, 0, false, 0, 0},   {-20.5f, 0, true, 0, 1}, {20.5f, 0, true, 2, 1},  {0, 20.5f, true, 1, 0},
      {0, -20.5f, true, 1, 2},   {0, -20.f, false, 0, 0}, {-30.f, -30.f, true, 0, 1},
  };
  for (const auto& c : cases) {
    auto game = TestLevel::fromRows(kStill).build();
    const Vec2 start = game.screenOf(1, 1);
    game.engine().pointerDown(start);
    // The press alone marks the piece as dragged; the swap waits for travel and a frame.
    ASSERT_TRUE(game.cell(1, 1).piece->thisPiece->get<PieceTracker>()->isBeingDragged);
    game.engine().pointerMove({start.x + c.dx, start.y + c.dy});
    game.engine().frame(1.0 / 60);
    EXPECT_EQ(swapsStarted(game), c.swaps ? 1 : 0) << c.dx << "," << c.dy;
    if (c.swaps) {
      EXPECT_TRUE(game.cell(1, 1).isFalling);
      EXPECT_TRUE(game.cell(c.tx, c.ty).isFalling) << c.dx << "," << c.dy;
      // One press yields one attempt: further travel does nothing more.
      game.engine().pointerMove({start.x + 4 * c.dx, start.y + 4 * c.dy});
      game.engine().frame(1.0 / 60);
      EXPECT_EQ(swapsStarted(game), 1);
    }
    game.engine().pointerUp(start);
  }
}

// Each case is refused before anything is exchanged, so there is neither a switch sound nor a swap
// event. An invalid swap differs: it starts, makes both and is then undone.
TEST(Swap, RefusedDragsDoNothingAndCountNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int x, y;
    SwitchedWith dir;
    // Null except in the last case, which allows moves only on a settled board. The drag there
    // comes straight after build(), before the board has had time to settle.
    std::function<void(GameManager&)> setup;
  } cases[] = {
      {"off the edge", kStill, 0, 0, SwitchedWith::LEFT, nullptr},
      {"off the top", kStill, 1, 2, SwitchedWith::UP, nullptr},
      {"onto an empty cell", {"R G B", "G . R", "B R G"}, 1, 0, SwitchedWith::UP, nullptr},
      {"from an empty cell", {"R G B", "G . R", "B R G"}, 1, 1, SwitchedWith::DOWN, nullptr},
      {"onto a cell that forbids swapping", {"R G B", "G BL R", "B R G"}, 1, 0, SwitchedWith::UP, nullptr},
      {"from a cell that forbids swapping", {"R G B", "G BL R", "B R G"}, 1, 1, SwitchedWith::DOWN, nullptr},
      {"before the board settled", kStill, 0, 0, SwitchedWith::RIGHT,
       [](GameManager& g) { g.moveOnlyAfterSettle = true; }},
  };
  for (const auto& c : cases) {
    auto level = TestLevel::fromRows(c.rows).panelMark('L', [] { return std::make_unique<LockedTestPanel>(); });
    if (c.setup) level.configure(c.setup);
    auto game = level.build();
    game.drag(c.x, c.y, c.dir);
    EXPECT_EQ(swapsStarted(game), 0) << c.what;
    EXPECT_EQ(game.eventsNamed("swap").size(), 0u) << c.what;
    // A swap is judged only after a delay, so the move count is read late enough for a wrongly
    // started one to show up.
    game.advance(1.0);
    EXPECT_EQ(game.gm().moves(), 0) << c.what;
  }
}

TEST(Swap, ADragOntoAMovingPieceIsRefused) {
  auto game = TestLevel::fromRows(kStill).build();
  game.drag(0, 0, SwitchedWith::RIGHT);
  // No time passes between the drags, so both cells of the first swap are still falling, and one
  // moving cell of a pair is enough to refuse the swap.
  game.drag(2, 0, SwitchedWith::LEFT);  // [1, 0] is still moving
  game.drag(0, 1, SwitchedWith::DOWN);  // and so is [0, 0]
  EXPECT_EQ(swapsStarted(game), 1);
}

TEST(Swap, AnInvalidSwapPlaysBothSoundsRevertsAndBlocksInputMeanwhile) {
  auto game = TestLevel::fromRows(kStill).build();
  const auto before = game.rows();
  game.drag(0, 0, SwitchedWith::RIGHT);
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"SWITCHFX"});
  EXPECT_EQ(game.rows()[2], "R B G") << "the pieces are exchanged at once";
  // Just past the moment of judgement. The rows are already restored here, but the visuals are
  // still travelling back, which is why input stays off for about another 0.2 s.
  game.advance(0.21);
  EXPECT_EQ(game.sounds(), (std::vector<std::string>{"SWITCHFX", "BADMOVEFX"}));
  EXPECT_FALSE(game.gm().canMove());
  EXPECT_EQ(game.rows(), before);
  game.drag(2, 2, SwitchedWith::DOWN);  // refused during the take-back
  game.advance(0.1);
  EXPECT_FALSE(game.gm().canMove());
  game.advance(0.1);
  EXPECT_TRUE(game.gm().canMove());
  EXPECT_FALSE(game.cell(0, 0).isFalling);
  EXPECT_FALSE(game.cell(1, 0).isFalling);
  EXPECT_EQ(game.gm().moves(), 0);
  EXPECT_EQ(swapsStarted(game), 1);
  ASSERT_EQ(game.eventsNamed("swap").size(), 1u);
  EXPECT_EQ(game.eventsNamed("swap")[0].data["valid"], false);
  EXPECT_EQ(game.eventsNamed("revert").size(), 1u);
  // The visuals are back on their own cells.
  game.advance(0.3);
  EXPECT_EQ(game.cell(0, 0).piece->thisPiece->position(), game.cell(0, 0).position);
}

// A take-back that is still running when the level begins to end, or has ended, leaves input
// off: the end turned it off for good.
TEST(Swap, ATakeBackDuringTheEndOfTheLevelLeavesInputOff) {
  // Both cases end the level while the take-back is running. When the take-back finishes it frees
  // its cells but must not turn input on again, as it does after an ordinary invalid swap.
  struct Case {
    const char* what;
    std::function<void(Game&)> end;
  } cases[] = {
      {"the end sequence starts", [](Game& g) { g.gm().object().get<WinningConditions>()->gameOver(); }},
      {"the level has ended",
       [](Game& g) {
         g.gm().stopInput();
         g.gm().setGameOver();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log::setEcho(false);  // the end finds no level manager here and says so
    auto game = TestLevel::fromRows(kStill).configure([](GameManager& g) { g.object().add<WinningConditions>(); }).build();
    game.drag(0, 0, SwitchedWith::RIGHT);
    game.advance(0.21);
    ASSERT_EQ(game.eventsNamed("revert").size(), 1u);
    c.end(game);
    game.advance(0.3);  // the take-back is over
    EXPECT_FALSE(game.cell(0, 0).isFalling);
    EXPECT_FALSE(game.gm().canMove());
    game.drag(2, 2, SwitchedWith::DOWN);
    EXPECT_EQ(swapsStarted(game), 1) << "no swap after the end";
    // The echo setting is shared by all tests in the program, so it is put back for those that
    // follow.
    Log::setEcho(true);
  }
}

TEST(Swap, AValidSwapCountsOneMoveAndItsLineIsResolved) {
  auto game = TestLevel::fromRows({
                                      "G B G",
                                      "R B R",
                                      "B R G",
                                  })
                  .build();
  game.drag(1, 0, SwitchedWith::UP);  // R up into the middle row: R R R
  game.advance(0.21);
  EXPECT_EQ(game.gm().moves(), 1);
  ASSERT_EQ(game.eventsNamed("swap").size(), 1u);
  EXPECT_EQ(game.eventsNamed("swap")[0].data["valid"], true);
  // The move is counted when the swap is judged; the match comes from a later board check, hence
  // the second wait.
  game.advance(0.2);
  ASSERT_EQ(game.eventsNamed("match").size(), 1u);
  const auto m = game.eventsNamed("match")[0].data;
  EXPECT_EQ(m["centre"], nlohmann::json::array({1, 1})) << "only the swapped cells changed: the centre is the one that completed the line";
  EXPECT_EQ(m["cells"].size(), 3u);
  EXPECT_EQ(m["gain"], 30);
}

// The cell rests at (2, -6). The path overshoots in the direction of gravity and returns: UP goes
// 0.7 past it to -5.3, LEFT to x = 1.3, RIGHT to x = 2.7. DOWN touches the resting place first and
// then dips 1.4 to -7.4. All four paths end at rest, so the piece stops exactly on its cell.
TEST(Swap, LandingPathFollowsGravity) {
  struct Case {
    Gravity g;
    std::array<Vec3, 4> path;
  } cases[] = {
      {Gravity::DOWN, {Vec3(2, -6, 0), Vec3(2, -7.4f, 0), Vec3(2, -6, 0), Vec3(2, -6, 0)}},
      {Gravity::UP, {Vec3(2, -5.3f, 0), Vec3(2, -6, 0), Vec3(2, -6, 0), Vec3(2, -6, 0)}},
      {Gravity::LEFT, {Vec3(1.3f, -6, 0), Vec3(2, -6, 0), Vec3(2, -6, 0), Vec3(2, -6, 0)}},
      {Gravity::RIGHT, {Vec3(2.7f, -6, 0), Vec3(2, -6, 0), Vec3(2, -6, 0), Vec3(2, -6, 0)}},
  };
  for (const auto& c : cases) {
    auto game = TestLevel::random(4, 4).configure([&](GameManager& g) { g.currentGravity = c.g; }).build();
    const auto p = game.gm().getVectorEffect(2, 0);  // local (2, -6, 0)
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(p[std::size_t(i)].x, c.path[std::size_t(i)].x, 1e-5);
      EXPECT_NEAR(p[std::size_t(i)].y, c.path[std::size_t(i)].y, 1e-5);
      EXPECT_NEAR(p[std::size_t(i)].z, 0, 1e-5);
    }
  }
}

namespace {
// A special kind that combines with itself: its combined power only swaps the two pieces.
class Combiner : public aTemplate1 {
public:
  Combiner() { isSpecial = true; }
  // With execute false this only answers whether the pair combines and leaves the board as it is,
  // so a search for moves can ask it. A null or different partner fails the cast and gives false.
  bool powerMatched(int x1, int y1, int x2, int y2, bool execute, PieceDefinition*, PieceDefinition* pdSub) override {
    if (!dynamic_cast<Combiner*>(pdSub)) return false;
    if (execute) gm()->mergePieces(x1, y1, x2, y2, true);
    return true;
  }
};
}  // namespace

TEST(Swap, CombiningKindsCountAMoveAtOnceWithoutTheSwitchSound) {
  auto game = TestLevel::fromRows({
                                      "G B G",
                                      "Rc Bc R",
                                      "B R G",
                                  })
                  .pieceMark('c', [] { return std::make_unique<Combiner>(); })
                  .build();
  ASSERT_TRUE(game.settle());
  EXPECT_TRUE(game.eventsNamed("reshuffle").empty());
  EXPECT_TRUE(game.gm().checkNeighbourMatch(0, 1, 0)) << "two adjacent specials that combine are a move";
  // With movingResetsCombo off, the drag itself leaves the combo of 3 alone, so the zero at the
  // end comes from the merge.
  setCombo(game.gm(), 3);
  game.gm().movingResetsCombo = false;
  game.drag(0, 1, SwitchedWith::RIGHT);
  EXPECT_EQ(game.gm().moves(), 1);
  EXPECT_TRUE(game.sounds().empty());
  EXPECT_TRUE(game.cell(0, 1).isFalling);
  // Slots follow R, G, B as 0, 1, 2: the cell held R and now holds the B from [1, 1].
  EXPECT_EQ(game.cell(0, 1).piece->slotNum, 2) << "the pieces are exchanged";
  ASSERT_EQ(game.eventsNamed("swap").size(), 1u);
  EXPECT_EQ(game.eventsNamed("swap")[0].data["combined"], true);
  game.advance(0.21);
  EXPECT_FALSE(game.cell(0, 1).isFalling);
  EXPECT_EQ(game.gm().currentCombo(), 0) << "a merge ends the combo";
}
