#pragma once
// The special six. A straight line of six or more makes one (colour index 0). Destroyed, or
// swapped with any piece at all, it clears the entire board in a wave from one cell.
#include <array>

#include "engine/PieceDefinition.h"
#include "platform/Scheduler.h"

namespace gf {

class SpecialSix : public PieceDefinition {
public:
  SpecialSix();

  // linkedCubesX or linkedCubesY holds 5 or more cells.
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  // The board wave from this piece's cell; false (the wave has already claimed the piece).
  bool performPower(const std::array<int, 2>& arrayRef) override;
  // Always true, whatever the partner (also none).
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;

  // Sound and effect, the piece on pos claimed and removed a frame later, then the wave.
  void doPower6Match(const std::array<int, 2>& pos);
  // The swap: the wave from cell 2 once the pieces have exchanged places.
  RoutineId doPower6Merge(int posX1, int posY1, int posX2, int posY2);

private:
  Routine merge6Routine(int x1, int y1, int x2, int y2);
};

}  // namespace gf
