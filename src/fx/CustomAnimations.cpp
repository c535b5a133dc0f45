#include "fx/CustomAnimations.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "fx/EffectLifetime.h"
#include "fx/EffectTemplates.h"
#include "platform/Engine.h"

namespace gf {

void CustomAnimations::awake() {
  if (!gm) gm = object().get<GameManager>();
}

void CustomAnimations::useDefaultTemplates() {
  PieceDestroyEffect = fxtemplates::pieceDestroy();
  noMoreMoves = fxtemplates::noMoreMoves();
  horizontalAnim = fxtemplates::beamH();
  verticalAnim = fxtemplates::beamV();
  starAnim = fxtemplates::star();
  rainbowAnim = fxtemplates::lightning();
  bombAnim = fxtemplates::bomb();
  rockAnim = fxtemplates::panelHit("fx/rockhit");
  lockAnim = fxtemplates::panelHit("fx/lockhit");
  iceAnim = fxtemplates::panelHit("fx/icehit");
  shadedAnim = fxtemplates::panelHit("fx/shadehit");
  convertingAnim = fxtemplates::convert();
  treasureCollectedAnim = fxtemplates::treasure();
}

Vec3 CustomAnimations::cellPosition(int x, int y) const {
  GameManager* g = gm ? gm : PlexUtils::gm;
  const Board* c = g ? g->cell(x, y) : nullptr;
  return c ? c->position : Vec3{};
}

SceneObject* CustomAnimations::place(const Template& t, Vec3 world, bool keepOwnPosition) {
  if (!t) return nullptr;
  Engine& e = Engine::current();
  GameManager* g = gm ? gm : PlexUtils::gm;
  // Board effects move with the board; the no-more-moves effect stands where its template
  // puts it, in the scene.
  SceneObject& parent = keepOwnPosition || !g ? e.root() : g->object();
  SceneObject* copy = nullptr;
  if (PlexUtils::isPooling()) {
    copy = &e.pool.spawn(animPoolName, t, parent);
  } else {
    auto o = t.instantiate();
    if (!o) return nullptr;
    copy = &parent.addChild(std::move(o));
  }
  if (!keepOwnPosition) {
    copy->setPosition(world);
    copy->setLocalRotation(-parent.rotation());  // upright on screen, whatever the board's turn
  }
  beginEffect(*copy);
  ++placed;
  return copy;
}

void CustomAnimations::doAnim(animType type, int x, int y) {
  const Vec3 p = cellPosition(x, y);
  GameManager* g = gm ? gm : PlexUtils::gm;
  switch (type) {
    case animType::GLOBALDESTROY: place(PieceDestroyEffect, p); break;
    case animType::NOMOREMOVES: place(noMoreMoves, p, true); break;
    case animType::ARROWH: place(horizontalAnim, p); break;
    case animType::ARROWV: place(verticalAnim, p); break;
    case animType::ARROWVH:
      if (!verticalAnim || !horizontalAnim) return;
      place(verticalAnim, p);
      place(horizontalAnim, p);
      break;
    case animType::ARROWTX: {
      if (!verticalAnim || !horizontalAnim || !g) return;
      place(verticalAnim, p);
      place(horizontalAnim, p);
      if (x + 1 < g->boardWidth) place(verticalAnim, cellPosition(x + 1, y));
      if (x - 1 >= 0) place(verticalAnim, cellPosition(x - 1, y));
      if (y + 1 < g->boardHeight) place(horizontalAnim, cellPosition(x, y + 1));
      if (y - 1 >= 0) place(horizontalAnim, cellPosition(x, y - 1));
      break;
    }
    case animType::STAR: place(starAnim, p); break;
    case animType::RAINBOW: place(rainbowAnim, p); break;
    case animType::BOMB: place(bombAnim, p); break;
    case animType::ROCKHIT: place(rockAnim, p); break;
    case animType::LOCKHIT: place(lockAnim, p); break;
    case animType::ICEHIT: place(iceAnim, p); break;
    case animType::SHADEHIT: place(shadedAnim, p); break;
    case animType::CONVERTSPEC: place(convertingAnim, p); break;
    case animType::TREASURECOLLECTED: place(treasureCollectedAnim, p); break;
  }
}

void CustomAnimations::doAnim(int, int, SceneObject& t) { place(rainbowAnim, t.position()); }

}  // namespace gf
