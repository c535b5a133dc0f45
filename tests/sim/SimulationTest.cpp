#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "progress/LevelManager.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

using namespace gf;
using namespace gf::sim;

namespace {
const std::string kLevels = std::string(GEMFALL_SOURCE_DIR) + "/levels/";

LevelData level(const std::string& name) {
  const LevelLoad l = loadLevel(kLevels + name);
  EXPECT_TRUE(l.ok()) << l.error;
  return l.ok() ? *l.level : LevelData{};
}

struct Played {
  SimSummary summary;
  std::vector<std::string> trace;
};

Played play(const LevelData& lvl, std::uint64_t seed, const std::string& drags, Bot* bot = nullptr, double until = 20) {
  Played run;
  SimSetup setup;
  setup.seed = seed;
  setup.until = until;
  setup.boardEvery = 5;
  setup.bot = bot;
  const InputScript input = parseInputScript(drags, "drags.txt");
  EXPECT_TRUE(input.ok()) << input.error;
  setup.drags = input.drags;
  setup.traceLine = [&run](const std::string& line) { run.trace.push_back(line); };
  run.summary = simulate(lvl, setup);
  return run;
}

std::size_t countEvents(const Played& r, const std::string& ev) {
  std::size_t n = 0;
  for (const auto& line : r.trace) n += line.find("\"ev\":\"" + ev + "\"") != std::string::npos;
  return n;
}

// The preset board: the bottom-left R moved up completes the red line of the middle row; a
// drag onto the board's edge and a swap that makes no line change nothing.
const char* kDrags =
    "0.5 0 0 LEFT\n"   // off the board: refused
    "1.0 0 4 UP\n"     // off the board: refused
    "1.5 0 1 UP\n"     // completes R R R
    "6.0 4 4 DOWN\n";
}  // namespace

TEST(Simulation, ReplaysAnInputFileToTheSameTraceEveryTime) {
  const LevelData lvl = level("samples/preset-5x5.json");
  const Played first = play(lvl, 7, kDrags);
  ASSERT_TRUE(first.summary.error.empty()) << first.summary.error;
  EXPECT_GE(first.summary.moves, 1);
  EXPECT_GE(first.summary.score, 30);
  EXPECT_DOUBLE_EQ(first.summary.simSeconds, 20);
  EXPECT_EQ(countEvents(first, "drag"), 4u);
  EXPECT_GE(countEvents(first, "match"), 1u);
  EXPECT_GE(countEvents(first, "stable"), 1u);
  EXPECT_GE(countEvents(first, "board"), 4u);  // at 5, 10, 15, 20 s, and on every stable
  for (int i = 0; i < 3; ++i) {
    const Played again = play(lvl, 7, kDrags);
    ASSERT_EQ(again.trace, first.trace) << "run " << i;
    EXPECT_EQ(again.summary.toJson(), first.summary.toJson());
  }
  // The seed decides the refills: another seed plays another game after the first match.
  EXPECT_NE(play(lvl, 8, kDrags).trace, first.trace);
}

TEST(Simulation, TraceLinesStartWithTimeAndEvent) {
  TraceEvent e{1.0000000001, "match", {{"combo", 2}, {"cells", {{1, 2}, {2, 2}}}}};
  EXPECT_EQ(traceLine(e), R"({"t":1.0,"ev":"match","cells":[[1,2],[2,2]],"combo":2})");
  EXPECT_EQ(traceLine(TraceEvent{0.25, "stable", {}}), R"({"t":0.25,"ev":"stable"})");
}

TEST(Simulation, RandomBotPlaysEachLevelTheSameWayForTheSameSeed) {
  for (const char* file : {"classic/001.json", "samples/specials-8x10.json"}) {
    const LevelData lvl = level(file);
    RandomBot bot;
    const Played a = play(lvl, 3, "", &bot, 40);
    ASSERT_TRUE(a.summary.error.empty()) << a.summary.error;
    EXPECT_GE(a.summary.moves, 3) << file;
    EXPECT_GT(a.summary.score, 0) << file;
    EXPECT_GE(a.summary.maxCombo, 1) << file;
    EXPECT_EQ(countEvents(a, "drag"), std::size_t(a.summary.moves)) << file;
    // Every bot drag is accepted: it only picks moves the engine lists as possible.
    EXPECT_EQ(countEvents(a, "revert"), 0u) << file;
    const Played b = play(lvl, 3, "", &bot, 40);
    EXPECT_EQ(a.trace, b.trace) << file;
  }
}

namespace {
// Ends the level as the goals will: the level manager decides once time is up or a goal met.
Routine endLevelAfter(double seconds, float timeLeft) {
  co_await wait(seconds);
  LevelManager* lm = LevelManager::Instance();
  lm->TimeOfLevel = 60;
  lm->currentTime = timeLeft;
  lm->EndGame();
}
}  // namespace

TEST(Simulation, TheRunEndsWithTheLevelsResult) {
  const LevelData lvl = level("classic/001.json");
  struct Case {
    float timeLeft;
    const char* result;
    int stars;
  } cases[] = {{0, "lost", 0}, {50, "won", 3}, {10, "won", 1}};
  for (const Case& c : cases) {
    SimSetup setup;
    setup.until = 100;
    setup.onSceneStart = [&c](GameManager& gm) {
      Scheduler::current().start(&gm, "end", endLevelAfter(3.5, c.timeLeft));
    };
    const SimSummary s = simulate(lvl, setup);
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.stars, c.stars);
    EXPECT_NEAR(s.simSeconds, 3.5, 1e-6);
    EXPECT_EQ(s.toJson().contains("stars"), c.stars > 0);
    EXPECT_EQ(s.toJson()["result"], c.result);
  }
  // A level still running at the end has no result.
  SimSetup open;
  open.until = 1;
  EXPECT_FALSE(simulate(lvl, open).toJson().contains("result"));
}

// Each game is its engine's: games stepped in turn in one thread play exactly as each alone,
// trace for trace, whatever they share in code (the windows, the level manager, the profile,
// the trace, the random source).
TEST(Simulation, GamesSteppedInTurnInOneThreadPlayAsEachAlone) {
  struct Game {
    const char* file;
    std::uint64_t seed;
    const char* drags;
    bool bot;
  } games[] = {
      {"classic/001.json", 3, "", true},
      {"adventure/001.json", 5, "", true},
      {"samples/preset-5x5.json", 7, kDrags, false},
  };
  std::vector<Played> alone;
  std::vector<LevelData> levels;
  for (const Game& g : games) {
    levels.push_back(level(g.file));
    RandomBot bot;
    alone.push_back(play(levels.back(), g.seed, g.drags, g.bot ? &bot : nullptr, 40));
    ASSERT_TRUE(alone.back().summary.error.empty()) << g.file << ": " << alone.back().summary.error;
  }

  std::vector<Played> together(std::size(games));
  std::vector<RandomBot> bots(std::size(games));
  std::vector<std::unique_ptr<Simulation>> runs;
  for (std::size_t i = 0; i < std::size(games); ++i) {
    SimSetup setup;
    setup.seed = games[i].seed;
    setup.until = 40;
    setup.boardEvery = 5;
    setup.bot = games[i].bot ? &bots[i] : nullptr;
    setup.drags = parseInputScript(games[i].drags, "drags.txt").drags;
    setup.traceLine = [&together, i](const std::string& line) { together[i].trace.push_back(line); };
    runs.push_back(std::make_unique<Simulation>(levels[i], setup));
  }
  // Unequal turns, so that one game's step falls anywhere inside another's play.
  for (bool any = true; any;) {
    any = false;
    for (std::size_t i = 0; i < runs.size(); ++i)
      for (std::size_t k = 0; k <= i; ++k) any = runs[i]->step() || any;
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(games[i].file);
    EXPECT_GT(together[i].trace.size(), 10u);
    EXPECT_EQ(together[i].trace, alone[i].trace);
    EXPECT_EQ(runs[i]->summary().toJson(), alone[i].summary.toJson());
  }
  runs.erase(runs.begin());  // the first made goes first: the others are not disturbed
  EXPECT_FALSE(runs[0]->step());
}

// The frame loop of the game sleeps through quiet waits; the simulator runs them on time and
// checks that each one nothing had touched changed nothing. Levels with rocks (cells gravity
// cannot fill), portals, treasures, frost, locks and every special, both bots.
TEST(Simulation, QuietWaitsChangeNothingWhenNothingTouchedThem) {
  const char* const kLevelsPlayed[] = {"classic/001.json", "classic/012.json", "classic/030.json", "classic/062.json",
                                       "adventure/011.json", "adventure/027.json", "samples/panels-7x8.json",
                                       "samples/specials-8x10.json"};
  std::unique_ptr<Bot> greedy = makeBot("greedy"), random = makeBot("random");
  for (const char* name : kLevelsPlayed)
    for (Bot* bot : {greedy.get(), random.get()})
      for (std::uint64_t seed : {1, 2}) {
        SimSetup setup;
        setup.seed = seed;
        setup.bot = bot;
        setup.checkQuietWaits = true;
        const SimSummary s = simulate(level(name), setup);
        std::string broken;
        for (const auto& [routine, times] : s.brokenQuietWaits) broken += routine + " x" + std::to_string(times) + " ";
        EXPECT_TRUE(s.brokenQuietWaits.empty()) << name << " seed " << seed << ": " << broken;
      }
}
