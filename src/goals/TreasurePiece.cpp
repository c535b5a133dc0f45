/*
 * Defines a piece that neither matches nor has a power, and that WinningConditions tracks from
 * creation to removal. chanceToSpawnThis asks whether a treasure may come, skinToUseDuringSpawn
 * counts it and picks its look, onPieceCreated puts it on treasureList, and onPieceDestroyed plays
 * the effects and drops it from the list if it is still there.
 */
#include "goals/TreasurePiece.h"

#include <algorithm>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "fx/CustomAnimations.h"
#include "goals/WinningConditions.h"
#include "platform/Trace.h"

namespace gf {

TreasurePiece::TreasurePiece() {
  createdByMatch = true;
  isDestructible = true;
  allowGravity = true;
}

WinningConditions* TreasurePiece::wc() const { return PlexUtils::wc; }

bool TreasurePiece::performPower(const std::array<int, 2>&) { return false; }

bool TreasurePiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }

bool TreasurePiece::matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&) { return false; }

PieceDefinition* TreasurePiece::chanceToSpawnThis(int, int) {
  WinningConditions* w = wc();
  return w && w->canSpawnTreasure() ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
  WinningConditions* w = wc();
  // The counter rises before it is used, so from 0 and with three skins the treasures get skins 1,
  // 2, 0, 1. It rises even when there are no skins.
  const int n = w ? ++w->treasuresSpawned : 0;
  return skin.empty() ? 0 : n % int(skin.size());
}

void TreasurePiece::onPieceCreated(GamePiece& gp) {
  WinningConditions* w = wc();
  // Only a piece that its own cell holds is listed, since the list takes the cell's pointer.
  if (!w || !gp.master || gp.master->piece.get() != &gp) return;
  // A piece is dressed again when it changes looks; it is still the one treasure.
  for (const GamePiecePtr& p : w->treasureList)
    if (p.get() == &gp) return;
  w->treasureList.push_back(gp.master->piece);
  if (Trace::enabled())
    Trace::emit("treasure", {{"event", "spawn"}, {"cell", {gp.master->x(), gp.master->y()}}, {"onBoard", w->treasureList.size()}});
}

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
  GameManager* g = gm();
  if (g && g->audioScript) g->audioScript->playSound(PlayFx::TREASURECOLLECTED);
  if (g && g->animScript && gp.master) g->animScript->doAnim(animType::TREASURECOLLECTED, gp.master->x(), gp.master->y());
  WinningConditions* w = wc();
  if (!w) return;
  // Collection takes the treasure off the list before it gets here; anything still listed was
  // destroyed on the board.
  const bool listed = std::any_of(w->treasureList.begin(), w->treasureList.end(),
                                  [&](const GamePiecePtr& p) { return p.get() == &gp; });
  if (!listed) return;
  // treasuresCollected stays as it was, so canSpawnTreasure can allow a replacement.
  w->forgetTreasure(gp);
  if (Trace::enabled() && gp.master)
    Trace::emit("treasure", {{"event", "lost"}, {"cell", {gp.master->x(), gp.master->y()}}});
}

}  // namespace gf
