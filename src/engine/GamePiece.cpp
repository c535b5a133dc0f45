/*
 * Keeps a piece's kind and colour in step with its visual. resetMe and specialMe change the state
 * and then go through dressMe, which drops the old visual before building the next. destroy and
 * removePiece clear the kind and end in destroyCall, where the visual is given back. A piece
 * without a kind stays undressed.
 */
#include "engine/GamePiece.h"

#include "engine/Board.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "engine/PlexUtils.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Trace.h"

namespace gf {

GamePiece::GamePiece(PieceDefinition* newPd, Board* newMaster, int type, Vec3 newPosition)
    : slotNum(type), master(newMaster), pd(newPd), position(newPosition) {}

void GamePiece::dressMe() {
  destroyCall();
  if (!pd) return;
  GameManager* g = master ? master->gm : PlexUtils::gm();
  if (!g) return;
  const Template* skin = pd->getSkin(slotNum);
  if (!skin || !*skin) return;
  SceneObject* v = nullptr;
  if (PlexUtils::isPooling()) {
    v = &g->engine().pool.spawn(poolName, *skin, g->object());
  } else {
    auto copy = skin->instantiate();
    if (!copy) return;
    v = &g->object().addChild(std::move(copy));
  }
  thisPiece = v;
  pd->onPieceCreated(*this);
  v->setPosition(position);
  // The hit area must exist before the fit below, which also resizes it.
  if (!v->get<HitArea>()) v->add<HitArea>();
  PlexUtils::autoScalePadded(*v);
  pd->extraPiecePositioning(*v);
  auto* tracker = v->get<PieceTracker>();
  if (!tracker) tracker = &v->add<PieceTracker>();
  // Set at each dressing, since a pooled visual can bring a tracker that still holds another cell.
  tracker->gm = g;
  if (master) tracker->boardPosition = master->arrayRef;
}

void GamePiece::destroyCall() {
  if (!thisPiece) return;
  SceneObject* v = thisPiece;
  thisPiece = nullptr;
  if (PlexUtils::isPooling()) {
    if (auto* t = v->get<PieceTracker>()) {
      t->enabled = true;
      t->isBeingDragged = false;
    }
    Engine& game = *v->engine();
    game.tweens.cancelAll(v);
    // The fit measures a visual at its current scale, so a leftover scale would skew the next one.
    v->setLocalScale(Vec3::one());
    game.pool.despawn(*v);
  } else {
    v->destroy();
  }
}

void GamePiece::removePiece() {
  pd = nullptr;
  destroyCall();
}

void GamePiece::destroy() {
  if (pd) {
    GameManager* g = master ? master->gm : PlexUtils::gm();
    if (!pd->isSpecial && g) g->countDestroyed(slotNum);
    pd->onPieceDestroyed(*this);
    // pd is tested again because the hook above gets the piece and can clear its kind.
    if (Trace::enabled() && master && pd)
      Trace::emit("destroy", {{"cell", {master->x(), master->y()}}, {"kind", pd->kindName}, {"colour", slotNum}});
    // Cleared before the effect, so a repeated destroy() neither counts the colour nor plays the
    // effect twice.
    pd = nullptr;
    if (g && g->animScript && master) g->animScript->doAnim(animType::GLOBALDESTROY, master->x(), master->y());
  }
  destroyCall();
}

void GamePiece::resetMe(PieceDefinition* pieceType, int skinNum) {
  if (pd && pd->ignoreReset) return;
  pd = pieceType;
  slotNum = skinNum;
  dressMe();
}

void GamePiece::specialMe(PieceDefinition* specialType) {
  pd = specialType;
  dressMe();
}

}  // namespace gf
