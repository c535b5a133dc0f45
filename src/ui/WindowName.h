#pragma once
// The windows a scene can hold, by the numbers the game has always used (4 is not used).
// Store and MenuBeforePlay name no window: showing or hiding them does nothing.
namespace gf {

enum class WindowName {
  MainMenu = 1,
  InGame = 2,
  LevelSelect = 3,
  Death = 5,
  Pause = 6,
  EndLevel = 7,
  Setting = 8,
  Store = 9,
  MenuBeforePlay = 10,
};

}  // namespace gf
