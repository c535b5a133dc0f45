#include "platform/Trace.h"

#include "platform/Scheduler.h"

namespace gf {

void Trace::emit(std::string ev, nlohmann::json data) {
  if (!enabled()) return;
  TraceEvent e;
  e.t = Scheduler::current().time() - origin();
  e.ev = std::move(ev);
  e.data = std::move(data);
  sink()(e);
}

}  // namespace gf
