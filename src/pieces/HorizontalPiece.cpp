/*
 * Turns a long column match into a row clearer and runs its row clear, alone or as half of a
 * cross. performPower asks for the row at once; powerMatched accepts only another line special and
 * starts crossRoutine. That routine merges the pair, waits out the swap, removes both pieces and
 * clears a row and a column through cell 2. clearRow, isLineKind and crossRoutine are static, so
 * other kinds can use them without an object of this one.
 */
#include "pieces/HorizontalPiece.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "pieces/PowerHelpers.h"
#include "pieces/VerticalPiece.h"
#include "platform/Log.h"

namespace gf {

using namespace powers;

// A line special is special by nature: it never joins a line of colour. The level may still
// say otherwise.
HorizontalPiece::HorizontalPiece() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
  isSpecial = true;
}

bool HorizontalPiece::isLineKind(const PieceDefinition* pd) {
  return pd && pd->comboRole() == ComboRole::Line;
}

bool HorizontalPiece::matchConditions(int xPos, int yPos, std::vector<Board*>&, std::vector<Board*>& linkedCubesY) {
  GameManager* g = gm();
  Board* c = g ? g->cell(xPos, yPos) : nullptr;
  // The centre is not in the list, so three linked cells mean a line of four; the row list plays
  // no part.
  if (!c || linkedCubesY.size() < 3) return false;
  c->convertToSpecial(this);
  c->panelHit();
  Log::info("HOAN DOI NGAG");
  g->lockJustCreated(xPos, yPos, 0.3f);
  return true;
}

bool HorizontalPiece::performPower(const std::array<int, 2>& arrayRef) {
  doPowerHorizontal(arrayRef);
  return false;
}

bool HorizontalPiece::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                                   PieceDefinition* pdSub) {
  if (!isLineKind(pdSub)) return false;
  if (execute) doPowerMergeVH(posX1, posY1, posX2, posY2);
  return true;
}

void HorizontalPiece::doPowerHorizontal(const std::array<int, 2>& pos) {
  GameManager* g = gm();
  if (!g) return;
  trace("doPowerHorizontal", pos[0], pos[1]);
  sound(*g, PlayFx::ARROWFX);
  anim(*g, animType::ARROWH, pos[0], pos[1]);
  clearRow(*g, pos[0], pos[1]);
}

void HorizontalPiece::clearRow(GameManager& g, int x, int y) {
  for (int i = 0; i < g.boardWidth; ++i) {
    // With x = 2 on a board 8 wide, columns 0 and 4 go after 0.2 s; from there only the right side
    // is left, ending with column 7 at 0.5 s.
    const float delay = float(i) * 0.1f;
    if (x - i >= 0) g.destroyInTime(x - i, y, delay, 50);
    if (x + i < g.boardWidth) g.destroyInTime(x + i, y, delay, 50);
  }
}

RoutineId HorizontalPiece::doPowerMergeVH(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("doPowerMergeVH", crossRoutine(posX1, posY1, posX2, posY2));
}

Routine HorizontalPiece::crossRoutine(int x1, int y1, int x2, int y2) {
  GameManager* g = PlexUtils::gm();
  if (!g || !g->cell(x1, y1) || !g->cell(x2, y2)) co_return;
  traceMerge("doPowerMergeVH", x1, y1, x2, y2);
  sound(*g, PlayFx::ARROWFX);
  g->mergePieces(x1, y1, x2, y2, false);
  co_await wait(g->gemSwitchSpeed);
  // The manager may have gone during the wait, so it is looked up again rather than reused.
  g = PlexUtils::gm();
  if (!g) co_return;
  anim(*g, animType::ARROWVH, x2, y2);
  // Both specials leave without their own clears: the cross replaces them.
  g->cell(x1, y1)->destroyMarked();
  g->cell(x2, y2)->destroyMarked();
  clearRow(*g, x2, y2);
  VerticalPiece::clearColumn(*g, x2, y2);
}

ComboRole HorizontalPiece::comboRole() const { return ComboRole::Line; }

}  // namespace gf
