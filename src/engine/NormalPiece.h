#pragma once
// The ordinary coloured piece: accepts any line of three or more and destroys its centre.
#include "engine/PieceDefinition.h"

namespace gf {

class NormalPiece : public PieceDefinition {
public:
  bool performPower(const std::array<int, 2>& arrayRef) override;
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  ComboRole comboRole() const override;  // a plain colour
};

}  // namespace gf
