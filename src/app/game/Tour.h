#pragma once
// The screenshot tour: a newcomer's path through the real game, driven by pointer taps on
// the real buttons and a greedy player on the board, with a picture of each stop written to
// a folder. It is how docs/screenshots/ is made (`gemfall --software --tour docs/screenshots`).
#include <filesystem>

namespace gf {

class Engine;
class FrontEnd;

// Returns the process exit code: 0 when every stop was reached and pictured.
int runTour(Engine& engine, FrontEnd& frontEnd, const std::filesystem::path& folder);

}  // namespace gf
