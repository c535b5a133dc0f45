// A board full of panels on the simulated clock: the sample level with every panel kind
// (holes, locks, rocks, shades, frost and a portal pair) played by the random bot for 120
// simulated seconds. Portals ask for their transfer on every question about the entrance, and
// holes count downstream on every question about them, so this is where panels cost time.
// Reports simulated seconds per second of CPU.
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

using namespace gf;

static void BM_PanelsLevelRandomBot120s(benchmark::State& state) {
  Log::setEcho(false);
  const LevelLoad level = loadLevel(std::string(GEMFALL_SOURCE_DIR) + "/levels/samples/panels-7x8.json");
  if (!level.ok()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  std::uint64_t seed = 1;
  int moves = 0;
  for (auto _ : state) {
    const auto bot = sim::makeBot("random");
    sim::SimSetup setup;
    setup.seed = seed++;
    setup.until = 120;
    setup.bot = bot.get();
    const sim::SimSummary s = sim::simulate(*level.level, setup);
    moves += s.moves;
    benchmark::DoNotOptimize(s.score);
  }
  state.counters["simSecondsPerCpuSecond"] = benchmark::Counter(120.0 * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["movesPerGame"] = double(moves) / double(state.iterations());
}
BENCHMARK(BM_PanelsLevelRandomBot120s)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
