/*
 * Takes one cell through play: it gets a piece, is matched or hit, loses or converts that piece,
 * and receives a new one that slides into place. The panel is asked first whether filling,
 * matching or ordinary destruction is allowed. A piece whose power returns true is only marked,
 * and destroyMarked finishes it later. isFalling and isActive carry the cell's state between these
 * calls, so each path that ends or replaces a piece has to leave them right.
 */
#include "engine/Board.h"

#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "engine/PlexUtils.h"
#include "engine/GameEvents.h"
#include "engine/BoardPanel.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace gf {

Board::Board(GameManager* gameManager, std::array<int, 2> boardPosition, Vec3 pos)
    : localPos(pos), arrayRef(boardPosition), gm(gameManager) {
  // Set before the early returns below, because pieces are created at this position and slide to
  // it even without a pop-up.
  position = gm->object().toWorld(pos);
  if (!gm->scoreHUD) {
    Log::info("no score pop-up template found; the cell shows no score pop-up");
    return;
  }
  auto copy = gm->scoreHUD.instantiate();
  if (!copy) return;
  SceneObject& hud = gm->object().addChild(std::move(copy));
  hud.setPosition(position);
  scoreHUD = hud.get<ScoreDisplay>();
  if (!scoreHUD) Log::info("the score pop-up script (HUDPopUp) is missing from the score pop-up template");
}

Board::~Board() = default;

bool Board::isFilled() const { return piece && piece->pd; }
bool Board::justCreated() const { return isFilled() && piece->justCreated; }
void Board::setJustCreated(bool v) {
  if (isFilled()) piece->justCreated = v;
}

void Board::createObject(PieceDefinition* pd, int skinNum) {
  if (piece) piece->destroyCall();
  piece = std::make_shared<GamePiece>(pd, this, skinNum, position);
  isFalling = false;
  isActive = true;
}

// Unlike createObject, this obeys the panel and reuses a piece object already there; a new one is
// dressed at once.
void Board::reset(PieceDefinition* pd, int skinNum) {
  if (!panel || !panel->isFillable()) return;
  if (piece) {
    piece->resetMe(pd, skinNum);
  } else {
    piece = std::make_shared<GamePiece>(pd, this, skinNum, position);
    piece->dressMe();
  }
  isFalling = false;
  isActive = true;
}

void Board::init() {
  if (piece) piece->init();
  if (panel) panel->initPanels();
  if (isFilled()) piece->pd->onGameStart(*this);
  if (panel && panel->pnd) panel->pnd->onGameStart(*this);
}

bool Board::canBeMatched() const {
  return panel && panel->isMatchable() && !justCreated() && !isFalling && isFilled() && !piece->markedForDestroy &&
         !piece->pd->isSpecial;
}

void Board::destroyBox() {
  if (justCreated()) return;
  if (!panel || !panel->isDestructible() || !isFilled() || piece->markedForDestroy) return;
  if (piece->pd->isDestructible) {
    // The local pointer keeps the piece alive even if its power replaces the one in this cell.
    // When the power leaves it marked, the piece stays and the panel is not hit until
    // destroyMarked.
    GamePiecePtr p = piece;
    if (p->pd->performPower(arrayRef)) p->markedForDestroy = true;
    if (p->markedForDestroy) return;
    if (p->pd) p->pd->splashDamage(*this);
    p->destroy();
    isFalling = false;
  }
  panelHit();
}

// Skips destroyBox's tests for a new piece, the panel and the kind, and asks the kind for no
// splash damage.
void Board::forceDestroyBox() {
  if (!isFilled() || piece->markedForDestroy) return;
  GamePiecePtr p = piece;
  if (p->pd->performPower(arrayRef)) p->markedForDestroy = true;
  if (!p->markedForDestroy) {
    p->destroy();
    isFalling = false;
    panelHit();
  }
}

void Board::destroyMarked() {
  if (piece) {
    GamePiecePtr p = piece;
    // The mark is lifted before destroy(), and the power is not performed here. The panel is hit
    // even when the cell has no piece.
    p->markedForDestroy = false;
    p->destroy();
  }
  isFalling = false;
  panelHit();
}

namespace {
void traceSpecial(const Board& c) {
  if (Trace::enabled() && c.isFilled())
    Trace::emit("special", {{"cell", {c.x(), c.y()}}, {"kind", c.piece->pd->kindName}, {"colour", c.piece->slotNum}});
}
}  // namespace

void Board::convertToSpecial(PieceDefinition* pd) {
  if (!isFilled()) return;
  GamePiecePtr p = piece;
  p->pd->performPower(arrayRef);
  p->destroy();
  p->specialMe(pd);
  traceSpecial(*this);
}

void Board::convertToSpecial(PieceDefinition* pd, int newSlotNum) {
  if (!isFilled()) return;
  GamePiecePtr p = piece;
  p->pd->performPower(arrayRef);
  p->destroy();
  p->slotNum = newSlotNum;
  p->specialMe(pd);
  traceSpecial(*this);
}

// Performs no power and needs only a piece, with or without a kind; the same object goes through
// destroy() and is then made special.
void Board::convertToSpecialNoDestroy(PieceDefinition* pd, int newSlotNum) {
  if (!piece) return;
  GamePiecePtr p = piece;
  p->destroy();
  p->slotNum = newSlotNum;
  p->specialMe(pd);
  traceSpecial(*this);
}

void Board::setSpecialPiece(PieceDefinition* pd) {
  if (!panel || !panel->pnd || !panel->pnd->hasStartingPiece) return;
  if (!piece) piece = std::make_shared<GamePiece>(nullptr, this, 0, position);
  // A null pd leaves a piece without a kind, so the cell counts as unfilled. Only a special kind
  // chooses the slot number here.
  piece->removePiece();
  if (pd && pd->isSpecial) piece->slotNum = pd->skinToUseDuringSpawn(x(), y());
  piece->pd = pd;
}

void Board::panelHit() {
  if (panel && panel->gotHit()) isActive = true;
}

void Board::SplashDamage() {
  if (panel && panel->splashDamage()) isActive = true;
  if (isFilled()) piece->pd->splashDamage(*this);
}

bool Board::allowGravity() const {
  return panel && panel->isStealable() && isFilled() && !isFalling && piece->pd->allowGravity;
}

bool Board::replacementNeeded() {
  // Moving this call behind the tests below would skip it on a filled or falling cell.
  const bool wants = panel && panel->allowsGravity();
  return wants && !isBeingDelayed && !isFilled() && !isFalling;
}

void Board::spawnNew(PieceDefinition* pd, Vec3 pos, float dropSpeed, int skinNum) {
  isActive = true;
  if (piece) piece->destroyCall();
  // pos is subtracted: a cell at (2, 3) with pos (0, -1) creates the piece at (2, 4), from where
  // it slides down.
  piece = std::make_shared<GamePiece>(pd, this, skinNum, position - pos);
  piece->init();
  applyTweening(dropSpeed);
}

void Board::applyTweening(float dropSpeed) {
  if (!isFilled()) {
    isFalling = false;
    return;
  }
  piece->master = this;
  piece->position = position;
  SceneObject* v = piece->thisPiece;
  if (!v) {
    isFalling = false;
    return;
  }
  if (auto* t = v->get<PieceTracker>()) t->boardPosition = arrayRef;
  auto& tweens = v->engine()->tweens;
  // A path started by applyTweeningAfterEffects would compete with the move below for the same
  // object, so it is cancelled first.
  if (piece->extraEffectID) tweens.cancel(piece->extraEffectID);
  const Vec3 now = v->position();
  tweens.move(*v, {position.x, position.y, now.z}, dropSpeed);
}

void Board::applyTweeningAfterEffects(float effectSpeed, const std::array<Vec3, 4>& path) {
  if (isFilled() && piece->thisPiece) {
    piece->extraEffectID = piece->thisPiece->engine()->tweens.movePathLocal(*piece->thisPiece, path, effectSpeed).id();
  } else {
    isFalling = false;
  }
}

}  // namespace gf
