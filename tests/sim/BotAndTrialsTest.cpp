/*
 * Plays whole games without a window and checks the player that picks its own moves, the result
 * summary, and batches of games over several levels. Small levels are built as JSON text and
 * parsed by the real level reader, then run through the simulator, whose trace lines and summary
 * are what the tests read. The greedy player is judged by its own value function on fixed boards
 * and by the times in the trace. The batch tests compare one worker with six and read the
 * command's output and error streams. Log echo is switched off for the whole program before the
 * first test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "goals/GoalsFixture.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"
#include "sim/GreedyBot.h"
#include "sim/SimCommand.h"
#include "sim/Simulation.h"
#include "sim/Trials.h"

using namespace gf;
using namespace gf::test;
using namespace gf::sim;

namespace {
// The games write their log lines (a win without a data folder, the powers' own texts) to
// the kept log only.
struct QuietLog : ::testing::Environment {
  void SetUp() override { Log::setEcho(false); }
};
// The variable exists only so that its initializer registers the environment before the tests
// start. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

// A text that does not parse fails the test without stopping it, since a fatal assertion cannot be
// used in a function that returns a value. The caller then goes on with a default LevelData.
LevelData levelFrom(const std::string& text) {
  LevelLoad l = parseLevel(text, "test.json", isPieceKindName);
  EXPECT_TRUE(l.ok()) << l.error;
  return l.ok() ? std::move(*l.level) : LevelData{};
}

// A 6 x 6 board with five colours; `goals` is the goals section.
std::string smallLevel(const std::string& goals) {
  // The goals text is pasted in as it is, so it must be a complete JSON object.
  return R"({"gameManager": {"boardWidth": 6, "boardHeight": 6, "NumOfActiveType": 5, "eliminatePreStartMatch": true,
                             "scoreHUD": true},
            "pieces": [{"kind": "NormalPiece", "scorePerCube": 10, "skins": 5}, {"kind": "VerticalPiece"},
                       {"kind": "HorizontalPiece"}, {"kind": "BombPiece"}, {"kind": "SpecialFive", "skins": 1}],
            "goals": )" +
         goals + "}";
}
}  // namespace

TEST(GreedyBot, TakesTheMoveThatLooksBest) {
  struct Case {
    const char* name;
    // Rows are written from the top of the board down, so the last string is y 0. In the first
    // case [2, 2] is the G of "B B G B B"; moved down it trades places with the B of "P R B Y G",
    // which fills the gap in that row of Bs.
    std::vector<std::string> rows;
    std::function<void(WinningConditions&)> goals;
    PossibleMove best;
  } cases[] = {
      // [1, 0] up makes three Rs; [2, 2] down makes five Bs: the colour bomb wins.
      {"a line of five over a line of three",
       {
           "Y G Y P G",
           "B B G B B",
           "P R B Y G",
           "R Y R G Y",
       },
       nullptr,
       {2, 2, SwitchedWith::DOWN}},
      // [2, 2] down makes three Rs, [3, 0] right three Ys; the collect goal wants yellow.
      {"the colour the goal asks for",
       {
           "R R G B Y",
           "G B R P Y",
           "B G P Y B",
       },
       [](WinningConditions& wc) {
         wc.isGetTypesGame = true;
         // Ten are wanted at index 3 and none elsewhere. Both candidate moves make a line of
         // three, so only the goal can put the yellow one ahead.
         wc.numToGet = {0, 0, 0, 10, 0, 0, 0, 0, 0};
       },
       {3, 0, SwitchedWith::RIGHT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out;
    auto game = withGoals(TestLevel::fromRows(c.rows), out, c.goals).build();
    GreedyBot bot;
    // A fixed seed keeps the test repeatable wherever the choice draws on chance.
    Random random(3);
    const auto move = bot.chooseMove(game.gm(), random);
    ASSERT_TRUE(move.has_value());
    // A swap is the same move from either end.
    const PossibleMove& m = *move;
    const double chosen = GreedyBot::value(game.gm(), m);
    // Values are compared, not coordinates, so a move that ties with the expected one passes too.
    // The loop below then shows that no possible move is worth more than the chosen one.
    EXPECT_DOUBLE_EQ(chosen, GreedyBot::value(game.gm(), c.best)) << "chose [" << m.x << ", " << m.y << "] " << int(m.dir);
    for (const PossibleMove& other : game.gm().possibleMoves()) EXPECT_LE(GreedyBot::value(game.gm(), other), chosen);
  }
}

TEST(GreedyBot, WaitsItsThinkingTimeAfterTheBoardSettles) {
  // The timer of 30 s is longer than the 20 s simulated, so time cannot run out during the test.
  const LevelData level = levelFrom(smallLevel(R"({"isTimerGame": true, "TimeGiven": 30})"));
  for (double think : {0.0, 1.0, 2.5}) {
    GreedyBot bot;
    bot.think = think;
    SimSetup setup;
    setup.until = 20;
    setup.bot = &bot;
    std::vector<nlohmann::json> events;
    setup.traceLine = [&](const std::string& line) { events.push_back(nlohmann::json::parse(line)); };
    simulate(level, setup);
    // Holds the time of the first settle since the last move, or -1 when there has been none. With
    // a think of 1.0 and a settle at 4.0, the next drag must come between 5.0 and 5.25.
    double settled = -1;
    int drags = 0;
    for (const auto& e : events) {
      // Later settles before the drag do not restart the clock, as the waiting is measured from
      // the first.
      if (e["ev"] == "stable" && settled < 0) settled = e["t"];
      if (e["ev"] == "move" || e["ev"] == "swap") settled = -1;  // the next settle counts
      if (e["ev"] == "drag") {
        ++drags;
        ASSERT_GE(settled, 0);
        EXPECT_GE(e["t"].get<double>() - settled, think - 1e-6) << "think " << think;
        EXPECT_LE(e["t"].get<double>() - settled, think + 0.25) << "think " << think;
        // Clearing it here makes the assertion above fail if a second drag comes without a settle
        // in between.
        settled = -1;
      }
    }
    // Without this a bot that never moved would pass, because the checks sit inside the drag
    // branch.
    EXPECT_GT(drags, 2);
  }
}

TEST(Simulation, TheSummaryTellsTheResultAndWhatEndedTheLevel) {
  struct Case {
    std::string goals;
    bool won;
    const char* reason;
  } cases[] = {
      // The greedy bot passes 100 points with its first few moves.
      {R"({"isTimerGame": true, "TimeGiven": 90, "isScoreGame": true, "scoreToReach": 100})", true, "score"},
      {R"({"isTimerGame": true, "TimeGiven": 5})", false, "time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goals);
    GreedyBot bot;
    SimSetup setup;
    // The first level has 90 s on its timer, so within these 60 s it can end by score but not by
    // time. The second runs out after 5 s.
    setup.until = 60;
    setup.bot = &bot;
    const SimSummary s = simulate(levelFrom(smallLevel(c.goals)), setup);
    const auto j = s.toJson();
    // This has to stop the test on failure: reading a missing key from a const JSON object is
    // undefined.
    ASSERT_TRUE(j.contains("won")) << j.dump();
    EXPECT_EQ(j["won"], c.won);
    EXPECT_EQ(j["endReason"], c.reason);
    EXPECT_EQ(j.contains("stars"), c.won);
    if (c.won) {
      EXPECT_EQ(j["stars"], 3);  // a score of 100 comes long before a third of the time is gone
      // More than 60 of the 90 s left means the win came within the first 30 s.
      EXPECT_GT(j["timeLeft"].get<double>(), 60);
    } else {
      EXPECT_EQ(j["timeLeft"], 0.0);
    }
  }
}

// The same two levels are run twice with only the number of jobs changed, so a difference in any
// compared figure means that games running together influence each other.
TEST(Trials, GamesSideBySideGiveWhatTheyGiveOneAtATime) {
  std::vector<TrialLevel> levels;
  levels.push_back({"score", levelFrom(smallLevel(R"({"isTimerGame": true, "TimeGiven": 25, "isScoreGame": true,
                                                      "scoreToReach": 600})")),
                    {}});
  LevelSceneSetup adventure;
  adventure.mode = ModeGame::Adventure;
  levels.push_back({"collect", levelFrom(smallLevel(R"({"isTimerGame": true, "TimeGiven": 25, "isGetTypesGame": true,
                                                        "numToGet": [8, 8, 0, 0, 0, 0, 0, 0, 0]})")),
                    adventure});
  TrialsOptions o;
  o.trials = 3;
  o.think = 0.5;
  o.jobs = 1;
  const auto alone = runTrials(levels, o);
  // Two levels of three games make six games, enough to give each of the six jobs one.
  o.jobs = 6;
  const auto together = runTrials(levels, o);
  ASSERT_EQ(alone.size(), 2u);
  ASSERT_EQ(together.size(), 2u);
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i].level, together[i].level);
    EXPECT_EQ(alone[i].games, 3);
    EXPECT_EQ(together[i].wins, alone[i].wins);
    EXPECT_EQ(together[i].ended, 3);  // every game ends within its 25 s
    EXPECT_EQ(together[i].reshuffled, alone[i].reshuffled);
    EXPECT_DOUBLE_EQ(together[i].medianScore, alone[i].medianScore);
    EXPECT_DOUBLE_EQ(together[i].medianStars, alone[i].medianStars);
    EXPECT_DOUBLE_EQ(together[i].medianTimeLeft, alone[i].medianTimeLeft);
  }
  // Guards against two runs that agree only because nothing was scored.
  EXPECT_GT(alone[0].medianScore, 0);
}

TEST(Trials, TheCommandPrintsOneRowPerLevelOrRefusesWithOneLine) {
  const std::string level = std::string(GEMFALL_SOURCE_DIR) + "/levels/classic/002.json";
  {
    std::ostringstream out, err;
    // The level is named twice and stands between the options, so this also checks that file names
    // and options may be mixed.
    EXPECT_EQ(runTrialsCommand({"--trials", "2", level, level, "--think", "0", "--jobs", "2"}, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // One heading and one row for each time the level was named; the repeated name is not merged.
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0].rfind("level", 0), 0u);
    EXPECT_NE(lines[1].find("002.json      2"), std::string::npos) << lines[1];
  }
  struct Case {
    std::vector<std::string> args;
    // The start of the message after the program name; some cases leave out the quoted value at
    // the end. The limit on games counts the whole run: 600000 for each of two levels is 1200000,
    // over 1000000, though either level alone would fit.
    std::string err;
  } cases[] = {
      {{"--trials", "0", level}, "--trials expects a number of games from 1 to 1000000, got \"0\""},
      {{"--trials", "99999999999", level}, "--trials expects a number of games from 1 to 1000000, got \"99999999999\""},
      {{"--trials", "600000", level, level}, "at most 1000000 games in one run: 600000 of 2 levels are too many"},
      {{"--trials", "3", level, "--jobs", "100000"}, "--jobs expects a number from 1 to 256, got \"100000\""},
      {{"--trials", "3", level, "--until", "1e-400"}, "--until expects seconds, more than 0 and at most 1000000"},
      {{"--trials", "3", level, "--seed", "-1"}, "--seed expects a whole number from 0 to 18446744073709551615"},
      {{"--trials", "3"}, "no level file given (try --trials 1 --help)"},
      {{"--trials", "3", level, "--bot", "none"}, "--bot expects a player with --trials"},
      {{"--trials", "3", level, "--think", "-1"}, "--think expects seconds from 0 to 1000000, got \"-1\""},
      {{"--trials", "3", level, "--input", "x"}, "unknown option \"--input\" with --trials"},
      {{"--trials", "3", "/no/such/level.json"}, "/no/such/level.json: does not exist"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runTrialsCommand(c.args, out, err), 2);
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("gemfall-sim: " + c.err, 0), 0u) << message;
    // Exactly one newline keeps the refusal to a single line, and the empty output below shows
    // that no table was begun.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(out.str(), "");
  }
}

TEST(Simulation, TheGreedyBotPlaysALevelToItsEndFromTheCommandLine) {
  const std::string level = std::string(GEMFALL_SOURCE_DIR) + "/levels/classic/002.json";
  std::ostringstream out, err;
  // Stops the test on failure, because parsing an output that is not JSON would throw. The 600 s
  // allowed leave the level room to reach its own end.
  ASSERT_EQ(runSimCommand({level, "--bot", "greedy", "--think", "0.5", "--seed", "3", "--until", "600"}, out, err), 0)
      << err.str();
  const auto summary = nlohmann::json::parse(out.str());
  EXPECT_TRUE(summary["result"] == "won" || summary["result"] == "lost") << out.str();
  EXPECT_EQ(summary["won"], summary["result"] == "won");
  EXPECT_TRUE(summary["endReason"] == "score" || summary["endReason"] == "time") << out.str();
  EXPECT_GT(summary["moves"].get<int>(), 5);
  // Fresh streams, so that the exact comparison below sees the second command's message alone.
  std::ostringstream out2, err2;
  EXPECT_EQ(runSimCommand({level, "--bot", "greedy", "--think", "soon"}, out2, err2), 2);
  EXPECT_EQ(err2.str(), "gemfall-sim: --think expects seconds from 0 to 1000000, got \"soon\"\n");
}
