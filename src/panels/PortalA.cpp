#include "panels/PortalA.h"

#include <algorithm>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "engine/PlexUtils.h"
#include "engine/BoardPanel.h"
#include "panels/PortalB.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Trace.h"

namespace gf {

PortalA::PortalA() { defaultStrength = 1; }

void PortalA::awake() {
  gm = nullptr;
  if (SceneObject* o = engine().find(PlexUtils::gmPanelName)) gm = o->get<GameManager>();
  boardA.clear();
  boardB.clear();
}

// The panel manager may join the scene before the GameManager's object does; the cells always
// know their manager.
GameManager* PortalA::manager(const Board& b) const { return b.gm ? b.gm : gm; }

std::array<int, 2> PortalA::getExitPath(const Board& board) const {
  const int x = board.x(), y = board.y();
  const GameManager* g = manager(board);
  switch (g ? g->currentGravity : Gravity::DOWN) {
    case Gravity::UP: return {x, y + 1};
    case Gravity::DOWN: return {x, y - 1};
    case Gravity::LEFT: return {x - 1, y};
    case Gravity::RIGHT: return {x + 1, y};
  }
  return {x, y - 1};
}

void PortalA::onGameStart(Board& board) {
  if (!gm) gm = board.gm;
  GameManager* g = manager(board);
  if (!g || !board.panel) return;
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) {
      Board* c = g->cell(x, y);
      if (c->panel && dynamic_cast<PortalB*>(c->panel->pnd) && c->panel->durability == board.panel->durability) {
        boardA.push_back(&board);
        boardB.push_back(c);
      }
    }
}

bool PortalA::gotHit(BoardPanel&) { return false; }
bool PortalA::splashDamage(BoardPanel&) { return false; }

bool PortalA::allowsGravity(BoardPanel& bp) {
  Board* A = bp.master;
  const auto at = std::find(boardA.begin(), boardA.end(), A);
  if (at == boardA.end()) return false;
  if (std::find(asking_.begin(), asking_.end(), A) != asking_.end()) return false;
  asking_.push_back(A);
  struct Done {
    std::vector<const Board*>& v;
    ~Done() { v.pop_back(); }
  } done{asking_};
  Board* B = boardB[std::size_t(at - boardA.begin())];
  GameManager* g = manager(*A);
  const auto E = getExitPath(*B);
  if (!g || !g->onBoard(E[0], E[1])) return false;
  if (endsInARing(*A)) return false;
  if (A->isFilled() && !B->isFilled() && !A->isFalling) {
    // An emptied piece object left on the exit goes, as when gravity fills a cell.
    if (B->piece) B->piece->removePiece();
    B->piece = A->piece;
    A->piece = nullptr;
    GamePiece& p = *B->piece;
    p.master = B;
    p.position = B->position;
    if (SceneObject* v = p.thisPiece) {
      v->engine()->tweens.cancelAll(v);
      const Vec3 now = v->position();
      v->setPosition({B->position.x, B->position.y, now.z});
      p.extraEffectID = 0;
      if (auto* t = v->get<PieceTracker>()) t->boardPosition = B->arrayRef;
    }
    B->isFalling = false;
    if (Trace::enabled())
      Trace::emit("portal", {{"from", {A->x(), A->y()}}, {"to", {B->x(), B->y()}}, {"kind", p.pd->kindName},
                             {"colour", p.slotNum}});
    g->dropPieces(E[0], E[1]);
  }
  return g->countUnfilled(B->x(), B->y(), true) > 0 && !B->isFilled();
}

Board* PortalA::exitOf(const Board& entrance) const {
  const auto at = std::find(boardA.begin(), boardA.end(), &entrance);
  return at == boardA.end() ? nullptr : boardB[std::size_t(at - boardA.begin())];
}

// Follows entrance, its exit, the cell one step on; while that cell is another entrance, on
// through its exit. Coming back to an entrance already passed means the pieces would only go
// round (two pairs whose exits lead into each other's entrances, under the gravity of the
// moment): such a ring leads nowhere. The walk passes each entrance once, so it always ends.
bool PortalA::endsInARing(const Board& entrance) const {
  const GameManager* g = manager(entrance);
  if (!g) return false;
  std::vector<const Board*> passed;
  const Board* at = &entrance;
  const PortalA* kind = this;
  for (;;) {
    if (std::find(passed.begin(), passed.end(), at) != passed.end()) return true;
    passed.push_back(at);
    const Board* exit = kind->exitOf(*at);
    if (!exit) return false;
    const auto step = kind->getExitPath(*exit);
    if (!g->onBoard(step[0], step[1])) return false;
    const Board* next = g->cell(step[0], step[1]);
    // Each layout entry of the kind has its own kind object and its own pairs.
    const PortalA* nextKind = next && next->panel ? dynamic_cast<const PortalA*>(next->panel->pnd) : nullptr;
    if (!nextKind) return false;
    at = next;
    kind = nextKind;
  }
}

void PortalA::playAudioVisuals(BoardPanel&) {}

}  // namespace gf
