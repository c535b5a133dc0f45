// Many routines that wait, start and stop one another at random, checked against the
// scheduler's rules: each resumes exactly in the first tick at or after its due time (the
// next tick for a frame wait), in the order it began waiting, and never after being stopped.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/Scheduler.h"

using namespace gf;

namespace {
struct Harness {
  Scheduler s;
  Random rnd{1};
  int owner = 0;
  int tick = 0;                // ticks done so far; resumptions inside tick k see tick == k
  std::vector<double> tickTime{0}, tickUnscaled{0};  // clocks after each tick
  std::uint64_t waits = 0;     // how many waits have begun, in order
  struct Pending {
    bool frame, unscaled;
    double due;
    int startedInTick;
    std::uint64_t order;
  };
  std::map<int, Pending> pending;  // routine number -> its current wait
  std::map<int, bool> stopped;
  std::vector<std::string> faults;
  std::vector<std::uint64_t> orderThisTick;
  int nextNumber = 0;

  void fault(std::string what) { faults.push_back("tick " + std::to_string(tick) + ": " + what); }
  std::string name(int n) const { return "r" + std::to_string(n % 7); }  // names are shared
  void startOne();
};

Routine worker(Harness* h, int n, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    const int kind = h->rnd.range(0, 6);
    Harness::Pending p{kind == 0, kind == 4, 0, h->tick, h->waits++};
    const double d = kind == 1 ? 0.05 : kind == 2 ? 0.1 : kind == 3 ? 0.3 : kind == 5 ? 1e-12 : 0.1;
    p.due = (p.unscaled ? h->s.unscaledTime() : h->s.time()) + d;
    h->pending[n] = p;
    if (p.frame) co_await nextFrame();
    else if (p.unscaled) co_await waitUnscaled(d);
    else co_await wait(d);

    // Resumed: check it against the rules.
    const Harness::Pending w = h->pending[n];
    h->pending.erase(n);
    if (h->stopped[n]) h->fault("routine " + std::to_string(n) + " resumed after being stopped");
    if (h->tick <= w.startedInTick) h->fault("routine " + std::to_string(n) + " resumed in the tick it began waiting");
    if (w.frame) {
      if (h->tick != w.startedInTick + 1) h->fault("frame wait of " + std::to_string(n) + " not resumed in the next tick");
    } else {
      const double now = w.unscaled ? h->s.unscaledTime() : h->s.time();
      const double before = (w.unscaled ? h->tickUnscaled : h->tickTime)[std::size_t(h->tick - 1)];
      if (now + 1e-9 < w.due) h->fault("routine " + std::to_string(n) + " resumed early");
      if (h->tick - 1 > w.startedInTick && before + 1e-9 >= w.due)
        h->fault("routine " + std::to_string(n) + " missed the tick it was due in");
    }
    if (!h->orderThisTick.empty() && h->orderThisTick.back() > w.order) h->fault("out of order");
    h->orderThisTick.push_back(w.order);

    // Stir things up from inside the routine.
    const int act = h->rnd.range(0, 10);
    if (act == 0) h->startOne();
    if (act == 1) {
      const int victim = h->rnd.range(0, 7);
      for (auto& [m, p] : h->pending)
        if (m % 7 == victim) h->stopped[m] = true;
      if (n % 7 == victim) h->stopped[n] = true;  // stopping its own name
      h->s.stop(&h->owner, "r" + std::to_string(victim));
      if (n % 7 == victim) co_return;  // it would end at its next wait anyway
    }
  }
}

void Harness::startOne() {
  const int n = nextNumber++;
  stopped[n] = false;
  s.start(&owner, name(n), worker(this, n, rnd.range(1, 12)));
}
}  // namespace

TEST(SchedulerStress, RandomWaitsStartsAndStopsKeepEveryRule) {
  for (std::uint64_t seed : {1ULL, 2ULL, 3ULL, 4ULL, 5ULL}) {
    Harness h;
    h.rnd.reseed(seed);
    for (int i = 0; i < 60; ++i) h.startOne();
    const double frames[] = {1.0 / 60, 0.05, 0.1, 0.02, 0.25};
    for (int t = 1; t <= 400 && h.s.size() > 0; ++t) {
      if (t % 50 == 0) h.s.setTimeScale(t % 100 == 0 ? 1 : 0);  // pauses, unscaled goes on
      h.tick = t;
      h.orderThisTick.clear();
      h.s.advance(frames[h.rnd.range(0, 5)]);
      h.tickTime.push_back(h.s.time());
      h.tickUnscaled.push_back(h.s.unscaledTime());
      // Per-frame code runs between the clock's advance and the resumptions: what it starts
      // waits for the next tick like anything else begun during this one.
      if (h.rnd.range(0, 4) == 0) h.startOne();
      h.s.resumeDue();
      for (const auto& [n, p] : h.pending)
        if (!h.stopped[n] && !p.frame && p.startedInTick < t) {
          const double now = p.unscaled ? h.s.unscaledTime() : h.s.time();
          if (now + 1e-9 >= p.due) h.fault("routine " + std::to_string(n) + " was due but did not resume");
        }
    }
    EXPECT_EQ(h.faults, std::vector<std::string>{}) << "seed " << seed;
    EXPECT_GT(h.nextNumber, 60) << "seed " << seed;  // routines did start others
  }
}
