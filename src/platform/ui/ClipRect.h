#pragma once
// Limits what its object and everything below it draw to a rectangle: `size` in the object's
// local units, centred on `centre`. Turned objects clip to the rectangle's bounding box on
// screen (exact for quarter turns). Nested clips intersect. Drawing only: hit tests and the
// rules never see it.
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class ClipRect : public Component {
public:
  ClipRect() = default;
  ClipRect(Vec2 sz, Vec2 c = {}) : size(sz), centre(c) {}
  Vec2 size{1, 1};
  Vec2 centre{};
};

}  // namespace gf
