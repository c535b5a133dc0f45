/*
 * Makes a column clearer from a row line and fires it as a series of delayed destroy requests
 * spreading up and down from its cell. A swap with another line special goes instead to the cross
 * routine shared with HorizontalPiece, so a change there alters both kinds.
 */
#include "pieces/VerticalPiece.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "pieces/HorizontalPiece.h"
#include "pieces/PowerHelpers.h"

namespace gf {

// Special by nature, as the row clearer.
VerticalPiece::VerticalPiece() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
  isSpecial = true;
}

bool VerticalPiece::matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>&) {
  GameManager* g = gm();
  Board* c = g ? g->cell(xPos, yPos) : nullptr;
  // Three linked cells plus the centre make a line of 4. Only the row list counts; the column list
  // is ignored.
  if (!c || linkedCubesX.size() < 3) return false;
  c->convertToSpecial(this);
  c->panelHit();
  g->lockJustCreated(xPos, yPos, 0.3f);
  return true;
}

bool VerticalPiece::performPower(const std::array<int, 2>& arrayRef) {
  doPowerVertical(arrayRef);
  return false;
}

bool VerticalPiece::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                                 PieceDefinition* pdSub) {
  // The partner is tested before execute, so an unsuitable one is refused whether or not the
  // caller wants the power fired.
  if (!HorizontalPiece::isLineKind(pdSub)) return false;
  if (execute) doPowerMergeVH(posX1, posY1, posX2, posY2);
  return true;
}

void VerticalPiece::doPowerVertical(const std::array<int, 2>& pos) {
  GameManager* g = gm();
  if (!g) return;
  powers::trace("doPowerVertical", pos[0], pos[1]);
  powers::sound(*g, PlayFx::ARROWFX);
  powers::anim(*g, animType::ARROWV, pos[0], pos[1]);
  clearColumn(*g, pos[0], pos[1]);
}

void VerticalPiece::clearColumn(GameManager& g, int x, int y) {
  // Distance i sets the delay, and the bounds tests drop whichever side has left the board. With
  // height 9 and y = 2, i = 3 requests only row 5, after 0.3 s. Running i up to the height reaches
  // the far end from any starting row.
  for (int i = 0; i < g.boardHeight; ++i) {
    const float delay = float(i) * 0.1f;
    if (y - i >= 0) g.destroyInTime(x, y - i, delay, 50);
    if (y + i < g.boardHeight) g.destroyInTime(x, y + i, delay, 50);
  }
}

RoutineId VerticalPiece::doPowerMergeVH(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMergeVH", HorizontalPiece::crossRoutine(posX1, posY1, posX2, posY2));
}

ComboRole VerticalPiece::comboRole() const { return ComboRole::Line; }

}  // namespace gf
