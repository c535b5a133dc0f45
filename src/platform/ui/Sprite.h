#pragma once
// A picture drawn at its object's world transform. `picture` names a picture that the art
// library can draw (e.g. "gem/0"); the front end turns names into textures. `size` is in the
// object's local units, centred on the object.
#include <string>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class Sprite : public Component {
public:
  Sprite() = default;
  Sprite(std::string pic, Vec2 sz) : picture(std::move(pic)), size(sz) {}
  std::string picture;
  Vec2 size{1, 1};
  Color color{};      // tint and opacity
  float fill = 1;     // share drawn from the left, for bars (0..1)
  int sortOrder = 0;  // among equal depths, higher draws later (on top)
  bool visible = true;
};

}  // namespace gf
