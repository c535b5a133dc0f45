#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <exception>

namespace gf {
namespace {
// Schedulers alive, newest last: the newest is the one routines register with. A stack
// rather than one pointer, so that schedulers may die in any order.
std::vector<Scheduler*>& alive() {
  static thread_local std::vector<Scheduler*> v;  // per thread, as engines are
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
    scaledQ_ = {};
    unscaledQ_ = {};
    frameQ_.clear();
    joinQ_.clear();
    for (auto& [id, t] : tasks)
      if (t.handle) t.handle.destroy();
  }
  auto& v = alive();
  std::erase(v, this);
}

Scheduler::Scope::Scope(Scheduler& s) : s_(&s) { alive().push_back(s_); }
Scheduler::Scope::~Scope() {
  auto& v = alive();
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (*it == s_) {
      v.erase(std::next(it).base());
      return;
    }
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
  // No touch yet: a routine that runs to its end inside its starter is part of the starter's
  // run, whose own waits say what it touches. One that waits touches when it first does.
  return id;
}

void Scheduler::touch(unsigned topics) {
  ++touches_;
  if (topics & topic::kState) stateTouched_ = touches_;
  if (topics & topic::kClock) clockTouched_ = touches_;
}

bool Scheduler::stale(const Task& t) const {
  if (t.quiet.until == 0) return false;
  return !((t.quiet.until & topic::kState) && stateTouched_ > t.quietAt) && !((t.quiet.until & topic::kClock) && clockTouched_ > t.quietAt);
}

void Scheduler::suspendFor(RoutineId id, const WaitAwaiter& w) {
  auto it = tasks_.find(id);
  assert(it != tasks_.end());
  Task& t = it->second;
  if (t.stopRequested) {
    destroyTask(it);
    return;
  }
  if (!t.waited) {
    t.waited = true;
    touch(topic::kEverything);  // a routine under way from now on
  }
  t.state = State::Waiting;
  t.kind = w.kind;
  t.join = w.join;
  const double now = w.kind == WaitAwaiter::Kind::Scaled ? scaledTime_ : unscaledTime_;
  t.wake = w.kind == WaitAwaiter::Kind::Scaled || w.kind == WaitAwaiter::Kind::Unscaled ? now + w.seconds : 0;
  if (t.rebase && w.seconds > 0 && t.wake != 0 && now - t.dueWas >= w.seconds) {
    // It slept through whole looks, which would have found nothing: the next one comes when
    // it would have come. (Late by less than a look, it waits from now, as any routine.)
    const double skipped = std::floor((now - t.dueWas) / w.seconds) + 1;
    t.wake = t.dueWas + skipped * w.seconds;
    if (t.wake <= now + kEpsilon * (1 + now)) t.wake += w.seconds;  // a whole number of looks, rounded down
  }
  t.rebase = false;
  t.quiet = w.quiet;
  t.quietAt = touches_;
  t.seq = nextSeq_++;
  const Entry e{t.wake, t.seq, id};
  switch (w.kind) {
    case WaitAwaiter::Kind::Scaled: push(scaledQ_, e); break;
    case WaitAwaiter::Kind::Unscaled: push(unscaledQ_, e); break;
    case WaitAwaiter::Kind::Frame: frameQ_.push_back(e); break;
    case WaitAwaiter::Kind::Join: joinQ_.push_back(e); break;
  }
}

void Scheduler::finished(RoutineId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (it->second.waited) touch(topic::kEverything);
  tasks_.erase(it);  // the final awaiter destroys the frame; queue entries go stale
}

void Scheduler::destroyTask(std::unordered_map<RoutineId, Task>::iterator it) {
  touch(topic::kEverything);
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

void Scheduler::push(TimeQueue& q, const Entry& e) {
  q.push(e);
  // Stopped routines leave their entries behind until they come to the top. Long waits that
  // are stopped and begun again over and over would pile them up: sweep now and then.
  if (q.size() > 2 * tasks_.size() + 64) {
    std::vector<Entry> live;
    live.reserve(tasks_.size());
    for (; !q.empty(); q.pop())
      if (valid(q.top())) live.push_back(q.top());
    q = TimeQueue(WakesLater{}, std::move(live));
  }
}

bool Scheduler::valid(const Entry& e) const {
  auto it = tasks_.find(e.id);
  return it != tasks_.end() && it->second.state == State::Waiting && it->second.seq == e.seq;
}

void Scheduler::collectTimed(TimeQueue& q, double now, std::uint64_t limit, std::vector<Entry>& due) {
  keepScratch_.clear();
  const double until = now + kEpsilon * (1 + now);
  while (!q.empty() && q.top().wake <= until) {
    const Entry e = q.top();
    q.pop();
    if (!valid(e)) continue;
    if (e.seq >= limit) keepScratch_.push_back(e);  // began waiting during this tick
    else due.push_back(e);
  }
  for (const Entry& e : keepScratch_) q.push(e);
}

void Scheduler::resumeDue() {
  const std::uint64_t limit = tickLimit_;
  std::vector<Entry> dueNow;
  dueNow.swap(dueScratch_);
  dueNow.clear();
  // Frame waits and joins: take what is due, keep the rest (in order) for later ticks.
  for (std::vector<Entry>* q : {&frameQ_, &joinQ_}) {
    std::vector<Entry> keep;
    keep.reserve(q->size());
    for (const Entry& e : *q) {
      if (!valid(e)) continue;
      if (e.seq < limit && due(tasks_.at(e.id))) dueNow.push_back(e);
      else keep.push_back(e);
    }
    q->swap(keep);
  }
  collectTimed(scaledQ_, scaledTime_, limit, dueNow);
  collectTimed(unscaledQ_, unscaledTime_, limit, dueNow);
  std::sort(dueNow.begin(), dueNow.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  for (const Entry& e : dueNow) {
    auto it = tasks_.find(e.id);
    // Stopped by a routine resumed before it in this tick: nothing to do.
    if (it == tasks_.end() || it->second.state != State::Waiting || it->second.seq != e.seq) continue;
    Task& t = it->second;
    t.state = State::Running;
    // What its run may change, told before it runs: its own next quiet wait begins after.
    const bool nothingNew = stale(t);
    if (!nothingNew) touch(t.quiet.touches);
    const double now = t.kind == WaitAwaiter::Kind::Unscaled ? unscaledTime_ : scaledTime_;
    t.rebase = nothingNew && (t.kind == WaitAwaiter::Kind::Scaled || t.kind == WaitAwaiter::Kind::Unscaled) && now - t.wake > 1e-6;
    t.dueWas = t.wake;
    auto h = t.handle;
    const bool checking = nothingNew && quietStamp_;
    const std::uint64_t stampWas = checking ? quietStamp_() : 0, touchesWere = touches_;
    std::string name = checking ? t.name : std::string();
    h.resume();  // the task may be gone when this returns
    if (checking && (quietStamp_() != stampWas || touches_ != touchesWere)) ++brokenQuiet_[name];
  }
  dueNow.clear();
  dueScratch_.swap(dueNow);
}

bool Scheduler::hasFrameWaiters() const {
  for (const Entry& e : frameQ_)
    if (valid(e)) return true;
  // A join on a routine still running wakes when that one ends, which its own wait decides.
  for (const Entry& e : joinQ_)
    if (valid(e) && !isRunning(tasks_.at(e.id).join)) return true;
  return false;
}

double Scheduler::nextDueIn() const { return hasFrameWaiters() ? 0 : nextTimedDueIn(); }

double Scheduler::nextWakeWorthIn(std::string_view* name) const {
  if (hasFrameWaiters()) return 0;
  double best = std::numeric_limits<double>::infinity();
  for (const auto& [id, t] : tasks_) {
    if (t.state != State::Waiting || stale(t)) continue;
    double in = best;
    if (t.kind == WaitAwaiter::Kind::Unscaled) in = t.wake - unscaledTime_;
    else if (t.kind == WaitAwaiter::Kind::Scaled && timeScale_ > 0) in = (t.wake - scaledTime_) / timeScale_;
    if (in < best) {
      best = in;
      if (name) *name = t.name;
    }
  }
  return best < 0 ? 0 : best;
}

double Scheduler::firstWake(TimeQueue& q) const {
  while (!q.empty() && !valid(q.top())) q.pop();
  return q.empty() ? std::numeric_limits<double>::infinity() : q.top().wake;
}

double Scheduler::nextTimedDueIn() const {
  double best = firstWake(unscaledQ_) - unscaledTime_;
  if (timeScale_ > 0) best = std::min(best, (firstWake(scaledQ_) - scaledTime_) / timeScale_);
  return best < 0 ? 0 : best;
}

}  // namespace gf
