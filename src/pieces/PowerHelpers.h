#pragma once
// Small helpers shared by the special kinds' powers: their sound, their effect and the trace
// event that says a power fired (the simulator's trace then reads as the player saw it).
#include <nlohmann/json.hpp>

#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "platform/Trace.h"

namespace gf::powers {

inline void sound(GameManager& g, PlayFx fx) {
  if (g.audioScript) g.audioScript->playSound(fx);
}

inline void anim(GameManager& g, animType t, int x, int y) {
  if (g.animScript) g.animScript->doAnim(t, x, y);
}

// {"ev": "power", "name": <the power>, "cell": [x, y], ...extra fields}.
inline void trace(const char* name, int x, int y, nlohmann::json extra = nlohmann::json::object()) {
  if (!Trace::enabled()) return;
  extra["name"] = name;
  extra["cell"] = nlohmann::json::array({x, y});
  Trace::emit("power", std::move(extra));
}

// A combination of two swapped pieces: cell 2 (the drag's target) and the dragged one's cell.
inline void traceMerge(const char* name, int x1, int y1, int x2, int y2) {
  if (Trace::enabled()) trace(name, x2, y2, {{"from", nlohmann::json::array({x1, y1})}});
}

}  // namespace gf::powers
