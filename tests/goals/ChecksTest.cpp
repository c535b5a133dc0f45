/*
 * Puts WinningConditions through its goals, first one check at a time and then with the level's
 * clock running. The tests build a small board with withGoals, which takes a function that sets
 * the goals and an Outcome that is read afterwards for wins, losses and stars. They move simulated
 * time forward with advance and read the result from the event trace, the sounds, the labels and
 * the shared LevelManager. The goal check and the clock tick fall on the same whole seconds, so
 * some expected numbers depend on the check running first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GoalsFixture.h"
#include "panels/ShadedPanel.h"

using namespace gf;
using namespace gf::test;

namespace {
// Shaded cells at [0, 0] and [3, 0].
const std::vector<std::string> kShaded = {
    "R R G R",
    "G B Y B",
    "B Y B G",
    "Ys G R Ys",
};

TestLevel::PanelFactory shadedKind() {
  return [] { return std::make_unique<ShadedPanel>(); };
}

int specialsOnBoard(Game& game) {
  int n = 0;
  for (int x = 0; x < game.gm().boardWidth; ++x)
    for (int y = 0; y < game.gm().boardHeight; ++y) {
      Board& c = game.cell(x, y);
      if (c.isFilled() && c.piece->pd->isSpecial) ++n;
    }
  return n;
}
}  // namespace

TEST(Goals, EachCheckEndsTheLevelExactlyWhenItsConditionHolds) {
  // One row of the table: arrange sets up the game, check is the member function to call on it,
  // ends says whether the level must be over afterwards, and expect looks at what the check left
  // behind. The helpers below return such functions with their numbers captured.
  struct Case {
    const char* name;
    std::function<void(Game&, WinningConditions&)> arrange;
    void (WinningConditions::*check)();
    bool ends;
    std::function<void(Game&, WinningConditions&)> expect;
  };
  auto moves = [](int made) {
    return [made](Game& g, WinningConditions& wc) {
      wc.allowedMoves = 40;
      wc.movesText = &textObject("MovesText");
      makeMoves(g.gm(), made);
    };
  };
  auto movesShown = [](const char* text) {
    return [text](Game&, WinningConditions& wc) { EXPECT_EQ(wc.movesText->text, text); };
  };
  // timeKeeper counts up while currentTime is the time left, held at zero: with 120 given, 119
  // counted leaves 1 and 125 counted leaves 0, not -5. The moves counter has no such floor and
  // shows -2 after 42 of 40.
  auto time = [](float counted) {
    return [counted](Game&, WinningConditions& wc) {
      wc.TimeGiven = 120;
      wc.timeKeeper = counted;
    };
  };
  auto timeLeft = [](float left) {
    return [left](Game&, WinningConditions&) { EXPECT_FLOAT_EQ(levelManager().currentTime, left); };
  };
  // A durability of 0 still holds one layer and -1 means none, so shades(0, 0) leaves two layers
  // and the goal is met at (-1, -1).
  auto shades = [](int left, int right) {
    return [left, right](Game& g, WinningConditions&) {
      g.cell(0, 0).panel->durability = left;
      g.cell(3, 0).panel->durability = right;
    };
  };
  // Colours 1 and 3 are asked for, 10 and 5 pieces, and both must be reached: 10 and 4 leaves one
  // to collect and the level goes on. Pieces beyond the request do not take the rest below zero,
  // so 14 and 7 leave 0 and 0.
  auto collect = [](int colour1, int colour3) {
    return [colour1, colour3](Game& g, WinningConditions& wc) {
      wc.numToGet = {0, 10, 0, 5, 0, 0, 0, 0, 0};
      countDestroyed(g.gm(), 1, colour1);
      countDestroyed(g.gm(), 3, colour3);
    };
  };
  auto stillToCollect = [](int colour1, int colour3) {
    return [colour1, colour3](Game&, WinningConditions&) {
      EXPECT_EQ(levelManager().NumberCollectCandy[1], colour1);
      EXPECT_EQ(levelManager().NumberCollectCandy[3], colour3);
    };
  };
  // The score must pass the target, not just reach it: 5000 does not end the level and 5001 does.
  // For the treasures below, reaching the number is enough.
  auto score = [](int s) {
    return [s](Game& g, WinningConditions& wc) {
      wc.scoreToReach = 5000;
      addScore(g.gm(), s);
    };
  };
  auto treasures = [](int collected) {
    return [collected](Game&, WinningConditions& wc) {
      wc.numOfTreasures = 3;
      wc.treasuresCollected = collected;
    };
  };
  auto nothing = [](Game&, WinningConditions&) {};

  const Case cases[] = {
      {"score reached exactly", score(5000), &WinningConditions::checkScore, false, nothing},
      {"score passed", score(5001), &WinningConditions::checkScore, true, nothing},
      {"one move left", moves(39), &WinningConditions::checkMoves, false, movesShown("1")},
      {"last move made", moves(40), &WinningConditions::checkMoves, true, movesShown("0")},
      {"moves overrun", moves(42), &WinningConditions::checkMoves, true, movesShown("-2")},
      {"one second left", time(119), &WinningConditions::checkTime, false, timeLeft(1)},
      {"time up", time(120), &WinningConditions::checkTime, true, timeLeft(0)},
      {"time overrun", time(125), &WinningConditions::checkTime, true, timeLeft(0)},
      {"two shade layers", shades(0, 0), &WinningConditions::checkShaded, false, nothing},
      {"one shade layer", shades(-1, 0), &WinningConditions::checkShaded, false, nothing},
      {"no shade left", shades(-1, -1), &WinningConditions::checkShaded, true, nothing},
      {"one piece short", collect(10, 4), &WinningConditions::checkNumsOfType, false, stillToCollect(0, 1)},
      {"all collected", collect(10, 5), &WinningConditions::checkNumsOfType, true, stillToCollect(0, 0)},
      {"more than asked", collect(14, 7), &WinningConditions::checkNumsOfType, true, stillToCollect(0, 0)},
      {"two of three treasures", treasures(2), &WinningConditions::checkTreasures, false, nothing},
      {"three of three treasures", treasures(3), &WinningConditions::checkTreasures, true, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out;
    // A new game for every row, because isGameOver and the trace keep the result of a check that
    // ended the level. The nullptr sets no goals, so arrange gives the check its numbers.
    auto game = withGoals(TestLevel::fromRows(kShaded).panelMark('s', shadedKind()), out, nullptr).build();
    WinningConditions& wc = goals(game);
    c.arrange(game, wc);
    (wc.*c.check)();
    EXPECT_EQ(wc.isGameOver, c.ends);
    EXPECT_EQ(game.eventsNamed("goal").size(), c.ends ? 1u : 0u);
    c.expect(game, wc);
  }
}

TEST(Goals, ShadeLeftSumsDurabilityPlusOneOverShadedCellsOnly) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows(kShaded).panelMark('s', shadedKind()), out, nullptr).build();
  // (2 + 1) + (0 + 1) makes 4. Counting the basic cell too would add 6 and give 10.
  game.cell(0, 0).panel->durability = 2;
  game.cell(3, 0).panel->durability = 0;
  game.cell(1, 1).panel->durability = 5;  // a basic cell: not counted
  EXPECT_EQ(goals(game).shadedLeft(), 4);
}

TEST(Goals, TheClockCountsTheFirstSecondAtOnceAndStandsStillWhilePaused) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows(kQuiet), out, [](WinningConditions& wc) {
                wc.isTimerGame = true;
                wc.TimeGiven = 120;
              }).build();
  WinningConditions& wc = goals(game);
  struct Step {
    LevelState state;
    double advance;
    float counted;
  } steps[] = {
      {LevelState::StartGame, 0, 1},   // scene start
      {LevelState::StartGame, 0.5, 1},
      {LevelState::StartGame, 0.5, 2},  // t = 1
      {LevelState::Pause, 3, 2},        // t = 4: three ticks skipped
      {LevelState::Playing, 1, 3},      // t = 5
      {LevelState::Playing, 2, 5},      // t = 7
  };
  for (const Step& s : steps) {
    // The state is set before time moves, so the ticks inside the advance see it. The pause spans
    // the ticks at t = 2, 3 and 4, which count nothing and are not made up later.
    levelManager().levelState = s.state;
    game.advance(s.advance);
    EXPECT_FLOAT_EQ(wc.timeKeeper, s.counted) << "at t=" << game.now();
  }
  // The check at t = 7 runs before that second's tick: it saw 4 seconds counted.
  EXPECT_FLOAT_EQ(levelManager().currentTime, 120 - 4);
}

TEST(Goals, RunningOutOfTimeIsALoss) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows(kQuiet), out, [](WinningConditions& wc) {
                wc.isTimerGame = true;
                wc.TimeGiven = 10;
              }).build();
  // The tick at scene start already counts 1, so the tenth second is counted at t = 9, after that
  // moment's check has seen 9. The check at t = 10 is the first to see 10, which is why the level
  // still runs at 9.5 and is over at 10.5.
  game.advance(9.5);
  EXPECT_FALSE(goals(game).isGameOver);
  game.advance(1);
  EXPECT_TRUE(goals(game).isGameOver);
  EXPECT_EQ(goals(game).endReason, "time");
  game.advance(10);
  EXPECT_EQ(out.losses, 1);
  EXPECT_EQ(out.wins, 0);
  EXPECT_TRUE(game.gm().isGameOver());
}

TEST(Goals, SeveralGoalsMetInOnePassRunOneEndOfGame) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows(kQuiet), out, [](WinningConditions& wc) {
                wc.isTimerGame = true;
                wc.TimeGiven = 30;
                wc.isScoreGame = true;
                wc.scoreToReach = -1;  // a score of 0 passes it
                wc.isMaxMovesGame = true;
                wc.allowedMoves = 0;  // no move at all
                wc.specialTheLeftovers = false;
              }).build();
  game.advance(20);
  const auto goalsMet = game.eventsNamed("goal");
  ASSERT_EQ(goalsMet.size(), 2u);
  // Score is checked before moves, so it ends the level and gives the reason. The moves goal met
  // in the same pass is still traced, but with ends false, and does not turn the win into a loss.
  EXPECT_EQ(goalsMet[0].data["goal"], "score");
  EXPECT_EQ(goalsMet[0].data["ends"], true);
  EXPECT_EQ(goalsMet[1].data["goal"], "moves");
  EXPECT_EQ(goalsMet[1].data["ends"], false);
  EXPECT_EQ(game.eventsNamed("end").size(), 1u);
  EXPECT_EQ(out.endGames(), 1);
  EXPECT_EQ(out.wins, 1);
  EXPECT_EQ(out.stars, 3);
  EXPECT_EQ(goals(game).endReason, "score");
  EXPECT_EQ(std::count(game.sounds().begin(), game.sounds().end(), "GAMEOVER"), 1);
}

TEST(Goals, LeftoverTwelveSecondsAndElevenMovesGiveThreeThenTwoSpecials) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows(kQuiet), out, [](WinningConditions& wc) {
                wc.isTimerGame = true;
                wc.TimeGiven = 12;  // the level ends at scene start, before the clock counts
                wc.timeText = &textObject("TimeText");
                wc.isMaxMovesGame = true;
                wc.allowedMoves = 11;
                wc.movesText = &textObject("MovesText");
                wc.isScoreGame = true;
                wc.scoreToReach = -1;
                wc.popSpecialsBeforeEnd = false;
              }).build();
  WinningConditions& wc = goals(game);
  std::vector<std::string> timeShown, movesShown;
  // Steps of 0.05 s are ten times finer than the half second between conversions, so the text left
  // by each conversion is caught. The loop stops at the end of the game, or after 10 s if that
  // does not come.
  for (int i = 0; i < 200 && !game.gm().isGameOver(); ++i) {
    game.advance(0.05);
    if (timeShown.empty() || timeShown.back() != wc.timeText->text) timeShown.push_back(wc.timeText->text);
    if (movesShown.empty() || movesShown.back() != wc.movesText->text) movesShown.push_back(wc.movesText->text);
  }
  const auto converts = game.eventsNamed("convert");
  ASSERT_EQ(converts.size(), 5u);
  for (std::size_t i = 1; i < converts.size(); ++i) EXPECT_NEAR(converts[i].t - converts[i - 1].t, 0.5, 1e-6);
  for (const auto& c : converts) {
    const std::string kind = c.data["kind"];
    EXPECT_TRUE(kind == "HorizontalPiece" || kind == "VerticalPiece" || kind == "BombPiece") << kind;
  }
  // At 5 seconds a special, 12 seconds go 7, 2, 0: the last 2 seconds still buy a special, and
  // timeKeeper moves by full fives to 15. Moves are stricter: 11 go 6, 1, and the one left over
  // buys nothing. That makes 3 + 2 = 5 conversions.
  EXPECT_EQ(timeShown, (std::vector<std::string>{"", "7", "2", "0"}));
  EXPECT_EQ(movesShown, (std::vector<std::string>{"11", "6", "1"}));
  EXPECT_FLOAT_EQ(wc.timeKeeper, 15);
  EXPECT_EQ(wc.allowedMoves, 1);
  EXPECT_EQ(specialsOnBoard(game), 5);  // not fired
  EXPECT_EQ(std::count(game.sounds().begin(), game.sounds().end(), "CONVERTSPEC"), 5);
  EXPECT_EQ(out.wins, 1);
  // The stars come from the time left when play stopped, not after the conversion.
  EXPECT_FLOAT_EQ(levelManager().currentTime, 12);
  EXPECT_EQ(out.stars, 3);
}

TEST(Goals, ABoardWithoutOrdinaryPiecesStopsTheConversionAndTheLevelStillEnds) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows({
                            "Rh Gv Bb",
                            "Gb Bh Rv",
                            "Bv Rb Gh",
                        }),
                        out, [](WinningConditions& wc) {
                          wc.isTimerGame = true;
                          wc.TimeGiven = 30;
                          wc.timeText = &textObject("TimeText");
                          wc.isScoreGame = true;
                          wc.scoreToReach = -1;
                          wc.popSpecialsBeforeEnd = false;
                        })
                  .build();
  WinningConditions& wc = goals(game);
  // Every piece here is already a special, so there is none to pick and the result is null. The
  // conversion must take that as its end without spending time: timeKeeper stays at 0 and the
  // level ends once.
  EXPECT_EQ(wc.getRandomBoard(), nullptr);
  game.advance(1.5);
  EXPECT_TRUE(game.eventsNamed("convert").empty());
  EXPECT_FLOAT_EQ(wc.timeKeeper, 0);
  EXPECT_EQ(out.endGames(), 1);
}

TEST(Goals, RemainingSpecialsAreFiredOneAtATimeEachAfterTheBoardSettles) {
  Outcome out;
  auto game = withGoals(TestLevel::fromRows({
                            "Rh G B Y P",
                            "G P Yv B G",
                            "B Y G G B",  // [4, 1] up makes the one move: no reshuffle
                            "Y Gb R Y R",
                        }),
                        out, [](WinningConditions& wc) {
                          wc.isTimerGame = true;
                          wc.TimeGiven = 60;
                          wc.isScoreGame = true;
                          wc.scoreToReach = -1;
                          wc.specialTheLeftovers = false;
                        })
                  .build();
  game.advance(30);
  ASSERT_EQ(out.endGames(), 1);
  // Column by column, bottom up: [0, 3], then [1, 0], then [2, 2].
  std::vector<std::string> order;
  // The flag is cleared at every pop and set again by a stable event, so two pops without a
  // settled board between them fail here, even when they are far enough apart in time.
  bool settledSinceLastPop = false;
  double lastPop = -1;
  for (const auto& e : game.events) {
    if (e.ev == "stable") settledSinceLastPop = true;
    if (e.ev == "pop") {
      EXPECT_TRUE(settledSinceLastPop) << "a pop at t=" << e.t << " before the board settled";
      if (lastPop >= 0) {
        EXPECT_GE(e.t - lastPop, game.gm().gameUpdateSpeed - 1e-6);
      }
      settledSinceLastPop = false;
      lastPop = e.t;
      order.push_back(e.data["cell"].dump());
    }
    if (e.ev == "end") {
      EXPECT_EQ(e.data["won"], true);
    }
  }
  // Rows are written top first and y counts from the bottom, so Rh in the first of four rows is
  // [0,3] and Gb in the last is [1,0].
  EXPECT_EQ(order, (std::vector<std::string>{"[0,3]", "[1,0]", "[2,2]"}));
  EXPECT_TRUE(game.eventsNamed("reshuffle").empty());
  EXPECT_EQ(specialsOnBoard(game), 0);
  EXPECT_GT(game.eventsNamed("end")[0].t, lastPop);
}

TEST(Goals, WithoutMoveLimitTheMovesCounterIsHidden) {
  for (bool limited : {false, true}) {
    Outcome out;
    Label* label = nullptr;
    Label* text = nullptr;
    auto game = withGoals(TestLevel::fromRows(kQuiet), out, [&](WinningConditions& wc) {
                  wc.isMaxMovesGame = limited;
                  wc.movesLabel = label = &textObject("MovesLabel");
                  wc.movesText = text = &textObject("MovesText");
                }).build();
    EXPECT_EQ(label->object().activeSelf(), limited);
    EXPECT_EQ(text->object().activeSelf(), limited);
  }
}

TEST(Goals, AdventureLevelsDrawAGravityAndClassicOnesKeepTheirs) {
  for (ModeGame mode : {ModeGame::Classic, ModeGame::Adventure}) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
      Outcome out;
      auto level = withGoals(TestLevel::fromRows(kQuiet).seed(seed), out, nullptr);
      level.configure([mode](GameManager& g) {
        // LEFT is set in both modes. A Classic level must still have it after the build, which
        // leaves one value in the set; an Adventure level replaces it with a draw, and seeds 1 to
        // 24 together must give all four.
        g.currentGravity = Gravity::LEFT;
        Engine::current().find("LevelManager")->get<LevelManager>()->typeLevel = mode;
      });
      auto game = level.build();
      seen.insert(int(game.gm().currentGravity));
    }
    if (mode == ModeGame::Classic) {
      EXPECT_EQ(seen, (std::set<int>{int(Gravity::LEFT)}));
    } else {
      EXPECT_EQ(seen.size(), 4u);
    }
  }
}
