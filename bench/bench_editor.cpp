// The level editor's answer time on a mid level (levels/classic/040.json, 8 x 8, rocks, a
// treasure goal): from one painted cell to the loader's verdict, and from the change to the
// first rating figure (the first bot game ended in the background, every core). The editor
// waits a quarter of a second of stillness before it rates; that pause is not counted here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "editor/EditorModel.h"
#include "editor/Rating.h"
#include "platform/Log.h"
#include "scenes/LevelScene.h"

namespace {
const std::string kLevel = std::string(GEMFALL_SOURCE_DIR) + "/levels/classic/040.json";

gf::editor::Tool lock(int strength) {
  gf::editor::Tool t;
  t.kind = gf::editor::Tool::Kind::Panel;
  t.name = "RockPanel";
  t.strength = strength;
  return t;
}

// A change and the loader's verdict on it (what every click waits for).
void BM_PaintAndValidate(benchmark::State& state) {
  gf::Log::setEcho(false);
  std::optional<gf::editor::EditorModel> m = gf::editor::openForEditing(kLevel, nullptr);
  int k = 0;
  for (auto _ : state) {
    m->paint(3, 3, lock(1 + (k++ % 2)));
    benchmark::DoNotOptimize(m->validation().ok());
  }
}
BENCHMARK(BM_PaintAndValidate)->Unit(benchmark::kMicrosecond);

// From a change to the first rating figure: the rating of the changed level starts (the old
// one is cancelled) and the first of its games ends.
void BM_ChangeToFirstRatingFigure(benchmark::State& state) {
  gf::Log::setEcho(false);
  std::optional<gf::editor::EditorModel> m = gf::editor::openForEditing(kLevel, nullptr);
  gf::editor::Rater rater;
  gf::editor::RatingOptions o;
  o.jobs = int(state.range(0));
  const gf::LevelSceneSetup setup = gf::levelPlaceOf(kLevel).setup;
  int k = 0;
  for (auto _ : state) {
    m->paint(3, 3, lock(1 + (k++ % 2)));
    const gf::editor::Validation& v = m->validation();
    rater.start(*v.level, setup, m->revision(), o);
    while (rater.figures().greedy.played == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  rater.cancel();
}
BENCHMARK(BM_ChangeToFirstRatingFigure)->Arg(1)->Arg(4)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
}  // namespace
