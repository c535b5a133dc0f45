#pragma once
// The state of the level being played. Only the level clock reads it: it stands still while
// the state is Pause. StartGame and Playing behave alike. GameOver is never entered: the end
// of a game is the game manager's isGameOver, which the clock does not need.
namespace gf {

enum class LevelState { StartGame = 0, Playing = 1, Pause = 2, GameOver = 3 };

}  // namespace gf
