// Costs of the platform core's hot paths: routines (start, wait, resume) and tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"

using namespace gf;

namespace {
constexpr int kRoutines = 10'000;
constexpr int kTweens = 1'000;

Routine waitOnce(int* done) {
  co_await wait(0.1);
  ++*done;
}

Routine waitForEver(double seconds, int* resumed) {
  for (;;) {
    co_await wait(seconds);
    ++*resumed;
  }
}
}  // namespace

// Start 10,000 routines (each runs to its first wait), then one tick resumes and ends them all.
static void BM_StartWaitResume10k(benchmark::State& state) {
  int owner = 0;
  for (auto _ : state) {
    Scheduler s;
    int done = 0;
    for (int i = 0; i < kRoutines; ++i) s.start(&owner, "r", waitOnce(&done));
    s.tick(0.1);
    benchmark::DoNotOptimize(done);
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_StartWaitResume10k)->Unit(benchmark::kMillisecond);

// Only the starting: 10,000 routines up to their first wait (their frames freed afterwards).
static void BM_Start10k(benchmark::State& state) {
  int owner = 0, done = 0;
  for (auto _ : state) {
    Scheduler s;
    for (int i = 0; i < kRoutines; ++i) s.start(&owner, "r", waitOnce(&done));
    benchmark::DoNotOptimize(s.size());
    state.PauseTiming();
    {
      Scheduler drop;  // keep the frame teardown out of the figure
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Start10k)->Unit(benchmark::kMillisecond);

// A tick that resumes 10,000 looping routines, each of which waits again.
static void BM_Resume10kPerTick(benchmark::State& state) {
  Scheduler s;
  int resumed = 0, owner = 0;
  for (int i = 0; i < kRoutines; ++i) s.start(&owner, "loop", waitForEver(0.1, &resumed));
  for (auto _ : state) s.tick(0.1);
  benchmark::DoNotOptimize(resumed);
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Resume10kPerTick)->Unit(benchmark::kMillisecond);

// A 60 Hz tick while 10,000 routines wait for later: the cost of waiting.
static void BM_Idle10kPerTick(benchmark::State& state) {
  Scheduler s;
  int resumed = 0, owner = 0;
  for (int i = 0; i < kRoutines; ++i) s.start(&owner, "loop", waitForEver(1e9, &resumed));
  for (auto _ : state) s.tick(1.0 / 60);
  benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_Idle10kPerTick)->Unit(benchmark::kMicrosecond);

// One frame of 1,000 running tweens (moves, scales, rotations, paths; all ping-pong).
static void BM_Update1000Tweens(benchmark::State& state) {
  Engine e;
  auto& board = e.create("board");
  for (int i = 0; i < kTweens; ++i) {
    auto& o = board.createChild("gem");
    switch (i % 4) {
      case 0: e.tweens.moveLocal(o, {4, 4, 0}, 0.5).setEase(Ease::OutElastic).setLoopPingPong(); break;
      case 1: e.tweens.scale(o, {2, 2, 1}, 0.5).setEase(Ease::OutBounce).setLoopPingPong(); break;
      case 2: e.tweens.rotate(o, 180, 0.5).setEase(Ease::InOutQuad).setLoopPingPong(); break;
      case 3: e.tweens.movePath(o, {Vec3{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, 0.5).setLoopPingPong(); break;
    }
  }
  for (auto _ : state) e.tweens.update(1.0 / 60, 1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Update1000Tweens)->Unit(benchmark::kMicrosecond);
