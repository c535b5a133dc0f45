/*
 * Answers for a kind without a power: it never fires or combines, and its only pattern is a
 * straight line.
 */
#include "engine/NormalPiece.h"

#include "engine/Board.h"
#include "engine/GameManager.h"

namespace gf {

bool NormalPiece::performPower(const std::array<int, 2>&) { return false; }

bool NormalPiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }

bool NormalPiece::matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                                  std::vector<Board*>& linkedCubesY) {
  // The lists leave out the centre, so two linked cells make a line of three.
  if (linkedCubesX.size() > 1 || linkedCubesY.size() >= 2) {
    if (Board* c = gm()->cell(xPos, yPos)) c->destroyBox();
    return true;
  }
  return false;
}

ComboRole NormalPiece::comboRole() const { return ComboRole::Colour; }

}  // namespace gf
