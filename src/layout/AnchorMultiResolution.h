#pragma once
// Places its scene object once, at scene start, at an anchor of the screen (a corner, an edge
// centre or the centre) moved inwards by an inset in pixels, whatever the screen's size.
#include "platform/Component.h"

namespace gf {

class Camera;

class AnchorMultiResolution : public Component {
public:
  enum class ScreenAnchor : int {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    CenterLeft = 3, Center = 4, CenterRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
  };

  float screenY = 0;          // screen height in pixels, read at placement
  float screenX = 0;          // screen width in pixels, read at placement
  float orthoSize = 1;        // half the view's height in world units (the camera's when orthographic)
  Camera* mainCamera = nullptr;  // set at placement when the main camera is orthographic
  bool viewOnUpdate = true;   // not read by the placement
  float pixelInsetX = 0;
  float pixelInsetY = 0;
  float privInsetX = 0;       // computed: the insets in world units
  float privInsetY = 0;
  float pixelFactor = 1;      // computed: world units per pixel
  ScreenAnchor anchor = ScreenAnchor::Center;
  float xTransform = 0;       // extra offset in world units
  float yTransform = 0;

  void start() override;  // setAnchor()
  // Places the object once, from the engine's screen size and main camera.
  void setAnchor();
  // The same with a given camera; none: the configured orthoSize and mainCamera are used
  // (the object is placed relative to the origin if neither is there).
  void setAnchor(Camera* camera);
};

}  // namespace gf
