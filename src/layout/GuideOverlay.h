#pragma once
// The editing guides drawn over a running board, for level designers: the debug key shows or
// hides what the GameManager's showCorners, showGrid and showPaddedTile ask for, as computed
// by the VisualizedGrid on the same object. Lines are thin tinted sprites in front of every
// piece and panel. Nothing here changes play.
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gf {

class VisualizedGrid;

class GuideOverlay : public Component {
public:
  float lineWidth = 0.05f;  // in cells
  bool shown() const { return !lines_.empty(); }

  void awake() override;
  void update(double dt) override;  // the debug key toggles
  void show();
  void hide();

private:
  VisualizedGrid* grid_ = nullptr;
  std::vector<ObjectId> lines_;
};

}  // namespace gf
