#pragma once
// The loop that the bot benchmarks share: one 120-simulated-second game per iteration, a new
// seed each time, reported as simulated seconds per CPU second and moves per game.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "scenes/LevelFile.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace gf::bench {

inline void playBotGames(benchmark::State& state, const LevelData& level, sim::Bot& bot) {
  double simulated = 0;
  long moves = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    sim::SimSetup setup;
    setup.seed = seed++;
    setup.until = 120;
    setup.bot = &bot;
    const sim::SimSummary s = sim::simulate(level, setup);
    simulated += s.simSeconds;
    moves += s.moves;
    benchmark::DoNotOptimize(s.score);
  }
  // kIsRate divides by the CPU time of the run.
  state.counters["simSecondsPerCpuSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["movesPerGame"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
}

}  // namespace gf::bench
