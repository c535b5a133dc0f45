// Rules of the two loops, the timed destructions and the move search that a slip in one line
// of the engine would break without any other test noticing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/BasicPanel.h"
#include "support/TestLevel.h"

namespace gf::test {
namespace {

// The normal piece, counting the pattern checks it is asked for.
class CountingPiece : public NormalPiece {
public:
  static inline int checks = 0;
  void checkPattern(int x, int y, int k) override {
    ++checks;
    NormalPiece::checkPattern(x, y, k);
  }
};

std::vector<double> spawnTimesAt(const Game& game, int x, int y) {
  std::vector<double> t;
  for (const auto& e : game.eventsNamed("spawn"))
    if (e.data["cell"] == nlohmann::json::array({x, y})) t.push_back(e.t);
  return t;
}

// Takes the piece off a cell, as a destruction would, without anything else.
void empty(Game& game, int x, int y) { game.cell(x, y).piece->removePiece(); }

// Steps to just after the next pass of the loops (they run every 0.2 s from the start).
void justAfterAPass(Game& game) {
  const double next = std::ceil(game.now() / 0.2 + 1e-6) * 0.2;
  game.advance(next + 0.01 - game.now());
}

// The loops check for the end before they wait: the pass already waiting when the game ends
// still runs, once; then neither loop runs again.
TEST(LoopRules, TheWaitingPassStillRunsOnceAfterTheGameEnds) {
  auto game = TestLevel::fromRows({"R G B", "G B R", "B R G"})
                  .normalKind([] { return std::make_unique<CountingPiece>(); })
                  .configure([](GameManager& g) { g.delayedGravity = false; })
                  .build();
  ASSERT_TRUE(game.settle());
  justAfterAPass(game);
  const double before = game.now();
  game.gm().setGameOver();
  empty(game, 2, 2);
  game.cell(0, 0).isActive = true;
  CountingPiece::checks = 0;
  const std::size_t spawns = game.eventsNamed("spawn").size();
  game.advance(0.21);
  EXPECT_GT(CountingPiece::checks, 0) << "the waiting pattern pass ran (from " << before << ")";
  EXPECT_EQ(game.eventsNamed("spawn").size(), spawns + 1) << "the waiting gravity pass ran";
  // Nothing after that.
  empty(game, 1, 2);
  game.cell(0, 0).isActive = true;
  CountingPiece::checks = 0;
  game.advance(1.0);
  EXPECT_EQ(CountingPiece::checks, 0);
  EXPECT_FALSE(game.cell(1, 2).isFilled());
}

// A spawned piece that only passes through the entry cell still makes that cell wait
// gravityDelayTime before its next refill.
TEST(LoopRules, TheEntryCellWaitsAfterEverySpawnEvenWhenThePiecePassedThrough) {
  auto game = TestLevel::fromRows({".", ".", ".", "."}).configure([](GameManager& g) { g.gravityDelayTime = 1.0f; }).build();
  game.advance(8);
  const std::vector<double> t = spawnTimesAt(game, 0, 3);
  ASSERT_EQ(t.size(), 4u);
  for (std::size_t i = 1; i < t.size(); ++i)
    EXPECT_GE(t[i] - t[i - 1], 1.0 - 1e-6) << "spawn " << i << " at " << t[i] << " after " << t[i - 1];
}

// A panel that takes the hit but does not let its piece be destroyed.
class ToughPanel : public BasicPanel {
public:
  int hits = 0;
  bool gotHit(BoardPanel&) override {
    ++hits;
    return true;
  }
  bool isDestructible(BoardPanel&) override { return false; }
};

// A marked timed destruction hits such a panel twice (the removal, then once more); the
// plain one, whose destruction the panel refuses, once.
TEST(LoopRules, TimedDestructionsHitAPanelThatForbidsDestruction) {
  struct Case {
    bool marked;
    int hits;
  } cases[] = {{true, 2}, {false, 1}};
  for (const Case& c : cases) {
    auto game = TestLevel::fromRows({"R G B", "G Bt R", "B R G"})
                    .panelMark('t', [] { return std::make_unique<ToughPanel>(); })
                    .build();
    game.advance(0.5);
    auto& panel = dynamic_cast<ToughPanel&>(*game.panelKinds['t']);
    if (c.marked)
      game.gm().destroyInTimeMarked(1, 1, 0.1f, 50);
    else
      game.gm().destroyInTime(1, 1, 0.1f, 50);
    game.advance(0.2);
    EXPECT_EQ(panel.hits, c.hits) << (c.marked ? "destroyInTimeMarked" : "destroyInTime");
  }
}

// The protection of a new special ends by marking its cell changed, so that the next pattern
// pass examines it.
TEST(LoopRules, AProtectedPieceIsExaminedAgainWhenItsProtectionEnds) {
  auto game = TestLevel::fromRows({"R G B", "G B R", "B R G"}).build();
  ASSERT_TRUE(game.settle());
  justAfterAPass(game);
  Board& c = game.cell(1, 1);
  game.gm().lockJustCreated(1, 1, 0.05f);
  EXPECT_TRUE(c.piece->justCreated);
  EXPECT_FALSE(c.isActive);
  game.advance(0.06);  // the protection is over; the next pass is still to come
  EXPECT_FALSE(c.piece->justCreated);
  EXPECT_TRUE(c.isActive);
}

// A cell whose panel forbids swapping offers no move, though its piece would complete a line.
TEST(LoopRules, TheMoveSearchSkipsCellsThatCannotBeSwapped) {
  struct Case {
    std::vector<std::string> rows;
    bool hint;  // else: no move, the board is reshuffled
  } cases[] = {
      // The only move: R at [3, 0] to the left.
      {{"G B P B", "B P G Y", "R R Y R"}, true},
      {{"G B P B", "B P G Y", "R R Y RL"}, false},
      // A locked piece still completes a line as part of the run.
      {{"G B P B", "B P G Y", "RL R Y R"}, true},
  };
  for (const Case& c : cases) {
    auto game = TestLevel::fromRows(c.rows)
                    .panelMark('L', [] { return std::make_unique<LockedTestPanel>(); })
                    .configure([](GameManager& g) { g.noMoreMoveResetTime = 1e6f; })
                    .build();
    ASSERT_TRUE(game.settle()) << c.rows.back();
    GameManager& gm = game.gm();
    if (c.hint) {
      ASSERT_NE(gm.suggestedPiece(), nullptr) << c.rows.back();
      EXPECT_EQ(gm.suggestedPiece(), game.cell(3, 0).piece->thisPiece) << c.rows.back();
      EXPECT_FALSE(gm.isCheckingPossibleMoves());
    } else {
      EXPECT_EQ(gm.suggestedPiece(), nullptr) << c.rows.back();
      EXPECT_TRUE(gm.isCheckingPossibleMoves()) << "a reshuffle is pending";
    }
    // The search itself, asked again on the same board, finds the same; while the reshuffle
    // it started is pending, it is not asked again.
    gm.notifyBoardHasChanged();
    gm.detectPossibleMoves();
    EXPECT_EQ(gm.suggestedPiece() != nullptr, c.hint) << c.rows.back();
    EXPECT_EQ(gm.isCheckingPossibleMoves(), !c.hint) << c.rows.back();
  }
}

// A panel that changes (a worn obstacle becoming the basic kind) withdraws the pending hint:
// the pulse never starts at the old time, and the next search picks again.
TEST(LoopRules, APanelChangeCancelsAPendingHint) {
  auto game = TestLevel::fromRows({"G B P B", "B P G Y", "R R Y R"}).build();
  ASSERT_TRUE(game.settle());
  ASSERT_NE(game.gm().suggestedPiece(), nullptr);
  const double settled = game.now();
  game.advance(2.0);
  BoardPanel& panel = *game.cell(0, 2).panel;
  panel.setType(game.gm().panelTypes[0], 0);
  EXPECT_EQ(game.gm().suggestedPiece(), nullptr) << "withdrawn at once";
  game.advance(settled + game.gm().suggestionTimer + 0.5 - game.now());
  EXPECT_TRUE(game.eventsNamed("hint").empty()) << "no pulse at the time of the withdrawn hint";
  game.advance(2.5);
  ASSERT_EQ(game.eventsNamed("hint").size(), 1u) << "the search ran again and its hint shows in turn";
  EXPECT_GE(game.eventsNamed("hint")[0].t, settled + 2.0 + game.gm().suggestionTimer - 1e-6);
}

}  // namespace
}  // namespace gf::test
