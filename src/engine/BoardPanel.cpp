/*
 * Turns the kind and strength of a cell's panel into scene objects, and turns hits into a new look
 * or a new kind. A hit or splash is offered to the kind first; if it accepts, the visuals are
 * rebuilt or, below strength 0, the level's first kind takes over. A change of kind runs the old
 * kind's destroy hook, clears a piece that may not stay, rebuilds the visuals, and only then runs
 * the new kind's create hook and tells the GameManager.
 */
#include "engine/BoardPanel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "engine/BasicPanel.h"
#include "engine/PanelDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace gf {

// Stores the values only; no visual exists until initPanels or createPanels runs.
BoardPanel::BoardPanel(PanelDefinition* newDefinition, int strength, Board* myMaster)
    : durability(strength), master(myMaster), pnd(newDefinition) {}

// The visuals are children of the GameManager's object and go with it; nothing to do here.
BoardPanel::~BoardPanel() = default;

void BoardPanel::setStrength(int strength) {
  durability = strength;
  createPanels();
}

void BoardPanel::setType(PanelDefinition* newDefinition, int strength) {
  // The old kind's hook runs while pnd and durability still hold the old values.
  if (pnd) pnd->onPanelDestroy(*this);
  pnd = newDefinition;
  durability = strength;
  initPanels();
}

void BoardPanel::initPanels() {
  if (pnd && !pnd->hasStartingPiece && master->isFilled()) master->piece->removePiece();
  createPanels();
  onPanelCreate();
  if (master->gm) master->gm->notifyBoardHasChanged();
}

void BoardPanel::createPanels() {
  destroyPanels();
  createFrontPanel();
  createBackPanel();
}

// Nulls the caller's pointer, so a second release does nothing. The pooling test mirrors the one
// in makeVisual: what was spawned from the pool goes back to it.
void BoardPanel::releaseVisual(SceneObject*& v) {
  if (!v) return;
  if (PlexUtils::isPooling())
    v->engine()->pool.despawn(*v);
  else
    v->destroy();
  v = nullptr;
}

void BoardPanel::destroyPanels() {
  releaseVisual(backPanel);
  releaseVisual(frontPanel);
  releaseVisual(defaultPanel);
}

SceneObject* BoardPanel::makeVisual(const Template& t) {
  // Without a manager there is no visual, and callers test for null before placeVisual, which uses
  // the manager unchecked.
  GameManager* g = master->gm;
  if (!g) return nullptr;
  if (PlexUtils::isPooling()) return &g->engine().pool.spawn(panelPoolName, t, g->object());
  auto copy = t.instantiate();
  if (!copy) return nullptr;
  return &g->object().addChild(std::move(copy));
}

void BoardPanel::placeVisual(SceneObject& v, float depthFactor) {
  GameManager* g = master->gm;
  v.setLocalPosition(master->localPos);
  // Scaling comes first because the depth step uses the final z scale. With size 1 and z scale 1
  // the front panel shifts by -2, the back by 2 and the default by 4.
  PlexUtils::autoScale(v);
  Vec3 p = v.localPosition();
  p.z += depthFactor * g->size * v.localScale().z;
  v.setLocalPosition(p);
}

void BoardPanel::createFrontPanel() {
  if (!pnd || !pnd->isInFront || pnd->hasNoSkin) return;
  if (pnd->skin.empty()) {
    Log::info("No panel skin available. Have you forgotten to skin the panel script?");
  } else {
    // The strength picks the skin, held to the last one: with three skins, strength 1 gives index
    // 1 and strength 5 gives index 2.
    const std::size_t i = std::min(pnd->skin.size() - 1, std::size_t(std::abs(durability)));
    frontPanel = makeVisual(pnd->skin[i]);
  }
  if (frontPanel) placeVisual(*frontPanel, -2.f);
}

void BoardPanel::createBackPanel() {
  if (!pnd) return;
  // Made before the early return, so a kind drawn in front still gets its default back panel.
  if (pnd->hasDefaultPanel) createDefaultPanel();
  if (pnd->isInFront || pnd->hasNoSkin) return;
  if (pnd->skin.empty()) {
    Log::info("No panel skin available. Have you forgotten to skin the panel script?");
  } else {
    const std::size_t i = std::min(pnd->skin.size() - 1, std::size_t(std::abs(durability)));
    backPanel = makeVisual(pnd->skin[i]);
  }
  if (backPanel) placeVisual(*backPanel, 2.f);
}

void BoardPanel::createDefaultPanel() {
  GameManager* g = master->gm;
  if (!g || !g->defaultBackPanel) {
    Log::info("no default back-panel template was provided to the GameManager");
    return;
  }
  defaultPanel = makeVisual(g->defaultBackPanel);
  if (defaultPanel) placeVisual(*defaultPanel, 4.f);
}

bool BoardPanel::gotHit() {
  if (!pnd || !pnd->gotHit(*this)) return false;
  tookDamage("hit");
  return true;
}

bool BoardPanel::splashDamage() {
  if (!pnd || !pnd->splashDamage(*this)) return false;
  tookDamage("splash");
  return true;
}

// After an accepted hit or splash: a worn-out panel becomes the level's first kind at strength
// 0 (the basic kind itself never is replaced), otherwise the skin for the new strength shows.
void BoardPanel::tookDamage(const char* cause) {
  GameManager* g = master->gm;
  const bool tracing = Trace::enabled();
  if (tracing)
    Trace::emit("panel", {{"cell", {master->x(), master->y()}}, {"kind", pnd->kindName}, {"durability", durability},
                          {"change", cause}});
  if (durability < 0 && !dynamic_cast<BasicPanel*>(pnd) && g && !g->panelTypes.empty()) {
    // setType already rebuilds the visuals, hence the return before createPanels.
    setType(g->panelTypes[0], 0);
    if (tracing)
      Trace::emit("panel", {{"cell", {master->x(), master->y()}}, {"kind", pnd->kindName}, {"durability", durability},
                            {"change", "basic"}});
    return;
  }
  createPanels();
}

void BoardPanel::onPanelDestroy() {
  if (pnd) pnd->onPanelDestroy(*this);
}
void BoardPanel::onPanelCreate() {
  if (pnd) pnd->onPanelCreate(*this);
}

// A panel without a kind answers false to each of these questions.
bool BoardPanel::allowsGravity() { return pnd && pnd->allowsGravity(*this); }
bool BoardPanel::isMatchable() { return pnd && pnd->isMatchable(*this); }
bool BoardPanel::isSwitchable() { return pnd && pnd->isSwitchable(*this); }
bool BoardPanel::isDestructible() { return pnd && pnd->isDestructible(*this); }
bool BoardPanel::isStealable() { return pnd && pnd->isStealable(*this); }
bool BoardPanel::isFillable() { return pnd && pnd->isFillable(*this); }
bool BoardPanel::isSolid() { return pnd && pnd->isSolid(*this); }

}  // namespace gf
