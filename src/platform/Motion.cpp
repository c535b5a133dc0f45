/*
 * Keeps one process-wide switch, off at start; relaxed ordering suffices as it guards no other
 * data.
 */
#include "platform/Motion.h"

#include <atomic>

namespace gf::motion {
namespace {
std::atomic<bool> g_reduced{false};
}

bool reduced() { return g_reduced.load(std::memory_order_relaxed); }
void setReduced(bool on) { g_reduced.store(on, std::memory_order_relaxed); }

}  // namespace gf::motion
