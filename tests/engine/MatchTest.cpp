/*
 * Plays small fixed boards and checks what matching and timed destruction do to them: the points
 * and combo of each match, the order in which neighbours are splashed, and which cell a delayed
 * destruction finally strikes. A drag or a standing line is picked up by the next board check,
 * which runs every 0.2 s, so the tests advance just past that moment and then read the recorded
 * events. Scores come from the pieces cleared, multiplied by the running combo. Special pieces are
 * tried with a small kind defined here, which takes a longer line before the normal kind does.
 */
#include <gtest/gtest.h>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

TEST(Score, ComboMultiplierIsComputedInDoubleAndTruncated) {
  // Combos 0 and 1 leave the points alone; the other rows fit a factor of 1.5 + combo / 10. Combo
  // 2 gives 1.7 * 10 = 17. Combo 8 shows the rounding: 2.3 * 100 falls just below 230 in double,
  // so the cut gives 229, and 2.3 * 50 gives 114 instead of 115.
  struct Case {
    int combo, points, gain;
  } cases[] = {
      {0, 10, 10}, {1, 10, 10}, {2, 10, 17}, {3, 10, 18}, {8, 50, 114}, {8, 100, 229}, {12, 10, 27},
  };
  auto game = TestLevel::random(4, 4).build();
  GameManager& gm = game.gm();
  for (const auto& c : cases) {
    // All cases share one game and its score keeps growing, so the gain is taken as a difference.
    const int before = gm.score();
    setCombo(gm, c.combo);
    gm.increaseScore(c.points, 0, 0);
    EXPECT_EQ(gm.score() - before, c.gain) << "combo " << c.combo << ", " << c.points << " points";
  }
}

TEST(Score, ACascadeScoresThirtyThenFiftyOne) {
  int reported = -1;
  auto game = TestLevel::fromRows({
                                      "Y B P",
                                      "R G B",
                                      "Y R P",
                                      "B R B",
                                  })
                  .scorePerCube(10)
                  .configure([&](GameManager& g) { g.links.scoreChanged = [&](int s) { reported = s; }; })
                  .build();
  setCombo(game.gm(), 4);  // a left-over combo: the move resets it
  game.drag(0, 2, SwitchedWith::RIGHT);  // R into column 1: R R R; then B falls between B and B
  ASSERT_TRUE(game.settle());
  auto matches = game.eventsNamed("match");
  // At least two, because pieces refilled after the cascade may line up as well.
  ASSERT_GE(matches.size(), 2u);
  EXPECT_EQ(matches[0].data["combo"], 1);
  EXPECT_EQ(matches[0].data["gain"], 30);
  EXPECT_EQ(matches[0].data["centre"], nlohmann::json::array({1, 2}));
  EXPECT_EQ(matches[1].data["combo"], 2);
  // The combo factor applies to each cell: 10 points become 17 at combo 2, and 3 * 17 = 51.
  EXPECT_EQ(matches[1].data["gain"], 51);
  EXPECT_EQ(matches[1].data["cells"].size(), 3u);
  EXPECT_EQ(reported, game.gm().score());
  EXPECT_GE(game.gm().maxCombo(), 2);
  EXPECT_EQ(game.gm().currentCombo(), 0) << "settling ends the combo";
  EXPECT_EQ(game.gm().matchCount()[0], 3);  // R
  EXPECT_GE(game.gm().matchCount()[2], 3);  // B
  int scoreEvents = 0;
  for (auto& e : game.events) scoreEvents += e.ev == "score";
  // Each cleared cell reports its own score event, so the count is three per match as long as no
  // match takes more than three cells.
  EXPECT_EQ(scoreEvents, 3 * int(matches.size()));
}

TEST(Score, CombosCarryOverBetweenMovesWhenMovesDoNotResetThem) {
  auto game = TestLevel::fromRows({
                                      "G B G",
                                      "R B R",
                                      "B R G",
                                  })
                  .configure([](GameManager& g) { g.movingResetsCombo = false; })
                  .build();
  setCombo(game.gm(), 2);
  game.drag(1, 0, SwitchedWith::UP);
  // Just past the second board check at 0.4 s, by which time the swap has been matched, and before
  // a later match could add an event.
  game.advance(0.41);
  ASSERT_EQ(game.eventsNamed("match").size(), 1u);
  EXPECT_EQ(game.eventsNamed("match")[0].data["combo"], 3);
  EXPECT_EQ(game.eventsNamed("match")[0].data["gain"], 54);
}

TEST(Match, SplashReachesTheFourNeighboursOfEveryMatchedCellInOrder) {
  CallLog log;
  auto game = TestLevel::fromRows({
                                      "G B G B G",
                                      "B R R R B",
                                      "G B G B G",
                                  })
                  .normalKind([&] { return std::make_unique<RecordingPiece>(&log); })
                  .basicPanel([&] { return std::make_unique<RecordingPanel>(&log); })
                  .build();
  // Drops the calls made while the level was built, so that the list holds those of the match
  // alone.
  log.calls.clear();
  game.advance(0.21);  // the first board check finds the standing line
  std::vector<std::string> splash;
  for (auto& c : log.calls)
    if (c.find("splash") != std::string::npos) splash.push_back(c);
  // Neighbours come in the order left, right, below, above, with the panel before the piece. A
  // neighbour already cleared has no piece left to splash: when [2, 1] is handled, [1, 1] is heard
  // through its panel only.
  const std::vector<std::string> expected = {
      // centre [1, 1]: its own kind just before it goes, then the neighbours
      "piece.splash 1,1",
      "panel.splash 0,1", "piece.splash 0,1", "panel.splash 2,1", "piece.splash 2,1",
      "panel.splash 1,0", "piece.splash 1,0", "panel.splash 1,2", "piece.splash 1,2",
      // [2, 1]
      "piece.splash 2,1",
      "panel.splash 1,1", "panel.splash 3,1", "piece.splash 3,1",
      "panel.splash 2,0", "piece.splash 2,0", "panel.splash 2,2", "piece.splash 2,2",
      // [3, 1]
      "piece.splash 3,1",
      "panel.splash 2,1", "panel.splash 4,1", "piece.splash 4,1",
      "panel.splash 3,0", "piece.splash 3,0", "panel.splash 3,2", "piece.splash 3,2",
  };
  EXPECT_EQ(splash, expected);
}

TEST(Match, DestroyInTimeMarkedFindsThePieceWhereItLanded) {
  auto game = TestLevel::fromRows({"R", ".", "."}).colours(3).build();
  // Holding the piece itself lets the test follow it from cell to cell and still inspect it after
  // its destruction.
  GamePiecePtr p = game.cell(0, 2).piece;
  game.gm().destroyInTimeMarked(0, 2, 1.2f, 25);
  EXPECT_TRUE(p->markedForDestroy);
  EXPECT_FALSE(p->thisPiece->get<PieceTracker>()->enabled) << "its input is switched off at once";
  // Stops 0.1 s short of the destruction, when the piece has already fallen two cells. The next
  // step goes to 1.25 s, just past the 1.2 s delay.
  game.advance(1.1);
  EXPECT_EQ(p->master, &game.cell(0, 0)) << "the marked piece fell with gravity";
  EXPECT_TRUE(game.cell(0, 0).isFilled());
  game.advance(0.15);
  auto destroyed = game.eventsNamed("destroy");
  ASSERT_EQ(destroyed.size(), 1u);
  // The destruction follows the marked piece to [0, 0], not the cell [0, 2] on which it was
  // ordered.
  EXPECT_EQ(destroyed[0].data["cell"], nlohmann::json::array({0, 0}));
  EXPECT_EQ(destroyed[0].data["colour"], 0);
  EXPECT_EQ(game.gm().score(), 25);
  EXPECT_EQ(game.gm().matchCount()[0], 1);
  EXPECT_EQ(p->pd, nullptr);
  EXPECT_FALSE(p->markedForDestroy);
}

TEST(Match, DestroyInTimeScoresWhatStandsOnTheCellWhenItResumes) {
  auto game = TestLevel::fromRows({"B G", "R G"}).colours(3).build();
  game.gm().destroyInTime(0, 0, 0.5f, 7);
  // Unlike the marked form, this one holds the cell: isFalling keeps the loops away from it until
  // the delay is over.
  EXPECT_TRUE(game.cell(0, 0).isFalling) << "the cell waits for its destruction";
  game.advance(0.3);
  EXPECT_TRUE(game.cell(0, 0).isFilled()) << "a waiting cell is neither matched nor refilled";
  game.advance(0.25);
  EXPECT_EQ(game.gm().score(), 7);
  ASSERT_EQ(game.eventsNamed("destroy").size(), 1u);
  EXPECT_EQ(game.eventsNamed("destroy")[0].data["colour"], 0);
}

namespace {
// A special kind made by a row line of four or more, on the line's centre cell.
class LineFour : public PieceDefinition {
public:
  LineFour() { isSpecial = true; scorePerCube = 20; }
  // The kind has no power of its own, so the test sees only how the special is made and protected.
  bool performPower(const std::array<int, 2>&) override { return false; }
  bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
  bool matchConditions(int x, int y, std::vector<Board*>& X, std::vector<Board*>&) override {
    // X holds the other cells of the row line without the one being examined, so a line of four
    // arrives with 3 entries. A line of three arrives with 2 and is refused, which leaves it to
    // the normal kind.
    if (X.size() < 3) return false;
    Board* c = gm()->cell(x, y);
    c->convertToSpecial(this);
    c->panelHit();
    gm()->lockJustCreated(x, y, 0.3f);
    return true;
  }
};
}  // namespace

TEST(Match, ALaterKindClaimsTheLongerLineAndItsSpecialIsProtectedForAMoment) {
  auto game = TestLevel::fromRows({
                                      "G B G B G",
                                      "B R R R R",
                                      "G B G B G",
                                  })
                  .pieceMark('4', [] { return std::make_unique<LineFour>(); })
                  .build();
  game.advance(0.21);
  ASSERT_EQ(game.eventsNamed("match").size(), 1u);
  const auto m = game.eventsNamed("match")[0].data;
  EXPECT_EQ(m["kind"], 1);
  EXPECT_EQ(m["centre"], nlohmann::json::array({1, 1}));
  // Four cells at this kind's own 20 points, with a first combo that adds nothing: 4 * 20 = 80.
  EXPECT_EQ(m["gain"], 80);
  ASSERT_EQ(game.eventsNamed("special").size(), 1u);
  EXPECT_EQ(game.eventsNamed("special")[0].data["cell"], nlohmann::json::array({1, 1}));
  Board& special = game.cell(1, 1);
  ASSERT_TRUE(special.isFilled());
  EXPECT_EQ(special.piece->pd, game.pieceKinds['4']);
  EXPECT_EQ(special.piece->slotNum, 0) << "keeps its colour";
  EXPECT_TRUE(special.justCreated());
  special.destroyBox();
  EXPECT_TRUE(special.isFilled()) << "protected during its first 0.3 s";
  // The special was made at the 0.2 s check and is protected for 0.3 s. The clock now reaches 0.51
  // s, just past the end.
  game.advance(0.3);
  EXPECT_FALSE(special.justCreated());
  special.destroyBox();
  EXPECT_FALSE(special.isFilled());
  EXPECT_EQ(game.gm().matchCount()[0], 4) << "the converted piece counted once, the special not at all";
}
