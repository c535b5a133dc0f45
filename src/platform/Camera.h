#pragma once
// The main camera: orthographic, looking down z, centred on `position`. World units per
// screen pixel follow from the half height and the screen height.
#include "platform/Vec3.h"

namespace gf {

class Camera {
public:
  bool orthographic = true;
  float orthographicSize = 10;  // half of the visible world height
  Vec3 position{};
  int screenWidth = 1080, screenHeight = 1920;

  float aspect() const { return screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 1.f; }
  float halfWidth() const { return orthographicSize * aspect(); }
  float pixelsPerUnit() const { return screenHeight / (2 * orthographicSize); }
  Vec2 worldToScreen(Vec3 w) const {
    const float ppu = pixelsPerUnit();
    return {(w.x - position.x) * ppu + screenWidth * 0.5f, screenHeight * 0.5f - (w.y - position.y) * ppu};
  }
  Vec3 screenToWorld(Vec2 s) const {
    const float ppu = pixelsPerUnit();
    return {(s.x - screenWidth * 0.5f) / ppu + position.x, (screenHeight * 0.5f - s.y) / ppu + position.y, 0};
  }
};

}  // namespace gf
