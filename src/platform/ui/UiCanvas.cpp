#include "platform/ui/UiCanvas.h"

#include "platform/Engine.h"

namespace gf {

void UiCanvas::fit() {
  const Camera& cam = engine().camera;
  // The screen is letterboxed to 9:16, so the visible height is always the design height.
  const float s = cam.orthographicSize * 2 / kHeight;
  object().setLocalPosition({cam.position.x, cam.position.y, depth});
  object().setLocalScale({s, s, 1});
}

}  // namespace gf
