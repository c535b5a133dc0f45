/*
 * Connects treasure pieces to the level's goals, which decide when one may spawn and keep track of
 * those on the board. The power and match operations all refuse, so a treasure neither fires nor
 * combines. Without a manager or goals, spawning offers nothing and the notices to the goals are
 * skipped.
 */
#include "pieces/TreasurePiece.h"

#include "engine/Board.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"

namespace gf {

TreasurePiece::TreasurePiece() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
}

GameGoals* TreasurePiece::goals() const {
  GameManager* g = gm();
  return g ? g->goals : nullptr;
}

bool TreasurePiece::performPower(const std::array<int, 2>&) { return false; }

bool TreasurePiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }

bool TreasurePiece::matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&) { return false; }

PieceDefinition* TreasurePiece::chanceToSpawnThis(int, int) {
  GameGoals* w = goals();
  return w && w->canSpawnTreasure() ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
  GameGoals* w = goals();
  const int n = w ? w->treasureSpawned() : 0;
  // The count wraps round the skins: with 3 skins, counts 0 to 4 give 0, 1, 2, 0, 1. The empty
  // test also prevents a modulo by zero.
  return skin.empty() ? 0 : n % int(skin.size());
}

void TreasurePiece::onPieceCreated(GamePiece& gp) {
  GameGoals* w = goals();
  // Only a piece that its cell currently holds is reported; one without a cell, or already
  // replaced there, is ignored.
  if (!w || !gp.master || gp.master->piece.get() != &gp) return;
  w->treasureCreated(gp);
}

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
  GameManager* g = gm();
  if (g && g->audioScript) g->audioScript->playSound(PlayFx::TREASURECOLLECTED);
  // The effect needs the cell for its position, but the goals are told below even when the piece
  // has none.
  if (g && g->animScript && gp.master) g->animScript->doAnim(animType::TREASURECOLLECTED, gp.master->x(), gp.master->y());
  if (GameGoals* w = goals()) w->treasureDestroyed(gp);
}

}  // namespace gf
