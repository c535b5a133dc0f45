// Simulated play per CPU second with every special kind in play and often made: the random
// bot plays 120 simulated seconds of an 8 x 10 board with four colours whose kinds are the
// normal piece, both line specials, the bomb, the colour bomb and the special six (in that
// order), no trace. The same measure as bench_sim's; with six colours (bench_sim's own
// specials level) lines of four are rare, with four the powers and their combinations run
// in most games.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "BotGames.h"
#include "platform/Log.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace {

// levels/classic/001.json with the special kinds added; the number of colours is the
// benchmark's argument.
std::string levelText(int colours) {
  return R"({
  "gameManager": {"boardWidth": 8, "boardHeight": 10, "NumOfActiveType": )" + std::to_string(colours) + R"(,
                  "eliminatePreStartMatch": true, "defaultBackPanel": "panel/back", "scoreHUD": true},
  "pieces": [{"kind": "NormalPiece", "scorePerCube": 10, "skins": 6},
             {"kind": "VerticalPiece", "scorePerCube": 10, "skins": 6},
             {"kind": "HorizontalPiece", "scorePerCube": 10, "skins": 6},
             {"kind": "BombPiece", "scorePerCube": 10, "skins": 6},
             {"kind": "SpecialFive", "scorePerCube": 10, "skins": 1},
             {"kind": "SpecialSix", "scorePerCube": 10, "skins": 1}]
})";
}

void BM_RandomBotWithSpecials120s(benchmark::State& state) {
  gf::Log::setEcho(false);
  const gf::LevelLoad level = gf::parseLevel(levelText(int(state.range(0))), "specials", gf::isPieceKindName);
  if (!level.ok()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  gf::sim::RandomBot bot;

  // One traced game first, outside the measure: how many specials of each kind were made.
  std::map<std::string, int> made;
  {
    gf::sim::SimSetup setup;
    setup.seed = 1;
    setup.until = 120;
    setup.bot = &bot;
    setup.traceLine = [&](const std::string& line) {
      if (line.find("\"ev\":\"special\"") == std::string::npos) return;
      for (const char* k : {"VerticalPiece", "HorizontalPiece", "BombPiece", "SpecialFive", "SpecialSix"})
        if (line.find(k) != std::string::npos) ++made[k];
    };
    gf::sim::simulate(*level.level, setup);
  }

  gf::bench::playBotGames(state, *level.level, bot);
  for (const auto& [kind, n] : made) state.counters["made" + kind] = n;
}
BENCHMARK(BM_RandomBotWithSpecials120s)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
