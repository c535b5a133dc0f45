/*
 * Converts pixel insets to world units through pixelFactor and places the object relative to the
 * camera. start hands the engine's camera to the overload that does the work: it takes over the
 * screen size and, from an orthographic camera, orthoSize, then adds the anchor's offset to the
 * camera position. Inputs and results stay in fields, so a later call falls back on earlier
 * values.
 */
#include "layout/AnchorMultiResolution.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace gf {

void AnchorMultiResolution::start() { setAnchor(); }

void AnchorMultiResolution::setAnchor() { setAnchor(&engine().camera); }

void AnchorMultiResolution::setAnchor(Camera* camera) {
  const Camera* screen = camera ? camera : mainCamera;
  if (screen) {
    screenY = float(screen->screenHeight);
    screenX = float(screen->screenWidth);
  }
  if (!camera) {
    Log::info("AnchorMultiResolution: main camera not found");
    Log::info("AnchorMultiResolution: using the configured orthoSize (" + std::to_string(orthoSize) + ")");
  } else if (camera->orthographic) {
    mainCamera = camera;
    orthoSize = camera->orthographicSize;
  } else {
    Log::info("Camera is not set to orthographic!");
  }
  // A screen of no height would make every inset infinite: keep the last factor then.
  if (screenY > 0) pixelFactor = orthoSize / (screenY * 0.5f);
  privInsetX = pixelInsetX * pixelFactor;
  privInsetY = pixelInsetY * pixelFactor;
  // W and H are half the view in world units. With orthoSize 5 and a screen 1000 pixels high,
  // pixelFactor is 0.01 and H is 5; an inset of 20 becomes 0.2, so a top anchor gives b = 4.8.
  const float W = screenX * 0.5f * pixelFactor, H = screenY * 0.5f * pixelFactor;
  float a = privInsetX, b = privInsetY;
  switch (anchor) {
    case ScreenAnchor::TopLeft: a = privInsetX - W, b = H - privInsetY; break;
    case ScreenAnchor::TopCenter: a = privInsetX, b = H - privInsetY; break;
    case ScreenAnchor::TopRight: a = W - privInsetX, b = H - privInsetY; break;
    case ScreenAnchor::CenterLeft: a = privInsetX - W, b = privInsetY; break;
    case ScreenAnchor::Center: a = privInsetX, b = privInsetY; break;
    case ScreenAnchor::CenterRight: a = W - privInsetX, b = privInsetY; break;
    case ScreenAnchor::BottomLeft: a = privInsetX - W, b = privInsetY - H; break;
    case ScreenAnchor::BottomCenter: a = privInsetX, b = privInsetY - H; break;
    case ScreenAnchor::BottomRight: a = W - privInsetX, b = privInsetY - H; break;
  }
  const Vec3 cam = mainCamera ? mainCamera->position : Vec3{};
  object().setPosition({cam.x + a + xTransform, cam.y + b + yTransform, 0});
}

}  // namespace gf
