/*
 * Doubles x and y from the scale found at the call, leaving z alone.
 */
#include "engine/NoMoreMoves.h"

#include "platform/Engine.h"

namespace gf {

void NoMoreMoves::begin() {
  SceneObject& o = object();
  const Vec3 s = o.localScale();
  engine().tweens.scale(o, {2 * s.x, 2 * s.y, s.z}, 0.5).setEase(Ease::OutBounce);
}

}  // namespace gf
