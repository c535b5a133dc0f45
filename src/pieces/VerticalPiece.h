#pragma once
// The column clearer. A row line of four or more makes one; destroyed by anything, it clears
// its whole column outward from its cell. Swapped with the other line kind (or its own), the
// two fire one cross, as HorizontalPiece does.
#include "engine/PieceDefinition.h"
#include "platform/Scheduler.h"

namespace gf {

class GameManager;

class VerticalPiece : public PieceDefinition {
public:
  VerticalPiece();

  // A row line of four or more through the centre (linkedCubesX holds 3 or more).
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  // Clears the column; false, so the destroy operation removes this piece at once.
  bool performPower(const std::array<int, 2>& arrayRef) override;
  // Combines with either line special (the cross, doPowerMergeVH).
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;

  // Sound and effect, then the column clear.
  void doPowerVertical(const std::array<int, 2>& pos);
  // The swap of two line specials: one cross centred on cell 2 (the drag's target).
  RoutineId doPowerMergeVH(int posX1, int posY1, int posX2, int posY2);

  // The requests of a column clear through (x, y): 0.1 s per cell of distance, 50 points.
  static void clearColumn(GameManager& g, int x, int y);
  ComboRole comboRole() const override;  // a line special
};

}  // namespace gf
