#pragma once
// What the match engine tells the layers above it as play goes on. The engine and the kinds
// call these; the goals (and, for their part, the effects and the layout) implement them as
// components on the GameManager's object. The engine includes no header of those layers: it
// finds the implementations on its object when it wakes, and a level without one does
// without what it gives.
namespace gf {

// The level's goals as the engine sees them (goals: WinningConditions).
class GameGoals {
public:
  virtual ~GameGoals() = default;
  // The game on this object has woken: its board is about to be built.
  virtual void gameAwake() = 0;
  // The end-of-game sequence has started; the engine gives the player no move back.
  virtual bool gameIsEnding() const = 0;
};

}  // namespace gf
