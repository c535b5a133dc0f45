#pragma once
// A scroll view: the pointer drags its content (horizontally, vertically or both) inside
// bounds; on release the content either glides to a stop or, with a page size, settles on
// the nearest page (a quick flick turns one page). onStoppedMoving is announced each time
// the content comes to rest after a drag or an animated scrollToPage.
//
// Presses are seen through Input, not through the pointer notices: a press counts when it
// landed on the scroll view's object, its content or anything under them (a button of a
// grid, say), so the view needs a HitArea where nothing else is. Once the pointer has moved
// dragThreshold pixels the press becomes a drag and the pressed object gets no click (it
// still gets its release).
//
// Pages: page k has the content at local x = -k * pageSize.x (horizontal) or y = +k *
// pageSize.y (vertical), so page 0 is at 0. Without a content object the scroll view moves
// its own object. Motion runs on unscaled time, so a paused game still scrolls.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec3.h"
#include "platform/ui/Notice.h"

namespace gf {

class SceneObject;

class ScrollView : public Component {
public:
  Notice<> onStoppedMoving;
  bool horizontal = true;
  bool vertical = false;
  bool interactable = true;
  Vec2 pageSize{0, 0};          // 0 on an axis: no paging along it
  float dragThreshold = 10;     // screen pixels before a press becomes a drag
  float snapDuration = 0.25f;   // seconds to settle on a page; 0: at once, in the release's frame
  float flickSpeed = 400;       // local units per second that turns a page however short the drag
  float decelerationRate = 0.135f;  // share of the glide speed left after one second
  float stopSpeed = 10;         // local units per second under which a glide has stopped

  void setContent(SceneObject* o);  // held by id; null: the scroll view's own object
  SceneObject* content() const;
  void setBounds(Vec2 min, Vec2 max);  // range of the content's local position
  Vec2 boundsMin() const { return min_; }
  Vec2 boundsMax() const { return max_; }
  void setPages(int count);  // bounds for `count` pages along each scrolling axis with a page size

  Vec2 contentPosition() const;
  void setContentPosition(Vec2 p);  // clamped to the bounds; stops any motion; no notice
  int pageCount() const;
  int page() const;  // the page nearest to the content's position (0 without paging)
  void scrollToPage(int page, bool animate = true);

  bool dragging() const { return dragging_; }
  bool moving() const { return dragging_ || tracking_ || settling_; }

  void update(double dt) override;

private:
  bool pressLandsHere() const;
  bool ownsObject(const SceneObject* o) const;
  Vec2 pointerInContentParent(Vec2 screen) const;
  Vec2 clamp(Vec2 p) const;
  bool paged(int axis) const;
  int pageAt(Vec2 p, int axis) const;
  float pagePos(int page, int axis) const;
  void place(Vec2 p);
  void release();
  void settle(double dt);

  std::uint64_t content_ = 0;
  Vec2 min_{0, 0}, max_{0, 0};
  bool tracking_ = false, dragging_ = false, settling_ = false;
  Vec2 pressPointer_{}, startPos_{}, lastPos_{}, velocity_{};
  // Settling, per axis: snapping to a page (from -> to over snapDuration) or gliding.
  bool snapping_[2] = {false, false};
  float snapFrom_[2] = {0, 0}, snapTo_[2] = {0, 0};
  double snapTime_ = 0;
};

}  // namespace gf
