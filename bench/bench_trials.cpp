// Games of a level with goals per wall-clock second: the greedy bot plays levels/classic/002.json
// (score goal, 90 s) to its end, one game at a time and, through runTrials, side by side on
// 1, 2, 4 and 8 threads. The games per second should grow with the threads: nothing in the
// core is shared between games but the locked log.
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "scenes/LevelScene.h"
#include "sim/Trials.h"

namespace {
void BM_GreedyTrials(benchmark::State& state) {
  gf::Log::setEcho(false);
  const std::string path = std::string(GEMFALL_SOURCE_DIR) + "/levels/classic/002.json";
  gf::LevelLoad level = gf::loadLevel(path);
  if (!level.ok()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  std::vector<gf::sim::TrialLevel> levels{{path, std::move(*level.level), gf::levelPlaceOf(path).setup}};
  gf::sim::TrialsOptions o;
  o.jobs = int(state.range(0));
  o.trials = 2 * o.jobs;
  long games = 0;
  for (auto _ : state) {
    const auto rows = gf::sim::runTrials(levels, o);
    games += rows[0].games;
    o.seed += std::uint64_t(o.trials);
    benchmark::DoNotOptimize(rows[0].wins);
  }
  state.counters["gamesPerSecond"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
}
// Real time: the games run on other threads.
BENCHMARK(BM_GreedyTrials)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
}  // namespace
