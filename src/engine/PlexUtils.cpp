/*
 * Measures a visual and scales it evenly to fit a board cell. autoScale and autoScalePadded pick
 * the room from the GameManager, and fit does the rest through findObjectBounds.
 */
#include "engine/PlexUtils.h"

#include <algorithm>
#include <limits>

#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace gf {

bool PlexUtils::isPooling() {
  const GameManager* g = gm();
  return g && g->usingPoolManager;
}

namespace {
// A label has no font metrics in the core; a glyph is taken as 0.6 of the line height wide.
constexpr float kGlyphWidth = 0.6f;

bool boundsOf(SceneObject& o, Bounds& out) {
  const Vec3 s = o.lossyScale();
  if (auto* sp = o.get<Sprite>()) {
    out.center = o.position();
    out.size = {sp->size.x * s.x, sp->size.y * s.y, 0};
    return true;
  }
  // For example, 5 characters at font size 10 and scale 1 measure 30 by 10.
  if (auto* lb = o.get<Label>()) {
    out.center = o.position();
    out.size = {float(lb->text.size()) * lb->fontSize * kGlyphWidth * s.x, lb->fontSize * s.y, 0};
    return true;
  }
  // Depth first: the first descendant with a Sprite or Label decides alone, and extents are not
  // merged.
  for (auto& c : o.children())
    if (boundsOf(*c, out)) return true;
  return false;
}

void fit(SceneObject& obj, float room) {
  const Bounds b = PlexUtils::findObjectBounds(obj);
  // The lower limit keeps the division finite when the box is empty.
  const float m = std::clamp(std::max(b.size.x, b.size.y), 1e-7f, std::numeric_limits<float>::max());
  // A 2 by 1 sprite at scale one with room 4 gets k = 2 and is drawn 4 by 2. The measured size
  // includes the present scale, which k replaces, so the result is exact only for a visual that
  // starts at scale one.
  const float k = room / m;
  obj.setLocalScale({k, k, k});
  if (auto* h = obj.get<HitArea>()) {
    const float M = std::max({b.size.x, b.size.y, b.size.z});
    h->width = M;
    h->height = M;
    h->offset = {};
  }
}
}  // namespace

Bounds PlexUtils::findObjectBounds(SceneObject& obj) {
  Bounds b;
  if (boundsOf(obj, b)) return b;
  Log::error("\"" + obj.name() + "\" needs a mesh to scale!!!");
  return {};
}

namespace {
// The manager of the game the object belongs to.
const GameManager* gameOf(const SceneObject& obj) {
  // An attached object asks its own engine; the current instance serves only objects without one.
  return obj.engine() ? obj.engine()->context.find<GameManager>() : PlexUtils::gm();
}
}  // namespace

void PlexUtils::autoScale(SceneObject& obj) {
  const GameManager* g = gameOf(obj);
  fit(obj, g ? g->size : 1.f);
}

void PlexUtils::autoScalePadded(SceneObject& obj) {
  const GameManager* g = gameOf(obj);
  fit(obj, g ? g->size - g->boxPadding : 1.f);
}

}  // namespace gf
