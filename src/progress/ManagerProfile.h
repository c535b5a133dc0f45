#pragma once
// Values that outlive scene loads. `Mode` names the scene the pause window's stage action
// loads; the game sets none yet, so that action logs and stays. `ID` is the level last chosen
// through the level window's LevelClick.
#include <string>

namespace gf {

struct ManagerProfile {
  static inline thread_local std::string Mode;
  static inline thread_local int ID = 0;
};

}  // namespace gf
