#pragma once
// The bomb. A row line and a column line of three or more through one cell (L, T, cross)
// make one in that cell; destroyed, it blasts the 3 x 3 square around it. Swapped with a line
// special it clears three rows and three columns; swapped with another bomb both blast 5 x 5,
// pulse for three seconds and then go off again where they stand.
#include <array>

#include "engine/PieceDefinition.h"
#include "platform/Scheduler.h"

namespace gf {

class BombPiece : public PieceDefinition {
public:
  BombPiece();

  // Both lists hold 2 or more cells: the centre is the corner or junction of the shape.
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  // The small blast; false, so the destroy operation removes this piece at once.
  bool performPower(const std::array<int, 2>& arrayRef) override;
  // A line special (doPowerMergeTX) or a bomb (doPowerMergeT); nothing else.
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;

  // 3 x 3 (5 x 5) around pos, every cell 0.1 s later, 50 points each, with sound and effect.
  void doPowerTMatch(const std::array<int, 2>& pos);
  void doPowerTMatchBig(const std::array<int, 2>& pos);
  // Bomb and line special: a cross three cells thick through cell 2.
  RoutineId doPowerMergeTX(int posX1, int posY1, int posX2, int posY2);
  // Bomb and bomb: two large blasts, a 3 s pulse, then each bomb's own blast.
  RoutineId doPowerMergeT(int posX1, int posY1, int posX2, int posY2);

  ComboRole comboRole() const override;  // a bomb

private:
  void blast(const std::array<int, 2>& pos, int reach);
  Routine mergeTXRoutine(int x1, int y1, int x2, int y2);
  Routine mergeTRoutine(int x1, int y1, int x2, int y2);
};

}  // namespace gf
