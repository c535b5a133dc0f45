#pragma once
// The ways out of a level scene shared by the pause, end-of-level and game-over windows.
namespace gf::LevelExits {

void Restart();      // reloads the current scene by its number
void LevelSelect();  // the level select of the level's mode
void NextLevel();    // the next level of the mode; after the last one, the mode's level select

}  // namespace gf::LevelExits
