#pragma once
// Timed routines as C++20 coroutines, and the clock that drives them.
//
// Contract:
//  - Calling a function that returns Routine runs its body at once, inside the caller, up to
//    its first co_await. When that call returns, the first step has taken effect.
//  - `co_await wait(s)` resumes in the first tick whose scaled time is at or after now + s;
//    `co_await waitUnscaled(s)` the same on unscaled time; `co_await nextFrame()` (and wait(0))
//    in the next tick. Nothing registered during a tick resumes in that same tick.
//  - Among the routines due in one tick, those that started waiting first resume first.
//  - A routine belongs to an owner (any address: a scene object or a component) and may carry
//    a name; several may share a name. stop(owner, name) stops them all, stopAll(owner) every
//    routine of the owner. Stopping destroys the coroutine frame; a routine stopped while it
//    is running (it stopped itself, or something it called did) ends at its next wait.
//  - Time scale 0 freezes scaled time; unscaled waits go on.
//  - A routine gets its owner and name when start() receives it, that is after its first
//    step: code run inside that first step does not see it by name (count, stop by name).
//    Stop it by id, or let it stop itself at its first wait, if that is ever needed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gf {

using RoutineId = std::uint64_t;
class Scheduler;

class Routine {
public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineId id = 0;
    Routine get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  RoutineId id() const { return id_; }
  bool valid() const { return id_ != 0; }

private:
  explicit Routine(RoutineId id) : id_(id) {}
  RoutineId id_ = 0;
};

// What a routine may change when it runs, for a frame loop that sleeps while nothing it could
// show changes (the simulator steps every routine on time and looks at none of this): the
// game's state in general, and the level's clock.
namespace topic {
constexpr unsigned kState = 1, kClock = 2, kEverything = kState | kClock;
}

// Told to a wait: until something touches one of `until` (a routine that did not say so
// runs, a routine starts or stops, input, a tween), the wake-up that ends this wait changes
// nothing; a sleeping frame loop need not wake for it. When it runs after such a touch, it
// changes `touches` directly (the routines it starts or stops touch everything, as always).
// until = 0: the wake-up matters as usual.
struct Quiet {
  unsigned until = 0;
  unsigned touches = topic::kEverything;
};

// What a routine can wait on.
struct WaitAwaiter {
  enum class Kind { Scaled, Unscaled, Frame, Join } kind;
  double seconds = 0;
  RoutineId join = 0;
  Quiet quiet{};
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) {
  return seconds > 0 ? WaitAwaiter{WaitAwaiter::Kind::Scaled, seconds} : WaitAwaiter{WaitAwaiter::Kind::Frame};
}
// A poll's wait: while nothing it looks at has changed, its next look finds nothing.
inline WaitAwaiter wait(double seconds, Quiet quiet) {
  WaitAwaiter w = wait(seconds);
  w.quiet = quiet;
  return w;
}
inline WaitAwaiter waitUnscaled(double seconds) {
  return seconds > 0 ? WaitAwaiter{WaitAwaiter::Kind::Unscaled, seconds} : WaitAwaiter{WaitAwaiter::Kind::Frame};
}
inline WaitAwaiter nextFrame() { return WaitAwaiter{WaitAwaiter::Kind::Frame}; }
// Wait until another routine has finished or been stopped.
inline WaitAwaiter waitFor(Routine r) { return WaitAwaiter{WaitAwaiter::Kind::Join, 0, r.id()}; }

class Scheduler {
public:
  Scheduler();
  ~Scheduler();  // destroys every remaining routine
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler that new routines register with: the innermost Scope's, else the last one
  // constructed and alive on this thread.
  static Scheduler& current();
  // Makes a scheduler current for a block (an engine opens one while it steps).
  class Scope {
  public:
    explicit Scope(Scheduler& s);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Scheduler* s_;
  };

  // Gives an already-started routine its owner and name. Returns its id (0 if it already ended).
  RoutineId start(const void* owner, std::string name, Routine r);
  void stop(RoutineId id);
  void stop(const void* owner, std::string_view name);
  void stopAll(const void* owner);
  bool isRunning(RoutineId id) const;
  int count(const void* owner, std::string_view name) const;  // live routines of that name
  std::size_t size() const { return tasks_.size(); }

  // Advances the clock by dt seconds of real time and resumes every routine that is due.
  void tick(double dt) { advance(dt); resumeDue(); }
  // The two halves of tick, for a frame loop that runs per-frame updates in between.
  void advance(double dt);
  void resumeDue();
  // Seconds of unscaled time until the next timed wake-up; 0 when a routine waits for the
  // next frame; infinity when nothing is waiting on time.
  double nextDueIn() const;
  // The same, counting only waits on time (what a frame loop that runs anyway cares about).
  double nextTimedDueIn() const;
  // Some routine will resume in the next tick whatever its length: it waits for a frame, or
  // for a routine that has already ended.
  bool hasFrameWaiters() const;
  // For a frame loop that sleeps: something outside the routines changed the game (input, a
  // tween), and the seconds until the next wake-up that can change anything (nextDueIn()
  // without the quiet waits nothing has touched since they began). A quiet routine that
  // nothing touched resumes late, when something else wakes the loop, and does nothing; its
  // next wait then keeps the rhythm it had, as if it had looked at every due time.
  void touch(unsigned topics);
  double nextWakeWorthIn(std::string_view* name = nullptr) const;  // name: the routine's, for logs
  // Holding the quiet waits to their word (tools and tests). `stamp` is any count that grows
  // whenever the game changes. Each time a routine resumes from a quiet wait that nothing has
  // touched, the stamp and this scheduler's touches are compared before and after it runs: a
  // difference means the wait was not quiet, and a sleeping frame loop would have run it late.
  void checkQuietWaits(std::function<std::uint64_t()> stamp) { quietStamp_ = std::move(stamp); }
  // The routines that broke that promise, and how often.
  const std::map<std::string, int>& brokenQuietWaits() const { return brokenQuiet_; }

  double time() const { return scaledTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  std::uint64_t frameCount() const { return frame_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

  // Used by the awaiters and the promise.
  RoutineId registerRoutine(std::coroutine_handle<> h);
  void suspendFor(RoutineId id, const WaitAwaiter& w);  // may destroy the frame (stopped while running)
  void finished(RoutineId id);  // final suspend: the caller destroys the frame

private:
  enum class State { Running, Waiting };
  struct Task {
    std::coroutine_handle<> handle;
    const void* owner = nullptr;
    std::string name;
    State state = State::Running;
    WaitAwaiter::Kind kind = WaitAwaiter::Kind::Frame;
    double wake = 0;
    RoutineId join = 0;
    std::uint64_t seq = 0;  // when it started waiting
    bool stopRequested = false;
    bool waited = false;         // has suspended at least once (see registerRoutine)
    Quiet quiet{};               // of the current wait
    std::uint64_t quietAt = 0;   // the touch count when it began
    bool rebase = false;         // resumed late with nothing to do: the next wait keeps the rhythm
    double dueWas = 0;           // when that late wake-up was due
  };
  bool stale(const Task& t) const;  // a quiet wait nothing has touched since it began
  // A waiting routine's place in a queue. Queues are cleaned lazily: an entry whose task has
  // gone, or has begun another wait since (another seq), is skipped and dropped.
  struct Entry {
    double wake;
    std::uint64_t seq;
    RoutineId id;
  };
  struct WakesLater {
    bool operator()(const Entry& a, const Entry& b) const { return a.wake > b.wake; }
  };
  using TimeQueue = std::priority_queue<Entry, std::vector<Entry>, WakesLater>;
  bool valid(const Entry& e) const;
  void push(TimeQueue& q, const Entry& e);
  void collectTimed(TimeQueue& q, double now, std::uint64_t limit, std::vector<Entry>& due);
  double firstWake(TimeQueue& q) const;  // drops stale tops; infinity when empty
  bool due(const Task& t) const;
  void destroyTask(std::unordered_map<RoutineId, Task>::iterator it);

  std::unordered_map<RoutineId, Task> tasks_;
  // Waits on scaled and on unscaled time, earliest first; frame waits and joins in seq order.
  mutable TimeQueue scaledQ_, unscaledQ_;
  std::vector<Entry> frameQ_, joinQ_;
  RoutineId nextId_ = 1;
  std::uint64_t nextSeq_ = 1;
  double scaledTime_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDelta_ = 0;
  double timeScale_ = 1;
  std::uint64_t frame_ = 0;
  std::vector<Entry> dueScratch_, keepScratch_;
  std::uint64_t tickLimit_ = 0;
  std::uint64_t touches_ = 0, stateTouched_ = 0, clockTouched_ = 0;
  std::function<std::uint64_t()> quietStamp_;
  std::map<std::string, int> brokenQuiet_;
};

}  // namespace gf
