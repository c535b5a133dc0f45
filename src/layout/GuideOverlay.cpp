#include "layout/GuideOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/GameManager.h"
#include "layout/VisualizedGrid.h"
#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace gf {

namespace {
// In front of every piece and panel visual of the board.
constexpr float kGuideDepth = -1000;
}  // namespace

void GuideOverlay::awake() { grid_ = object().get<VisualizedGrid>(); }

void GuideOverlay::update(double) {
  if (!engine().input.keyDown(Key::Debug)) return;
  if (shown())
    hide();
  else
    show();
}

void GuideOverlay::show() {
  hide();
  if (!grid_ || !grid_->gm) return;
  const auto guides = grid_->guides();
  const float width = std::max(1e-3f, lineWidth * grid_->gm->size);
  auto stroke = [&](Vec3 from, Vec3 to, Color colour) {
    // Every guide runs along x or y: a sprite as long as the line and `width` across.
    const float dx = std::fabs(to.x - from.x), dy = std::fabs(to.y - from.y);
    auto o = std::make_unique<SceneObject>("guide");
    auto& sprite = o->add<Sprite>("ui/white", Vec2{std::max(dx, width), std::max(dy, width)});
    sprite.color = colour;
    sprite.sortOrder = colour.r > 0.5f ? 2 : 1;  // the red corner strokes stay visible over the grid's edges
    SceneObject& placed = object().addChild(std::move(o));
    placed.setPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, kGuideDepth});
    lines_.push_back(placed.id());
  };
  for (const auto& l : guides.lines) stroke(l.from, l.to, l.color);
  for (const auto& b : guides.boxes) {
    const float hx = b.size.x / 2, hy = b.size.y / 2;
    const Vec3 c = b.centre;
    stroke({c.x - hx, c.y - hy, 0}, {c.x + hx, c.y - hy, 0}, b.color);
    stroke({c.x - hx, c.y + hy, 0}, {c.x + hx, c.y + hy, 0}, b.color);
    stroke({c.x - hx, c.y - hy, 0}, {c.x - hx, c.y + hy, 0}, b.color);
    stroke({c.x + hx, c.y - hy, 0}, {c.x + hx, c.y + hy, 0}, b.color);
  }
}

void GuideOverlay::hide() {
  for (ObjectId id : lines_)
    if (SceneObject* o = engine().object(id)) o->destroy();
  lines_.clear();
}

}  // namespace gf
