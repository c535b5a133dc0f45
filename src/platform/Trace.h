#pragma once
// A structured record of what happens in play (swaps, matches, destructions, ...), written by
// the game and read by the simulator's trace and by tests. Nothing is recorded, and nothing
// costs, until a sink is set; callers test enabled() before building an event.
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
  static bool enabled() { return static_cast<bool>(sink()); }
  static void setSink(Sink s) { sink() = std::move(s); }
  // The time that scene time counts from (set at each level scene start).
  static void setOrigin(double schedulerTime) { origin() = schedulerTime; }
  static void emit(std::string ev, nlohmann::json data = nlohmann::json::object());

private:
  // Per thread, as engines are: games played side by side each keep their own.
  static Sink& sink() {
    static thread_local Sink s;
    return s;
  }
  static double& origin() {
    static thread_local double o = 0;
    return o;
  }
};

}  // namespace gf
