// Simulated play per CPU second: the random bot plays 120 simulated seconds of an 8 x 10
// board with six colours (levels/classic/001.json; and the same with every special kind),
// no trace.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BotGames.h"
#include "platform/Log.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace {
void BM_RandomBot120s(benchmark::State& state, const char* file) {
  gf::Log::setEcho(false);
  const gf::LevelLoad level = gf::loadLevel(std::string(GEMFALL_SOURCE_DIR) + "/levels/" + file);
  if (!level.ok()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  gf::sim::RandomBot bot;
  gf::bench::playBotGames(state, *level.level, bot);
}
BENCHMARK_CAPTURE(BM_RandomBot120s, classic001, "classic/001.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RandomBot120s, specials, "samples/specials-8x10.json")->Unit(benchmark::kMillisecond);
}  // namespace
