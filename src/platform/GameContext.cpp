#include "platform/GameContext.h"

#include <atomic>

namespace gf {

// Out of line, so that every library of the program numbers types from the same counter.
std::size_t GameContext::nextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace gf
