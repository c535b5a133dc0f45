/*
 * Builds a fresh level record with zero stars and scores.
 */
#include "progress/Level.h"

namespace gf {

Level Level::AtPosition(int position, bool unlocked) {
  Level l;
  l.id = position;
  l.unlock = unlocked;
  return l;
}

}  // namespace gf
