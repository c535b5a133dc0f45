/*
 * Moves a content object from pointer input and brings it to rest after the release. update()
 * follows a press through three states: tracking_ (held), dragging_ (held and past the threshold)
 * and settling_ (let go and still moving). release() chooses for each axis between snapping to a
 * page and gliding on with the measured velocity, and settle() then advances both until no axis
 * moves. Page numbers are not stored: they are worked out from the content's position, the bounds
 * and the page size.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace gf {
namespace {
float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// [SECTION] Set-up

void ScrollView::setContent(SceneObject* o) { content_ = o ? o->id() : 0; }

// The object is looked up by id at each call, so callers must expect null when the engine no
// longer finds it or the view has no engine.
SceneObject* ScrollView::content() const {
  if (!content_) return &object();
  Engine* e = object().engine();
  return e ? e->object(content_) : nullptr;
}

// Sorting the corners keeps min_ <= max_ on both axes, which std::clamp requires. The content is
// not moved here, even if it now lies outside the range.
void ScrollView::setBounds(Vec2 min, Vec2 max) {
  min_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
  max_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
}

void ScrollView::setPages(int count) {
  // Three pages 100 wide let x run from -200 to 0; a count below 1 is treated as one page. An axis
  // without paging keeps the bounds it had.
  const float n = float(std::max(count, 1) - 1);
  Vec2 min = min_, max = max_;
  if (horizontal && pageSize.x > 0) { min.x = -n * pageSize.x; max.x = 0; }
  if (vertical && pageSize.y > 0) { min.y = 0; max.y = n * pageSize.y; }
  setBounds(min, max);
}

// [SECTION] Position and pages

Vec2 ScrollView::contentPosition() const {
  const SceneObject* c = content();
  if (!c) return {};
  const Vec3 p = c->localPosition();
  return {p.x, p.y};
}

// An axis that does not scroll passes through unchanged, whatever its bounds say.
Vec2 ScrollView::clamp(Vec2 p) const {
  return {horizontal ? std::clamp(p.x, min_.x, max_.x) : p.x, vertical ? std::clamp(p.y, min_.y, max_.y) : p.y};
}

void ScrollView::place(Vec2 p) {
  SceneObject* c = content();
  if (!c) return;
  const Vec3 old = c->localPosition();
  c->setLocalPosition({p.x, p.y, old.z});
}

void ScrollView::setContentPosition(Vec2 p) {
  // Dropping tracking_ also ends a drag in progress: the pointer has no effect until a new press.
  tracking_ = dragging_ = settling_ = false;
  place(clamp(p));
}

bool ScrollView::paged(int axis) const {
  return axis == 0 ? horizontal && pageSize.x > 0 : vertical && pageSize.y > 0;
}

// Content moves left (x) or up (y) to show later pages.
float ScrollView::pagePos(int page, int axis) const {
  return axis == 0 ? -float(page) * pageSize.x : float(page) * pageSize.y;
}

int ScrollView::pageAt(Vec2 p, int axis) const {
  if (!paged(axis)) return 0;
  const float size = axis == 0 ? pageSize.x : pageSize.y;
  // Turns the position into a distance that grows with the page number on either axis. With pages
  // 100 wide, x = -160 gives 1.6, which rounds to page 2.
  const float along = axis == 0 ? -p.x : p.y;
  return std::clamp(int(std::lround(along / size)), 0, pageCount() - 1);
}

// Counted from the bounds, so setBounds() changes it too: a range of 200 with pages of 100 gives 1
// + 2 = 3. If both axes have pages, the larger count wins.
int ScrollView::pageCount() const {
  int n = 1;
  if (paged(0)) n = std::max(n, 1 + int(std::lround((max_.x - min_.x) / pageSize.x)));
  if (paged(1)) n = std::max(n, 1 + int(std::lround((max_.y - min_.y) / pageSize.y)));
  return n;
}

int ScrollView::page() const {
  const Vec2 p = contentPosition();
  return paged(0) ? pageAt(p, 0) : pageAt(p, 1);
}

void ScrollView::scrollToPage(int page, bool animate) {
  page = std::clamp(page, 0, pageCount() - 1);
  Vec2 target = contentPosition();
  // With paging on both axes, the same page number is applied to x and y.
  for (int axis = 0; axis < 2; ++axis)
    if (paged(axis)) axisOf(target, axis) = pagePos(page, axis);
  target = clamp(target);
  if (!animate) {
    setContentPosition(target);
    return;
  }
  tracking_ = dragging_ = false;
  settling_ = true;
  // An axis without pages does not snap, so a leftover velocity would make it glide during the
  // page turn.
  velocity_ = {};
  snapTime_ = 0;
  const Vec2 from = contentPosition();
  for (int axis = 0; axis < 2; ++axis) {
    snapping_[axis] = paged(axis);
    snapFrom_[axis] = axisOf(from, axis);
    snapTo_[axis] = axisOf(target, axis);
  }
  // With no duration, settle() takes the motion as complete, so the page is reached and announced
  // before this call returns.
  if (snapDuration <= 0) settle(0);
}

// [SECTION] Pointer

bool ScrollView::ownsObject(const SceneObject* o) const {
  // The content is compared separately because it need not lie below the view's own object. A null
  // object belongs to nobody and gives false.
  const SceneObject* c = content();
  for (; o; o = o->parent())
    if (o == &object() || o == c) return true;
  return false;
}

bool ScrollView::pressLandsHere() const {
  Engine& e = engine();
  return ownsObject(e.pressedObject());
}

// A local position is measured in the parent's space, so the pointer is converted to that space
// and differences can be added straight to the content's position.
Vec2 ScrollView::pointerInContentParent(Vec2 screen) const {
  const Engine& e = engine();
  const Vec3 world = e.camera.screenToWorld(screen);
  const SceneObject* c = content();
  const Vec3 local = c && c->parent() ? c->parent()->toLocal(world) : world;
  return {local.x, local.y};
}

void ScrollView::update(double) {
  Engine& e = engine();
  const double dt = e.scheduler.unscaledDeltaTime();
  const Input& in = e.input;

  if (in.pointerPressedThisFrame() && in.pointerHeld() && interactable && pressLandsHere()) {
    tracking_ = true;  // a new press stops any glide or snap, without a notice
    dragging_ = settling_ = false;
    pressPointer_ = in.pressPosition();
    startPos_ = lastPos_ = contentPosition();
    velocity_ = {};
  }

  if (tracking_) {
    // Switching interactable off in mid-drag counts as letting go, so the content still settles
    // instead of stopping between pages.
    if (!in.pointerHeld() || !interactable) {
      release();
    } else {
      const Vec2 now = in.pointer();
      if (!dragging_) {
        // Movement along an axis that does not scroll counts as 0, so a vertical swipe over a
        // horizontal view never becomes a drag.
        const float dx = horizontal ? std::fabs(now.x - pressPointer_.x) : 0.f;
        const float dy = vertical ? std::fabs(now.y - pressPointer_.y) : 0.f;
        if (std::max(dx, dy) >= dragThreshold) {
          dragging_ = true;
          if (ownsObject(e.pressedObject())) e.cancelClick();  // a drag is not a click
        }
      }
      if (dragging_) {
        // The offset is taken from the press point, not from the previous frame, so clamping loses
        // nothing: after the pointer overshoots a bound, the content waits until it has come back.
        const Vec2 a = pointerInContentParent(pressPointer_), b = pointerInContentParent(now);
        Vec2 p = startPos_;
        if (horizontal) p.x += b.x - a.x;
        if (vertical) p.y += b.y - a.y;
        p = clamp(p);
        place(p);
        if (dt > 0) {
          // Smooths the speed over several frames: at 0.02 s the newest sample weighs 0.2. The cap
          // at 1 keeps a long frame from overshooting the sample.
          const float k = float(std::min(1.0, dt * 10));
          velocity_.x += ((p.x - lastPos_.x) / float(dt) - velocity_.x) * k;
          velocity_.y += ((p.y - lastPos_.y) / float(dt) - velocity_.y) * k;
        }
        lastPos_ = p;
      }
    }
    return;
  }
  if (settling_) settle(dt);
}

// [SECTION] Release and settling

void ScrollView::release() {
  tracking_ = false;
  if (!dragging_) return;  // a tap: nothing moved
  dragging_ = false;
  settling_ = true;
  snapTime_ = 0;
  const Vec2 p = contentPosition();
  for (int axis = 0; axis < 2; ++axis) {
    snapping_[axis] = paged(axis);
    if (!snapping_[axis]) continue;
    const float v = axisOf(velocity_, axis);
    int target = pageAt(p, axis);
    const int start = pageAt(startPos_, axis);
    // A flick counts only if the nearest page is still the one the drag began on; a longer drag
    // has already turned it. With pages 100 wide, letting go at x = -20 with velocity -500 goes
    // from page 0 to page 1.
    if (std::fabs(v) >= flickSpeed && target == start) {
      // Later pages lie towards -x and +y.
      const bool forward = axis == 0 ? v < 0 : v > 0;
      target = std::clamp(start + (forward ? 1 : -1), 0, pageCount() - 1);
    }
    snapFrom_[axis] = axisOf(p, axis);
    snapTo_[axis] = std::clamp(pagePos(target, axis), axis == 0 ? min_.x : min_.y, axis == 0 ? max_.x : max_.y);
    // Only snapping axes lose their velocity; an axis without pages keeps it for the glide.
    axisOf(velocity_, axis) = 0;
  }
  // Without a snap animation the page is reached in the release's own frame (and announced),
  // not in a later one that a front end resting between inputs may not draw.
  if (snapDuration <= 0) settle(0);
}

void ScrollView::settle(double dt) {
  Vec2 p = contentPosition();
  bool still = true;
  snapTime_ += dt;
  // Progress is capped at 1, so a late frame ends on the page and not beyond it.
  const float t = snapDuration > 0 ? float(std::min(1.0, snapTime_ / snapDuration)) : 1.f;
  for (int axis = 0; axis < 2; ++axis) {
    const bool active = axis == 0 ? horizontal : vertical;
    if (!active) continue;
    if (snapping_[axis]) {
      axisOf(p, axis) = snapFrom_[axis] + (snapTo_[axis] - snapFrom_[axis]) * applyEase(Ease::OutCubic, t);
      if (t < 1) still = false;
      continue;
    }
    float& v = axisOf(velocity_, axis);
    if (std::fabs(v) < stopSpeed) {
      v = 0;
      continue;
    }
    float& x = axisOf(p, axis);
    x += v * float(dt);
    // The power makes the slowing independent of frame length: by default 400 falls to 54 after
    // one second, whether in one step or many.
    v *= float(std::pow(double(decelerationRate), dt));
    const float lo = axis == 0 ? min_.x : min_.y, hi = axis == 0 ? max_.x : max_.y;
    if (x <= lo || x >= hi) {
      x = std::clamp(x, lo, hi);
      v = 0;
    }
    if (v != 0) still = false;
  }
  place(p);
  if (still) {
    // The state is cleared before the notice, so a listener may call scrollToPage() without its
    // new motion being wiped out afterwards.
    settling_ = false;
    snapping_[0] = snapping_[1] = false;
    onStoppedMoving.invoke();
  }
}

}  // namespace gf
