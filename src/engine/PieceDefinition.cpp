/*
 * Supplies the defaults of a piece kind: hooks that do nothing, a spawn answer that declines, a
 * checked skin lookup and the line search. The search starts from one cell, collects equal colours
 * outward along its row and column, and leaves the verdict to the GameManager's validateMatch.
 */
#include "engine/PieceDefinition.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "platform/Log.h"

namespace gf {

GameManager* PieceDefinition::gm() const { return PlexUtils::gm(); }

void PieceDefinition::onGameStart(Board&) {}
void PieceDefinition::onPieceCreated(GamePiece&) {}
void PieceDefinition::onPieceDestroyed(GamePiece&) {}
void PieceDefinition::onPlayerMove(Board&) {}
void PieceDefinition::onBoardStabilize(Board&) {}
void PieceDefinition::splashDamage(Board&) {}

const Template* PieceDefinition::getSkin(int num) {
  if (num < 0 || num >= int(skin.size())) {
    Log::error("piece kind \"" + kindName + "\" has no skin for colour " + std::to_string(num) +
               "; the piece stays without a visual");
    return nullptr;
  }
  return &skin[std::size_t(num)];
}

PieceDefinition* PieceDefinition::chanceToSpawnThis(int, int) { return nullptr; }
int PieceDefinition::skinToUseDuringSpawn(int, int) { return 0; }
void PieceDefinition::extraPiecePositioning(SceneObject&) {}
ComboRole PieceDefinition::comboRole() const { return ComboRole::None; }

void PieceDefinition::checkPattern(int xPos, int yPos, int checkNum) {
  GameManager* g = gm();
  if (!g) return;
  Board* c = g->cell(xPos, yPos);
  // isFilled() comes first because the tests below read the piece and its kind.
  if (!c || !c->isFilled()) return;
  if (checkNum < 0 || checkNum >= int(g->pieceTypes.size()) || !g->pieceTypes[std::size_t(checkNum)]->createdByMatch)
    return;
  if (c->piece->pd->isSpecial || !c->canBeMatched()) return;
  const int colour = c->piece->slotNum;
  // Looks up the cell without a null test, so the loops check the board's edge before calling it.
  auto same = [&](int x, int y) {
    Board* b = g->cell(x, y);
    return b->canBeMatched() && b->piece->slotNum == colour;
  };
  std::vector<Board*> X, Y;
  // Both directions go into one list without the centre: equal colours at x = 1 and x = 3 around
  // xPos = 2 give two entries.
  for (int x = xPos - 1; x >= 0 && same(x, yPos); --x) X.push_back(g->cell(x, yPos));
  for (int x = xPos + 1; x < g->boardWidth && same(x, yPos); ++x) X.push_back(g->cell(x, yPos));
  // A single neighbour makes only a pair, so it must not count toward a pattern in the other
  // direction.
  if (X.size() < 2) X.clear();
  for (int y = yPos - 1; y >= 0 && same(xPos, y); --y) Y.push_back(g->cell(xPos, y));
  for (int y = yPos + 1; y < g->boardHeight && same(xPos, y); ++y) Y.push_back(g->cell(xPos, y));
  if (Y.size() < 2) Y.clear();
  g->validateMatch(checkNum, xPos, yPos, X, Y);
}

}  // namespace gf
