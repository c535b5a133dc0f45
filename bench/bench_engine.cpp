// The match engine on the simulated clock: a random player on an 8 x 10 board with six
// colours, making a possible move each time the board has settled, for 120 simulated
// seconds. Reports simulated seconds per second of CPU.
#include <benchmark/benchmark.h>

#include "../tests/support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
void playRandom(benchmark::State& state, bool pooling) {
  std::uint64_t seed = 1;
  int moves = 0;
  for (auto _ : state) {
    auto game = TestLevel::random(8, 10).colours(6).seed(seed++).pooling(pooling).build();
    GameManager& gm = game.gm();
    Engine& e = game.engine();
    while (game.now() < 120) {
      if (gm.checkedPossibleMove() && !gm.isCheckingPossibleMoves()) {
        auto options = gm.possibleMoves();
        if (!options.empty()) {
          const auto& m = options[std::size_t(e.random.range(0, int(options.size())))];
          gm.draggedFromHere({m.x, m.y}, m.dir);
          ++moves;
        }
      }
      e.step(1.0 / 60, 120 - game.now());
    }
    benchmark::DoNotOptimize(gm.score());
  }
  state.counters["simSecondsPerCpuSecond"] =
      benchmark::Counter(120.0 * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["movesPerGame"] = double(moves) / double(state.iterations());
}
}  // namespace

static void BM_RandomBot120s(benchmark::State& state) { playRandom(state, false); }
static void BM_RandomBot120sPooled(benchmark::State& state) { playRandom(state, true); }
BENCHMARK(BM_RandomBot120s)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RandomBot120sPooled)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
