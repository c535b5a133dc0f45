#include "goals/TreasureDirection.h"

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "platform/SceneObject.h"

namespace gf {

void TreasureDirection::start() {
  const GameManager* gm = PlexUtils::gm();
  if (!myArrow || !gm) return;
  // Turns are relative to the arrow's rest rotation in the scene, except LEFT, which sets it.
  switch (gm->currentGravity) {
    case Gravity::UP: myArrow->setLocalRotation(myArrow->localRotation() + 180); break;
    case Gravity::DOWN: break;
    case Gravity::RIGHT: myArrow->setLocalRotation(myArrow->localRotation() + 90); break;
    case Gravity::LEFT: myArrow->setLocalRotation(0); break;
  }
}

}  // namespace gf
