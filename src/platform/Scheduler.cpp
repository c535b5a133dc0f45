#include "platform/Scheduler.h"

#include <cassert>
#include <cstdio>
#include <exception>

namespace gf {
namespace {
// Schedulers alive, newest last: the newest is the one routines register with. A stack
// rather than one pointer, so that schedulers may die in any order.
std::vector<Scheduler*>& alive() {
  static std::vector<Scheduler*> v;
  return v;
}
// Waits land within this margin of their due time; sums of 0.1 s steps are not exact.
constexpr double kEpsilon = 1e-9;
}  // namespace

Routine Routine::promise_type::get_return_object() {
  scheduler = &Scheduler::current();
  id = scheduler->registerRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
  return Routine{id};
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::fputs("fatal: exception escaped a routine\n", stderr);
  std::terminate();
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  Scheduler* s = h.promise().scheduler;
  const RoutineId id = h.promise().id;
  s->finished(id);
  h.destroy();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  // Copy what we need first: suspendFor may destroy the frame this awaiter lives in.
  const WaitAwaiter self = *this;
  h.promise().scheduler->suspendFor(h.promise().id, self);
}

Scheduler::Scheduler() { alive().push_back(this); }

Scheduler::~Scheduler() {
  // Destroying a frame runs the destructors of its locals, which may stop other routines:
  // take the tasks out first so that nothing walks a map that is being torn down.
  while (!tasks_.empty()) {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    waiting_.clear();
    for (auto& [id, t] : tasks)
      if (t.handle) t.handle.destroy();
  }
  auto& v = alive();
  std::erase(v, this);
}

Scheduler& Scheduler::current() {
  assert(!alive().empty() && "no Scheduler exists");
  return *alive().back();
}

RoutineId Scheduler::registerRoutine(std::coroutine_handle<> h) {
  const RoutineId id = nextId_++;
  Task t;
  t.handle = h;
  tasks_.emplace(id, std::move(t));
  return id;
}

void Scheduler::suspendFor(RoutineId id, const WaitAwaiter& w) {
  auto it = tasks_.find(id);
  assert(it != tasks_.end());
  Task& t = it->second;
  if (t.stopRequested) {
    destroyTask(it);
    return;
  }
  t.state = State::Waiting;
  t.kind = w.kind;
  t.join = w.join;
  t.wake = w.kind == WaitAwaiter::Kind::Scaled ? scaledTime_ + w.seconds
           : w.kind == WaitAwaiter::Kind::Unscaled ? unscaledTime_ + w.seconds
                                                    : 0;
  t.seq = nextSeq_++;
  waiting_.emplace(t.seq, id);
}

void Scheduler::finished(RoutineId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (it->second.state == State::Waiting) waiting_.erase(it->second.seq);
  tasks_.erase(it);  // the final awaiter destroys the frame
}

void Scheduler::destroyTask(std::unordered_map<RoutineId, Task>::iterator it) {
  if (it->second.state == State::Waiting) waiting_.erase(it->second.seq);
  auto h = it->second.handle;
  tasks_.erase(it);
  h.destroy();  // may run destructors that stop other routines: tasks_ is consistent by now
}

RoutineId Scheduler::start(const void* owner, std::string name, Routine r) {
  auto it = tasks_.find(r.id());
  if (it == tasks_.end()) return 0;
  it->second.owner = owner;
  it->second.name = std::move(name);
  return r.id();
}

void Scheduler::stop(RoutineId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (it->second.state == State::Running) {
    it->second.stopRequested = true;
    return;
  }
  destroyTask(it);
}

void Scheduler::stop(const void* owner, std::string_view name) {
  std::vector<RoutineId> ids;
  for (const auto& [id, t] : tasks_)
    if (t.owner == owner && t.name == name) ids.push_back(id);
  for (RoutineId id : ids) stop(id);
}

void Scheduler::stopAll(const void* owner) {
  if (!owner) return;
  std::vector<RoutineId> ids;
  for (const auto& [id, t] : tasks_)
    if (t.owner == owner) ids.push_back(id);
  for (RoutineId id : ids) stop(id);
}

bool Scheduler::isRunning(RoutineId id) const {
  auto it = tasks_.find(id);
  return it != tasks_.end() && !it->second.stopRequested;
}

int Scheduler::count(const void* owner, std::string_view name) const {
  int n = 0;
  for (const auto& [id, t] : tasks_)
    if (t.owner == owner && t.name == name && !t.stopRequested) ++n;
  return n;
}

bool Scheduler::due(const Task& t) const {
  switch (t.kind) {
    // The margin grows with the clock: sums of many frames lose more than 1e-9 after days.
    case WaitAwaiter::Kind::Scaled: return t.wake <= scaledTime_ + kEpsilon * (1 + scaledTime_);
    case WaitAwaiter::Kind::Unscaled: return t.wake <= unscaledTime_ + kEpsilon * (1 + unscaledTime_);
    case WaitAwaiter::Kind::Frame: return true;
    case WaitAwaiter::Kind::Join: return !isRunning(t.join);
  }
  return false;
}

void Scheduler::advance(double dt) {
  if (dt < 0) dt = 0;
  ++frame_;
  unscaledDelta_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  scaledTime_ += deltaTime_;
  // Only routines that were waiting when the frame began may resume in it.
  tickLimit_ = nextSeq_;
}

void Scheduler::resumeDue() {
  const std::uint64_t limit = tickLimit_;
  std::vector<RoutineId> dueNow;
  dueNow.swap(dueScratch_);
  dueNow.clear();
  for (const auto& [seq, id] : waiting_) {
    if (seq >= limit) break;
    if (due(tasks_.at(id))) dueNow.push_back(id);
  }
  for (RoutineId id : dueNow) {
    auto it = tasks_.find(id);
    if (it == tasks_.end() || it->second.state != State::Waiting) continue;  // stopped meanwhile
    Task& t = it->second;
    waiting_.erase(t.seq);
    t.state = State::Running;
    auto h = t.handle;
    h.resume();  // the task may be gone when this returns
  }
  dueNow.clear();
  dueScratch_.swap(dueNow);
}

bool Scheduler::hasFrameWaiters() const {
  for (const auto& [seq, id] : waiting_) {
    const Task& t = tasks_.at(id);
    if (t.kind == WaitAwaiter::Kind::Frame) return true;
    // A join on a routine still running wakes when that one ends, which its own wait decides.
    if (t.kind == WaitAwaiter::Kind::Join && !isRunning(t.join)) return true;
  }
  return false;
}

double Scheduler::nextDueIn() const { return hasFrameWaiters() ? 0 : nextTimedDueIn(); }

double Scheduler::nextTimedDueIn() const {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& [seq, id] : waiting_) {
    const Task& t = tasks_.at(id);
    double in = best;
    switch (t.kind) {
      case WaitAwaiter::Kind::Frame:
      case WaitAwaiter::Kind::Join: break;
      case WaitAwaiter::Kind::Unscaled: in = t.wake - unscaledTime_; break;
      case WaitAwaiter::Kind::Scaled:
        if (timeScale_ > 0) in = (t.wake - scaledTime_) / timeScale_;
        break;
    }
    if (in < best) best = in;
  }
  return best < 0 ? 0 : best;
}

}  // namespace gf
