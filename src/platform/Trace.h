#pragma once
// A structured record of what happens in play (swaps, matches, destructions, ...), written by
// the game and read by the simulator's trace and by tests. Nothing is recorded, and nothing
// costs, until a sink is set; callers test enabled() before building an event.
//
// Each engine has its own (Engine::trace): games played side by side, or in turn in one
// thread, each record into their own sink. The static calls use the current engine's; with no
// engine they record nothing.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace gf {

struct TraceEvent {
  double t = 0;      // seconds of scene time
  std::string ev;    // event name, e.g. "match"
  nlohmann::json data = nlohmann::json::object();
};

class Trace {
public:
  using Sink = std::function<void(const TraceEvent&)>;

  // This game's.
  bool on() const { return static_cast<bool>(sink_); }
  void sink(Sink s) { sink_ = std::move(s); }
  // The time that scene time counts from (set at each level scene start).
  void origin(double schedulerTime) { origin_ = schedulerTime; }
  void record(double schedulerTime, std::string ev, nlohmann::json data = nlohmann::json::object());

  // The current engine's.
  static bool enabled();
  static void setSink(Sink s);
  static void setOrigin(double schedulerTime);
  static void emit(std::string ev, nlohmann::json data = nlohmann::json::object());

private:
  Sink sink_;
  double origin_ = 0;
};

}  // namespace gf
