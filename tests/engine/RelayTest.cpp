/*
 * Checks in which order the board passes start, move and settle notices on to its cells: column by
 * column, each column from the bottom up, piece before panel. Recording kinds write each notice
 * into a CallLog that the test declares before the game, and the test then compares that log with
 * the expected text. The last test uses plain kinds and presses and releases without travel in
 * between.
 */
#include <gtest/gtest.h>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// Both factories hold the caller's log by reference and outlive this function, so the log must
// live as long as the level and the game built from it.
TestLevel recorded(CallLog& log, std::vector<std::string> rows) {
  return TestLevel::fromRows(std::move(rows))
      .normalKind([&] { return std::make_unique<RecordingPiece>(&log); })
      .basicPanel([&] { return std::make_unique<RecordingPanel>(&log); });
}
}  // namespace

TEST(Relay, GameStartTellsThePieceThenThePanelOfEachCellColumnByColumn) {
  CallLog log;
  auto game = recorded(log, {"R .", "G B"}).build();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"piece.start 0,0", "panel.start 0,0", "piece.start 0,1",
                                                 "panel.start 0,1", "piece.start 1,0", "panel.start 1,0",
                                                 "panel.start 1,1"}));
}

TEST(Relay, AMoveTellsEveryCellPieceFirstAndEmptyCellsOnlyTheirPanel) {
  CallLog log;
  auto game = recorded(log, {"R .", "G B"}).build();
  // build() has already logged the start notices; without this they would precede the move's.
  log.calls.clear();
  game.gm().playerMadeAMove();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"piece.move 0,0", "panel.move 0,0", "piece.move 0,1",
                                                 "panel.move 0,1", "piece.move 1,0", "panel.move 1,0",
                                                 "panel.move 1,1"}));
  EXPECT_EQ(game.gm().moves(), 1);
}

TEST(Relay, SettlingEndsTheComboBeforeTheKindsAreTold) {
  CallLog log;
  auto game = recorded(log, {"B R B", "G G B", "R B G"}).build();  // a move exists: no reshuffle
  // piece.stable logs the combo it sees, so combo=0 below shows that the reset came first.
  setCombo(game.gm(), 4);
  ASSERT_TRUE(game.settle());
  std::vector<std::string> expected;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) expected.push_back("piece.stable combo=0 " + std::to_string(x) + "," + std::to_string(y));
  EXPECT_EQ(log.only("piece.stable"), expected);
  EXPECT_EQ(log.only("panel.stable").size(), 9u);
  // Piece before panel, cell by cell.
  auto stable = log.calls;
  // only() picks out one kind of call and so loses how pieces and panels alternate; the order is
  // read from the full log instead.
  std::erase_if(stable, [](const std::string& c) { return c.find("stable") == std::string::npos; });
  EXPECT_EQ(stable[0], "piece.stable combo=0 0,0");
  EXPECT_EQ(stable[1], "panel.stable 0,0");
}

TEST(Relay, AClickWithoutADragChangesNothing) {
  auto game = TestLevel::fromRows({"R G B", "G B R", "B R G"}).build();
  ASSERT_TRUE(game.settle());
  const auto before = game.rows();
  const Vec2 p = game.screenOf(1, 1);
  game.engine().pointerDown(p);
  game.engine().frame(1.0 / 60);
  game.engine().pointerUp(p);
  game.advance(1);
  EXPECT_EQ(game.rows(), before);
  EXPECT_EQ(game.gm().moves(), 0);
  EXPECT_FALSE(game.cell(1, 1).piece->thisPiece->get<PieceTracker>()->isBeingDragged);
}
