#pragma once
// The windows part of a level scene: the level manager, the window manager, and the in-game
// display, pause, settings, level-won and level-lost windows, on a canvas in front of the
// board. The board part calls addLevelWindows once while it builds the scene.
//
// The display covers a band at the top and one at the bottom of the 1080 x 1920 design
// screen (kTopBand and kBottomBand units tall); the board fits in between.
#include <array>
#include <string>

#include "progress/ModeGame.h"

namespace gf {

class Engine;
class LevelManager;

struct LevelWindowsSetup {
  int id = 1;  // the level number within its mode
  ModeGame mode = ModeGame::Classic;
  std::array<int, 6> numberCollectCandy{};
  const char* gemSet = "Items";  // pictures of the collect icons: "gem/<set>/<colour>"
  bool startCard = false;        // the level opens with its start card (the game; not the simulator)
  std::string intro;             // the card's line on what the level teaches
};

inline constexpr float kTopBand = 280;     // design units at the top of the screen
inline constexpr float kBottomBand = 240;  // design units at the bottom

// Adds the objects "LevelManager", "WindowManager" and "Canvas" (with the five windows) to
// the scene being built, wires the level manager to the display and the end windows, and
// returns the level manager.
LevelManager& addLevelWindows(Engine& engine, const LevelWindowsSetup& setup);

}  // namespace gf
