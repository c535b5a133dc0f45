#pragma once
// The row clearer. A column line of four or more makes one (the kind is named after the line
// it clears, not the line that made it); destroyed by anything, it clears its whole row
// outward from its cell. Two line specials swapped together fire one cross instead.
#include "engine/PieceDefinition.h"
#include "platform/Scheduler.h"

namespace gf {

class GameManager;

class HorizontalPiece : public PieceDefinition {
public:
  HorizontalPiece();

  // A column line of four or more through the centre (linkedCubesY holds 3 or more).
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  // Clears the row; false, so the destroy operation removes this piece at once.
  bool performPower(const std::array<int, 2>& arrayRef) override;
  // Combines with either line special (the cross, doPowerMergeVH).
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;

  // Sound and effect, then the row clear.
  void doPowerHorizontal(const std::array<int, 2>& pos);
  // The swap of two line specials: one cross centred on cell 2 (the drag's target).
  RoutineId doPowerMergeVH(int posX1, int posY1, int posX2, int posY2);

  // The requests of a row clear through (x, y): one delayed destruction per cell, 0.1 s per
  // cell of distance, 50 points each; the centre is asked twice.
  static void clearRow(GameManager& g, int x, int y);
  // Whether a kind is a line special to a combination (the two line kinds).
  static bool isLineKind(const PieceDefinition* pd);
  // The cross routine both line kinds start on themselves.
  static Routine crossRoutine(int posX1, int posY1, int posX2, int posY2);
  ComboRole comboRole() const override;  // a line special
};

}  // namespace gf
