#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace gf;

namespace {
using Log_ = std::vector<std::string>;

Routine record(Log_& log, std::string name, double seconds) {
  log.push_back(name + ":start");
  co_await wait(seconds);
  log.push_back(name + ":resumed");
}

Routine recordUnscaled(Log_& log, std::string name, double seconds) {
  co_await waitUnscaled(seconds);
  log.push_back(name + ":resumed");
}

// Sets a flag when the coroutine frame is destroyed (its locals go with it).
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

Routine guarded(bool* destroyed, bool* resumed, double seconds) {
  FrameGuard g{destroyed};
  co_await wait(seconds);
  *resumed = true;
}
}  // namespace

TEST(Scheduler, FirstStepRunsInsideTheStarter) {
  Engine e;
  std::vector<std::string> log;
  auto& o = e.create("owner");
  e.scheduler.start(&o, "r", record(log, "a", 0.3));
  ASSERT_EQ(log, std::vector<std::string>{"a:start"});
  e.frame(0.2);
  EXPECT_EQ(log.size(), 1u);
  e.frame(0.1);
  EXPECT_EQ(log.back(), "a:resumed");
}

TEST(Scheduler, WaitResumesInTheFirstTickAtOrAfterItsTime) {
  struct Case {
    const char* what;
    std::vector<double> ticks;
    int resumesInTick;  // 1-based
  };
  const Case cases[] = {
      {"three tenths that do not add up exactly", {0.1, 0.1, 0.1, 0.1}, 3},
      {"one tick of exactly the wait", {0.3, 0.1}, 1},
      {"a tick just short, then a tiny one", {0.29, 0.01, 0.1}, 2},
      {"a long tick well past it", {0.2, 5.0}, 2},
      {"60 Hz frames", std::vector<double>(30, 1.0 / 60), 18},
  };
  for (const auto& c : cases) {
    Scheduler s;
    Log_ log;
    s.start(nullptr, "w", record(log, "w", 0.3));
    int resumedAt = 0;
    for (std::size_t i = 0; i < c.ticks.size() && !resumedAt; ++i) {
      s.tick(c.ticks[i]);
      if (log.size() == 2) resumedAt = int(i) + 1;
    }
    EXPECT_EQ(resumedAt, c.resumesInTick) << c.what;
  }
}

TEST(Scheduler, RoutinesDueInOneTickResumeInTheOrderTheyStartedWaiting) {
  Scheduler s;
  Log_ log;
  // Wake times differ, but all three are due in the same tick: the order of waiting counts.
  s.start(nullptr, "", record(log, "a", 0.5));
  s.start(nullptr, "", record(log, "b", 0.2));
  s.start(nullptr, "", record(log, "c", 0.4));
  log.clear();
  s.tick(0.6);
  EXPECT_EQ(log, (Log_{"a:resumed", "b:resumed", "c:resumed"}));
}

namespace {
// Waits one frame at a time, logging each resumption, `n` times.
Routine frames(Log_& log, std::string name, int n) {
  for (int i = 0; i < n; ++i) {
    co_await nextFrame();
    log.push_back(name + std::to_string(i));
  }
}
}  // namespace

TEST(Scheduler, ARoutineThatWaitsAgainGoesBehindTheOthers) {
  Scheduler s;
  Log_ log;
  s.start(nullptr, "", frames(log, "a", 2));
  s.start(nullptr, "", frames(log, "b", 2));
  s.tick(0.016);
  s.tick(0.016);
  EXPECT_EQ(log, (Log_{"a0", "b0", "a1", "b1"}));
}

namespace {
Routine stopper(Scheduler& s, const void* owner, Log_& log, double after) {
  co_await wait(after);
  log.push_back("stop");
  s.stop(owner, "victim");
}
}  // namespace

TEST(Scheduler, StopByNameFromInsideAnotherRoutineStopsEveryRoutineOfThatName) {
  Scheduler s;
  Log_ log;
  int owner = 0, other = 0;
  bool destroyed = false, resumed = false;
  s.start(&owner, "stopper", stopper(s, &owner, log, 0.1));
  // Due in the same tick as the stopper but after it: must not resume.
  s.start(&owner, "victim", record(log, "v1", 0.1));
  s.start(&owner, "victim", guarded(&destroyed, &resumed, 0.1));
  s.start(&other, "victim", record(log, "elsewhere", 0.1));  // another owner's: untouched
  EXPECT_EQ(s.count(&owner, "victim"), 2);
  log.clear();
  s.tick(0.1);
  s.tick(0.1);
  EXPECT_EQ(log, (Log_{"stop", "elsewhere:resumed"}));
  EXPECT_EQ(s.count(&owner, "victim"), 0);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(resumed);
}

namespace {
Routine selfStopper(Scheduler& s, const void* owner, Log_& log) {
  co_await wait(0.1);
  s.stop(owner, "self");
  log.push_back("after stop");  // runs: the routine ends at its next wait
  co_await wait(0.1);
  log.push_back("never");
}
}  // namespace

TEST(Scheduler, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Scheduler s;
  Log_ log;
  int owner = 0;
  s.start(&owner, "self", selfStopper(s, &owner, log));
  EXPECT_EQ(s.count(&owner, "self"), 1);
  for (int i = 0; i < 5; ++i) s.tick(0.1);
  EXPECT_EQ(log, Log_{"after stop"});
  EXPECT_EQ(s.size(), 0u);
}

namespace {
Routine spawner(Scheduler& s, Log_& log) {
  co_await nextFrame();
  log.push_back("spawner");
  s.start(nullptr, "child", frames(log, "child", 1));
  s.start(nullptr, "late", record(log, "late", 0));
}
}  // namespace

TEST(Scheduler, RoutinesStartedDuringATickWaitForTheNextOne) {
  Scheduler s;
  Log_ log;
  s.start(nullptr, "", spawner(s, log));
  s.start(nullptr, "", frames(log, "other", 2));
  s.tick(0.016);
  // The children's first steps ran inside the spawner; their waits end in the next tick only.
  EXPECT_EQ(log, (Log_{"spawner", "late:start", "other0"}));
  s.tick(0.016);
  EXPECT_EQ(log, (Log_{"spawner", "late:start", "other0", "child0", "late:resumed", "other1"}));
  s.tick(0.016);
  EXPECT_EQ(log.size(), 6u);  // each resumed exactly once
  EXPECT_EQ(s.size(), 0u);
}

namespace {
Routine joiner(Routine target, Log_& log) {
  co_await waitFor(target);
  log.push_back("joined");
}
}  // namespace

TEST(Scheduler, WaitForResumesOnceTheOtherRoutineHasEnded) {
  for (bool stopIt : {false, true}) {
    Scheduler s;
    Log_ log;
    Routine target = record(log, "t", 1.0);
    s.start(nullptr, "t", target);
    s.start(nullptr, "j", joiner(target, log));
    s.tick(0.5);
    EXPECT_EQ(log, Log_{"t:start"});
    if (stopIt) s.stop(nullptr, "t");
    else s.tick(0.5);
    s.tick(0.016);
    EXPECT_EQ(log.back(), "joined") << (stopIt ? "stopped" : "finished");
  }
}

TEST(Scheduler, TimeScaleZeroFreezesScaledWaitsAndTweensButNotUnscaledOnes) {
  Engine e;
  Log_ log;
  auto& scaledObj = e.create("scaled");
  auto& unscaledObj = e.create("unscaled");
  e.scheduler.start(&scaledObj, "", record(log, "scaled", 0.5));
  e.scheduler.start(&unscaledObj, "", recordUnscaled(log, "unscaled", 0.5));
  e.tweens.moveLocal(scaledObj, {10, 0, 0}, 1.0);
  e.tweens.moveLocal(unscaledObj, {10, 0, 0}, 1.0).setUnscaled();
  e.scheduler.setTimeScale(0);
  log.clear();
  for (int i = 0; i < 6; ++i) e.frame(0.1);
  EXPECT_EQ(log, Log_{"unscaled:resumed"});
  EXPECT_FLOAT_EQ(scaledObj.localPosition().x, 0);
  EXPECT_NEAR(unscaledObj.localPosition().x, 6, 1e-4);
  EXPECT_DOUBLE_EQ(e.scheduler.time(), 0);
  EXPECT_NEAR(e.scheduler.unscaledTime(), 0.6, 1e-9);
  e.scheduler.setTimeScale(1);
  e.frame(0.5);
  EXPECT_EQ(log.back(), "scaled:resumed");
}

namespace {
struct Busy : Component {
  Log_* log = nullptr;
  bool* frameGone = nullptr;
  bool* resumed = nullptr;
  void start() override { startRoutine("g", guarded(frameGone, resumed, 0.5)); }
};
}  // namespace

TEST(Scheduler, DestroyingTheOwnerStopsItsRoutinesAndTweens) {
  Engine e;
  bool objectGone = false, objectResumed = false, compGone = false, compResumed = false;
  auto& parent = e.create("parent");
  auto& child = parent.createChild("child");
  e.scheduler.start(&child, "g", guarded(&objectGone, &objectResumed, 0.5));
  auto& busy = child.add<Busy>();
  busy.frameGone = &compGone;
  busy.resumed = &compResumed;
  const TweenId t = e.tweens.moveLocal(child, {5, 0, 0}, 1.0).id();
  int valueUpdates = 0;
  const TweenId v = e.tweens.value(child, 0, 1, 1.0).setOnUpdate([&](float) { ++valueUpdates; }).id();
  e.frame(0.1);  // Busy starts its routine
  ASSERT_EQ(e.scheduler.count(&busy, "g"), 1);
  parent.destroy();  // the child goes with its parent, at the end of the frame
  e.frame(0.1);
  const int updatesBefore = valueUpdates;
  EXPECT_EQ(e.find("child"), nullptr);
  EXPECT_TRUE(objectGone);
  EXPECT_TRUE(compGone);
  EXPECT_FALSE(e.tweens.isAlive(t));
  EXPECT_FALSE(e.tweens.isAlive(v));
  for (int i = 0; i < 10; ++i) e.frame(0.1);
  EXPECT_FALSE(objectResumed);
  EXPECT_FALSE(compResumed);
  EXPECT_EQ(valueUpdates, updatesBefore);
  EXPECT_EQ(e.scheduler.size(), 0u);
}

TEST(Scheduler, SimulatorStepJumpsToTheNextWakeUpOrMovesInFrames) {
  {
    Engine e;
    Log_ log;
    e.scheduler.start(nullptr, "", record(log, "a", 2.5));
    EXPECT_DOUBLE_EQ(e.step(), 2.5);
    EXPECT_EQ(log.back(), "a:resumed");
    EXPECT_EQ(e.step(), std::numeric_limits<double>::infinity());  // nothing left
  }
  {
    // A routine that waits frame by frame keeps time moving in frames, not in steps of 0.
    Engine e;
    Log_ log;
    e.scheduler.start(nullptr, "", frames(log, "f", 1000));
    e.scheduler.start(nullptr, "", record(log, "a", 0.1));
    auto resumed = [&] { return std::find(log.begin(), log.end(), "a:resumed") != log.end(); };
    for (int i = 0; i < 10 && !resumed(); ++i) e.step(0.02);
    EXPECT_TRUE(resumed());
    EXPECT_NEAR(e.scheduler.time(), 0.1, 1e-9);
  }
}

TEST(Scheduler, LongWaitsStoppedAndBegunAgainDoNotPileUp) {
  Scheduler s;
  int owner = 0;
  Log_ log;
  for (int i = 0; i < 5000; ++i) {
    s.stop(&owner, "hint");
    s.start(&owner, "hint", record(log, "hint", 1e6));
    s.tick(1.0 / 60);
  }
  EXPECT_EQ(s.size(), 1u);
  EXPECT_NEAR(s.nextTimedDueIn(), 1e6 - 1.0 / 60, 1e-3);  // the last one, one tick in
  s.start(&owner, "soon", record(log, "soon", 0.5));
  s.tick(0.5);
  EXPECT_EQ(log.back(), "soon:resumed");
}

namespace {
// A poll: every `period` it looks; with nothing marked it says its next look finds nothing
// until the state is touched.
Routine poll(std::vector<double>& looks, const bool& marked, double period) {
  for (;;) {
    co_await wait(period, marked ? Quiet{} : Quiet{topic::kState, 0});
    looks.push_back(Scheduler::current().time());
  }
}
Routine clockTick(int& seconds) {
  for (;;) {
    co_await wait(1, Quiet{0, topic::kClock});
    ++seconds;
  }
}
}  // namespace

// What a frame loop that sleeps may skip: the looks of a poll that nothing has touched. The
// skipped poll, resumed late by something else, keeps its rhythm; a touch makes its next look
// worth waking for again; a routine of the clock touches only the clock.
TEST(Scheduler, QuietPollsAreNotWorthWakingForUntilTouchedAndKeepTheirRhythm) {
  Scheduler s;
  std::vector<double> looks;
  bool marked = false;
  int seconds = 0;
  s.start(nullptr, "poll", poll(looks, marked, 0.2));
  s.start(nullptr, "clock", clockTick(seconds));
  // Just started: everything was touched since the waits began (starting a routine touches).
  EXPECT_NEAR(s.nextWakeWorthIn(), 0.2, 1e-9);
  s.tick(0.2);
  ASSERT_EQ(looks.size(), 1u);
  std::string_view name;
  EXPECT_NEAR(s.nextWakeWorthIn(&name), 0.8, 1e-9) << "the poll's next look finds nothing: only the clock is worth it";
  EXPECT_EQ(name, "clock");
  EXPECT_NEAR(s.nextDueIn(), 0.2, 1e-9) << "what is due is unchanged";
  // The loop sleeps to the clock: the poll resumes with it, late, and finds nothing.
  s.tick(0.8);
  EXPECT_EQ(seconds, 1);
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_NEAR(looks.back(), 1.0, 1e-9);
  EXPECT_NEAR(s.nextDueIn(), 0.2, 1e-9) << "its next look comes on its old rhythm (0.2, 0.4, ... 1.2)";
  EXPECT_NEAR(s.nextWakeWorthIn(), 1.0, 1e-9) << "and the clock's touch is not one the poll listens to";
  // Something outside (input) touches the state: the next look matters.
  marked = true;
  s.touch(topic::kState);
  EXPECT_NEAR(s.nextWakeWorthIn(), 0.2, 1e-9);
  s.tick(0.2);
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_NEAR(looks.back(), 1.2, 1e-9);
  EXPECT_NEAR(s.nextWakeWorthIn(), 0.2, 1e-9) << "not quiet while something is marked";
  marked = false;
  s.tick(0.2);  // it looks, marks cleared: quiet again, and its own look does not wake it
  EXPECT_NEAR(s.nextWakeWorthIn(), 0.6, 1e-9);
}

namespace {
Routine endsAtOnce() { co_return; }
Routine waitsASecond() { co_await wait(1); }
// A poll whose look hands work to a routine of its own, as gravity does for each empty cell:
// one that finds nothing to do ends inside the look, one that has work waits.
Routine pollHandingOver(std::vector<double>& looks, const bool& work) {
  for (;;) {
    co_await wait(0.2, Quiet{topic::kState, 0});
    looks.push_back(Scheduler::current().time());
    Scheduler::current().start(nullptr, "helper", work ? waitsASecond() : endsAtOnce());
  }
}
}  // namespace

// A routine that ends inside the routine that started it is part of that one's look: a quiet
// poll stays quiet, and the other polls sleep on. One that waits is under way: it touches the
// game, and the other polls look again.
TEST(Scheduler, OnlyRoutinesThatWaitTouchTheGame) {
  Scheduler s;
  std::vector<double> looks, otherLooks;
  bool work = false;
  const bool marked = false;
  s.start(nullptr, "poll", pollHandingOver(looks, work));
  s.start(nullptr, "other", poll(otherLooks, marked, 1.0));
  s.tick(0.2);
  s.tick(0.2);
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_TRUE(std::isinf(s.nextWakeWorthIn())) << "helpers that found nothing to do woke nobody";
  work = true;
  s.tick(0.2);  // 0.6: the poll's helper now has work and waits
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_NEAR(s.nextWakeWorthIn(), 0.4, 1e-9) << "the other poll's look at 1.0 is worth waking for again";
}

// A late look by less than a whole period waits from the time it ran, like any routine: a loop
// of fixed frames (screenshots) steps the game exactly as before.
TEST(Scheduler, AQuietPollLateByLessThanAPeriodWaitsFromWhenItRan) {
  Scheduler s;
  std::vector<double> looks;
  const bool marked = false;
  s.start(nullptr, "poll", poll(looks, marked, 0.2));
  s.tick(0.2);
  s.tick(0.25);  // due at 0.4, resumed at 0.45 with nothing to find
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_NEAR(s.nextDueIn(), 0.2, 1e-9);
}
