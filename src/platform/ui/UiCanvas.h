#pragma once
// Keeps its object over the camera's view so that its children are laid out in design units:
// a 1080 x 1920 portrait screen with the origin at its centre and y up. Windows hang under a
// canvas; its depth puts them in front of the board (z grows away from the viewer).
#include "platform/Component.h"

namespace gf {

class UiCanvas : public Component {
public:
  static constexpr float kWidth = 1080, kHeight = 1920;
  float depth = -20;  // world z of the canvas

  void fit();  // places and scales the object for the current camera
  void awake() override { fit(); }
  void update(double) override { fit(); }
};

}  // namespace gf
