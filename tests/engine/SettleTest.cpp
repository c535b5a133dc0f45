#include <gtest/gtest.h>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// A normal piece that never falls.
class StuckPiece : public NormalPiece {
public:
  StuckPiece() { allowGravity = false; }
};

// A cell that pieces pass through but never rest in.
class PassThroughPanel : public BasicPanel {
public:
  PassThroughPanel() { hasStartingPiece = false; }
};

// Remembers where each new visual was placed.
class PlacementWatcher : public NormalPiece {
public:
  explicit PlacementWatcher(std::vector<Vec3>* l) : log(l) {}
  std::vector<Vec3>* log;
  void extraPiecePositioning(SceneObject& v) override { log->push_back(v.position()); }
};

// Compares rows, '?' matching any one character.
bool rowsMatch(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  if (got.size() != want.size()) return false;
  for (std::size_t r = 0; r < got.size(); ++r) {
    if (got[r].size() != want[r].size()) return false;
    for (std::size_t i = 0; i < got[r].size(); ++i)
      if (want[r][i] != '?' && want[r][i] != got[r][i]) return false;
  }
  return true;
}

std::string show(const std::vector<std::string>& rows) {
  std::string s;
  for (auto& r : rows) s += "[" + r + "]";
  return s;
}
}  // namespace

TEST(Settle, AStackRefillsFromTheBottomUpWithDelayedGravity) {
  struct Sample {
    double t;
    std::vector<std::string> rows;  // one column, top first
  };
  struct Case {
    bool delayed;
    std::vector<Sample> samples;
  } cases[] = {
      // Each cell waits 0.3 s before it takes the piece above: the stack moves one cell
      // after another, then the entry cell creates a new piece.
      {true,
       {{0.45, {"R", "G", "B", "."}},
        {0.55, {"R", "G", ".", "B"}},
        {0.85, {"R", ".", "G", "B"}},
        {1.15, {".", "R", "G", "B"}},
        {1.45, {"?", "R", "G", "B"}}}},
      // Without the delay the whole column shifts in the first gravity pass.
      {false, {{0.15, {"R", "G", "B", "."}}, {0.25, {"?", "R", "G", "B"}}}},
  };
  for (const auto& c : cases) {
    auto game = TestLevel::fromRows({"R", "G", "B", "."}).configure([&](GameManager& g) {
                  g.delayedGravity = c.delayed;
                }).build();
    double at = 0;
    for (const auto& s : c.samples) {
      game.advance(s.t - at);
      at = s.t;
      EXPECT_TRUE(rowsMatch(game.rows(), s.rows)) << "delayed " << c.delayed << " at " << s.t << ": " << show(game.rows());
    }
  }
}

TEST(Settle, NewPiecesEnterFromTheEntryEdgeOfEachGravity) {
  struct Case {
    Gravity g;
    std::vector<std::string> rows;
    int x, y;       // the entry cell that starts empty
    Vec3 offset;    // where its new piece is created, relative to the cell
  } cases[] = {
      {Gravity::DOWN, {"R .", "G B"}, 1, 1, {0, 4, 0}},
      {Gravity::UP, {"R G", "B ."}, 1, 0, {0, -4, 0}},
      {Gravity::LEFT, {"R .", "G B"}, 1, 1, {4, 0, 0}},
      {Gravity::RIGHT, {". R", "G B"}, 0, 1, {-4, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<Vec3> placed;
    auto game = TestLevel::fromRows(c.rows)
                    .normalKind([&] { return std::make_unique<PlacementWatcher>(&placed); })
                    .configure([&](GameManager& g) {
                      g.currentGravity = c.g;
                      g.delayedGravity = false;
                    })
                    .build();
    placed.clear();
    game.advance(0.21);  // the first gravity pass
    ASSERT_EQ(game.eventsNamed("spawn").size(), 1u);
    EXPECT_EQ(game.eventsNamed("spawn")[0].data["cell"], nlohmann::json::array({c.x, c.y}));
    const Board& cell = game.cell(c.x, c.y);
    ASSERT_TRUE(cell.isFilled());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], cell.position + c.offset) << int(c.g);
    game.advance(0.6);  // fall and landing bounce
    EXPECT_EQ(cell.piece->thisPiece->position(), cell.position);
  }
}

TEST(Settle, FallStepsAccelerateWithTheRoomLeftBelow) {
  // An empty column of four: the first new piece sees three open places below its entry cell.
  auto game = TestLevel::fromRows({".", ".", ".", "."}).configure([](GameManager& g) { g.delayedGravity = false; }).build();
  game.advance(0.201);
  auto first = game.cell(0, 3).piece;
  ASSERT_TRUE(game.cell(0, 3).isFilled());
  EXPECT_EQ(game.gm().countBlockedUnfilled(0, 3, false), 3);
  game.advance(0.25 / 3 + 0.001);  // the spawn step takes 0.25 / 3
  EXPECT_EQ(first->master, &game.cell(0, 2));
  game.advance(0.25 / 2);  // then 0.25 / 2 for the step with two places to go
  EXPECT_EQ(first->master, &game.cell(0, 1));
  game.advance(0.25);      // then the full step twice
  EXPECT_EQ(first->master, &game.cell(0, 0));
  EXPECT_TRUE(game.eventsNamed("land").empty());
  game.advance(0.25);
  ASSERT_FALSE(game.eventsNamed("land").empty());
  EXPECT_EQ(game.eventsNamed("land")[0].data["cell"], nlohmann::json::array({0, 0}));
}

TEST(Settle, PiecesSlideDiagonallyAroundSolidCells) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> after;  // at 0.55 s
  } cases[] = {
      {"from the lower side",
       {"R # G",
        "B . Y",
        "G P B"},
       {". # G",
        "B R Y",
        "G P B"}},
      {"the target moves down past a blocked diagonal",
       {"# # #",
        "B . Y",
        "G . P"},
       {"# # #",
        ". . Y",
        "G B P"}},
      {"from the higher side when the lower cannot give",
       {"# # #",
        "B! . Y",
        "G . P"},
       {"# # #",
        "B:kind! . .",
        "G Y P"}},
  };
  for (const auto& c : cases) {
    auto game = TestLevel::fromRows(c.rows).pieceMark('!', [] { return std::make_unique<StuckPiece>(); }).build();
    game.advance(0.55);
    std::vector<std::string> want;
    for (auto r : c.after) {
      for (auto p = r.find('#'); p != std::string::npos; p = r.find('#')) r[p] = '.';
      want.push_back(r);
    }
    EXPECT_EQ(game.rows(), want) << c.what;
  }
}

TEST(Settle, TheEntryCellRefillsAfterTheDiagonalSlide) {
  auto game = TestLevel::fromRows({"R # G", "B . Y", "G P B"}).build();
  game.advance(0.85);
  EXPECT_TRUE(game.cell(0, 2).isFilled()) << "[0, 2] on the entry edge creates a new piece";
  ASSERT_EQ(game.eventsNamed("spawn").size(), 1u);
  EXPECT_NEAR(game.eventsNamed("spawn")[0].t, 0.8, 1e-6);
}

TEST(Settle, AnEmptyCellUnderAPieceThatCannotFallStaysEmpty) {
  auto game = TestLevel::fromRows({"R!", "."}).pieceMark('!', [] { return std::make_unique<StuckPiece>(); }).build();
  game.advance(1.5);  // (a reshuffle would fill it, 2 s after the board settled)
  EXPECT_FALSE(game.cell(0, 0).isFilled());
  EXPECT_TRUE(game.gm().checkedPossibleMove()) << "the board still settles";
}

TEST(Settle, CountBlockedUnfilledCountsTheRestingPlacesStillOpen) {
  struct Case {
    std::vector<std::string> column;  // top first; counted from the top cell
    bool ignoreTotal;
    int expected;
  } cases[] = {
      {{"R", ".", ".", "."}, false, 3},
      {{"R", ".", ".", "."}, true, 1},
      {{"R", ".", "G", "."}, false, 2},
      {{"R", ".", "#", "."}, false, 1},
      {{"R", ".o", ".", "."}, false, 2},
      {{"R", "Go", "G", "G"}, false, 0},
      {{"R", "G", "G", ".o"}, false, 0},
      {{"R", "G", "G", "G"}, false, 0},
  };
  for (const auto& c : cases) {
    auto game = TestLevel::fromRows(c.column).panelMark('o', [] { return std::make_unique<PassThroughPanel>(); }).build();
    const int top = int(c.column.size()) - 1;
    EXPECT_EQ(game.gm().countBlockedUnfilled(0, top, c.ignoreTotal), c.expected) << show(c.column);
  }
}

TEST(Settle, CountBlockedUnfilledCanGoNegativeThroughAPassThroughCellThatIsBusy) {
  auto game = TestLevel::fromRows({"R", ".o", "G"}).panelMark('o', [] { return std::make_unique<PassThroughPanel>(); }).build();
  game.cell(0, 1).isBeingDelayed = true;  // a refill of the pass-through cell is pending
  EXPECT_EQ(game.gm().countBlockedUnfilled(0, 2, false), -1);
}

TEST(Settle, AfterGameOverEachLoopRunsAtMostOnceMore) {
  auto game = TestLevel::random(4, 4).build();
  game.advance(0.1);
  game.gm().setGameOver();
  game.advance(0.5);
  EXPECT_EQ(game.engine().scheduler.count(&game.gm(), "updater"), 0);
  EXPECT_EQ(game.engine().scheduler.count(&game.gm(), "boardCheckLooper"), 0);
}

TEST(Settle, ABoardWithCellsThatNothingFillsStillSettles) {
  // The solid cell and the cell under the stuck piece never get a piece; the board still
  // comes to rest and is searched.
  auto game = TestLevel::fromRows({
                                      "B R! B",
                                      "G . #",
                                      "R B G",
                                  })
                  .pieceMark('!', [] { return std::make_unique<StuckPiece>(); })
                  .build();
  game.advance(0.61);
  EXPECT_FALSE(game.eventsNamed("stable").empty());
}
