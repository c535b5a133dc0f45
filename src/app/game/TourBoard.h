#pragma once
// The screenshot tour's board stops: a destroyed gem's burst frame by frame, and each
// special's power firing, on a showcase board laid out for it. Pictures go to the tour's
// folder as 20-burst-N.png and 21-special-*.png; then the settings' two gem sets, 22-settings.png.
#include <filesystem>
#include <functional>
#include <string>

namespace gf {

class Engine;
class SceneObject;

struct TourHands {
  std::function<void()> frame;                        // one frame of 1/60 s, drawn
  std::function<void(const std::string&)> shot;      // pictures the screen under that name
  std::function<bool(double seconds)> playUntilBurst;  // the greedy player until a gem bursts
  std::function<void(const SceneObject&)> tap;        // a pointer tap on the object
  std::function<bool()> startCardAway;                // taps the level's start card away
};

// False when a stop could not be reached (the log says which).
bool runBoardStops(Engine& engine, const TourHands& hands, const std::filesystem::path& scratch);

}  // namespace gf
