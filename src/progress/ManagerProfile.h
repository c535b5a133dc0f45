#pragma once
// Values that outlive scene loads. `Mode` is a scene name that nothing assigns (the pause
// window's stage action reads it); `ID` is the level last chosen through the level window's
// LevelClick.
#include <string>

namespace gf {

struct ManagerProfile {
  static inline thread_local std::string Mode;
  static inline thread_local int ID = 0;
};

}  // namespace gf
