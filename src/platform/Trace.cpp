/*
 * Stamps game events with scene time and hands them to the sink; the static calls forward to the
 * current engine's trace and do nothing without an engine.
 */
#include "platform/Trace.h"

#include "platform/Engine.h"

namespace gf {

void Trace::record(double schedulerTime, std::string ev, nlohmann::json data) {
  if (!sink_) return;
  TraceEvent e;
  // With an origin of 12.5, an event at 14 gets t = 1.5.
  e.t = schedulerTime - origin_;
  e.ev = std::move(ev);
  e.data = std::move(data);
  sink_(e);
}

bool Trace::enabled() {
  const Engine* e = Engine::tryCurrent();
  return e && e->trace.on();
}

void Trace::setSink(Sink s) {
  if (Engine* e = Engine::tryCurrent()) e->trace.sink(std::move(s));
}

void Trace::setOrigin(double schedulerTime) {
  if (Engine* e = Engine::tryCurrent()) e->trace.origin(schedulerTime);
}

void Trace::emit(std::string ev, nlohmann::json data) {
  Engine* e = Engine::tryCurrent();
  if (!e || !e->trace.on()) return;
  e->trace.record(e->scheduler.time(), std::move(ev), std::move(data));
}

}  // namespace gf
