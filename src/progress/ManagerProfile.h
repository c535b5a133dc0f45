#pragma once
// Values that outlive scene loads, one set per game (in its engine's context). `Mode` names
// the scene the pause window's stage action loads; the game sets none yet, so that action logs
// and stays. `ID` is the level last chosen through the level window's LevelClick.
#include <string>

#include "platform/GameContext.h"

namespace gf {

struct ManagerProfile {
  struct State {
    std::string Mode;
    int ID = 0;
  };
  static std::string& Mode() { return currentState<State>().Mode; }
  static int& ID() { return currentState<State>().ID; }
};

}  // namespace gf
