// What the pictures, the sounds and the particles cost the core: the work behind the first
// frame (every picture is drawn once, at the size it is shown), the start-up synthesis of the
// sounds, and the per-frame particle step of a busy board. The SDL side (blitting) is
// measured by the game itself: `gemfall --software --bench-frames N`.
#include <benchmark/benchmark.h>

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "platform/Engine.h"
#include "platform/ui/ParticleBurst.h"

namespace {

void BM_DrawPicture(benchmark::State& state, const char* name, int w, int h) {
  for (auto _ : state) benchmark::DoNotOptimize(gf::art::drawPicture(name, w, h));
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK_CAPTURE(BM_DrawPicture, gem_64, "gem/Items/2", 64, 64);
BENCHMARK_CAPTURE(BM_DrawPicture, jelly_gem_64, "gem/SpecialItems/0", 64, 64);
BENCHMARK_CAPTURE(BM_DrawPicture, colour_bomb_64, "special/colorbomb", 64, 64);
BENCHMARK_CAPTURE(BM_DrawPicture, rock_64, "panel/rock/1", 64, 64);
BENCHMARK_CAPTURE(BM_DrawPicture, portal_frame_64, "panel/portalA/0/frame3", 64, 64);
BENCHMARK_CAPTURE(BM_DrawPicture, beam_576x64, "fx/beamH", 576, 64);
BENCHMARK_CAPTURE(BM_DrawPicture, window_panel_520x640, "ui/panel", 520, 640);
BENCHMARK_CAPTURE(BM_DrawPicture, background_at_detail_190x341, "ui/background", 190, 341);

// Every picture the game names, once each at a cell's size: the worst case of a first frame.
void BM_DrawEveryPicture(benchmark::State& state) {
  const auto names = gf::art::pictureNames();
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(gf::art::drawPicture(n, 64, 64));
  state.SetItemsProcessed(state.iterations() * std::int64_t(names.size()));
}
BENCHMARK(BM_DrawEveryPicture)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& n : gf::art::soundEffectNames()) benchmark::DoNotOptimize(gf::art::synthesizeEffect(n));
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gf::art::synthesizeMusic());
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

// A colour bomb's worth of bursts in flight: one per cell of a 9 x 9 board.
void BM_ParticleStep(benchmark::State& state) {
  gf::Engine engine;
  gf::SceneObject root;
  std::vector<gf::ParticleBurst*> bursts;
  for (int i = 0; i < 81; ++i) {
    auto& o = root.createChild("Burst");
    auto& b = o.add<gf::ParticleBurst>();
    b.seed = std::uint64_t(i + 1);
    b.lifeMin = b.lifeMax = 1e9f;  // keep them alive for the measurement
    b.play();
    bursts.push_back(&b);
  }
  for (auto _ : state)
    for (auto* b : bursts) b->simulate(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 81 * bursts[0]->count);
}
BENCHMARK(BM_ParticleStep);

}  // namespace
