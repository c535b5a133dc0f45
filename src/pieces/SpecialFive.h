#pragma once
// The colour bomb. A straight line of five or more makes one (colour index 0, whatever the
// line's colour). Destroyed, it sweeps every ordinary piece of a random colour in play, two
// seconds later, and only then leaves itself. Swapped, it acts on its partner: all pieces of a
// normal partner's colour; every piece of a line special's colour turned into a line special;
// a bomb's colour, a large blast and a second sweep; with another colour bomb, the whole board.
#include <array>

#include "engine/PieceDefinition.h"
#include "platform/Scheduler.h"

namespace gf {

class GameManager;

class SpecialFive : public PieceDefinition {
public:
  SpecialFive();

  // linkedCubesX or linkedCubesY holds 4 or more cells.
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  // Starts the random sweep (delay 2); true: the sweep removes this piece itself.
  bool performPower(const std::array<int, 2>& arrayRef) override;
  // A normal piece, a line special, a bomb or a colour bomb; nothing else.
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;
  // The colour bomb is drawn a little nearer the viewer than the pieces around it.
  void extraPiecePositioning(SceneObject& thisPiece) override;

  // Own power: a random colour in play, swept `delay` seconds later with this piece.
  RoutineId doPower5Match(const std::array<int, 2>& pos, float delay);
  // A sweep of colorType after `delay`; with visuals, the sound and the piece effects first.
  // It does not remove the colour bomb: its callers do.
  RoutineId doPower5MatchColored(const std::array<int, 2>& pos, float delay, int colorType, bool visuals);
  RoutineId doPowerMerge5(int posX1, int posY1, int posX2, int posY2);   // with a normal piece
  RoutineId doPowerMerge5X(int posX1, int posY1, int posX2, int posY2);  // with a line special
  RoutineId doPowerMerge5T(int posX1, int posY1, int posX2, int posY2);  // with a bomb
  RoutineId doPowerMerge55(int posX1, int posY1, int posX2, int posY2);  // with a colour bomb
  // The whole-board wave from pos, 0.05 s per step of row-plus-column distance, with sound
  // and effect. The piece on pos is left to the caller.
  void doPower6Match(const std::array<int, 2>& pos);
  // Only the wave's requests (shared with the special six).
  static void boardWave(GameManager& g, int x, int y);

  ComboRole comboRole() const override;  // a colour bomb

private:
  Routine power5Routine(int x, int y, float delay);
  Routine power5ColoredRoutine(int x, int y, float delay, int colorType, bool visuals);
  Routine merge5Routine(int x1, int y1, int x2, int y2);
  Routine merge5XRoutine(int x1, int y1, int x2, int y2);
  Routine merge5TRoutine(int x1, int y1, int x2, int y2);
  Routine merge55Routine(int x1, int y1, int x2, int y2);
  // The piece effect on every ordinary piece of a colour, and the sweep's requests.
  void showColour(GameManager& g, int colour, int fromX, int fromY);  // the lightning, with rays from (fromX, fromY)
  void sweepColour(GameManager& g, int colour);
};

}  // namespace gf
