#pragma once
// The state of the level being played. Only the level clock reads it: it stands still while
// the state is Pause. StartGame and Playing behave alike; nothing sets GameOver.
namespace gf {

enum class LevelState { StartGame = 0, Playing = 1, Pause = 2, GameOver = 3 };

}  // namespace gf
