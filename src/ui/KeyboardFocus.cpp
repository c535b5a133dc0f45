/*
 * Moves a keyboard focus over the controls that can be pressed at this moment. Nothing is cached:
 * each step walks the scene from its root, keeps what a hit test really reaches, sorts it and
 * finds the current focus in that list. The focus and its ring are held as object ids, not
 * pointers, and looked up when needed. update first drops a stale focus and only then reads the
 * keys, so Enter acts on a control that was checked in the same frame.
 */
#include "ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/LevelWindow.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/ShowDotPage.h"

namespace gf {
namespace {

// Button is asked before Toggle, here and in press, so an object with both is judged and pressed
// as a button.
bool isControl(const SceneObject& o) {
  if (auto* b = o.get<Button>()) return b->enabled && b->interactable;
  if (auto* t = o.get<Toggle>()) return t->enabled && t->interactable;
  return false;
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  // An inactive object ends the walk for its whole subtree, so hidden windows cost nothing
  // further.
  if (!o.activeSelf()) return;
  if (isControl(o) && o.get<HitArea>()) out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

void press(SceneObject& o) {
  if (auto* b = o.get<Button>())
    b->click();
  else if (auto* t = o.get<Toggle>())
    t->click();
}

}  // namespace

// Only one point is tested, the hit area's offset. A control partly covered elsewhere still
// counts, and one whose point lies under a pop-up does not, as the hit test then returns another
// object.
bool KeyboardFocus::pressableNow(SceneObject& o) {
  Engine& e = *o.engine();
  const HitArea* area = o.get<HitArea>();
  if (!area || !area->enabled || !isControl(o) || !o.activeInHierarchy()) return false;
  const Vec2 at = e.camera.worldToScreen(o.toWorld(area->offset));
  const float w = float(e.camera.screenWidth), h = float(e.camera.screenHeight);
  if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) return false;  // off screen (another page)
  return e.hitTest(at) == &o;                                       // not under something else
}

std::vector<SceneObject*> KeyboardFocus::pressable() {
  Engine& e = Engine::current();
  std::vector<SceneObject*> all, out;
  collect(e.root(), all);
  const float h = float(e.camera.screenHeight);
  for (SceneObject* o : all)
    if (pressableNow(*o)) out.push_back(o);
  // Reading order; controls within a few pixels of height share a row.
  const float row = h * 0.015f;
  std::stable_sort(out.begin(), out.end(), [&](SceneObject* a, SceneObject* b) {
    const Vec2 pa = e.camera.worldToScreen(a->position()), pb = e.camera.worldToScreen(b->position());
    if (std::fabs(pa.y - pb.y) > row) return pa.y < pb.y;
    return pa.x < pb.x;
  });
  return out;
}

SceneObject* KeyboardFocus::focused() const { return focus_ ? engine().object(focus_) : nullptr; }

// A control passed in must have a HitArea, as those from pressable do: its size and offset shape
// the ring. Null just clears the focus.
void KeyboardFocus::focusOn(SceneObject* control) {
  Engine& e = engine();
  // The old ring goes first, so there is at most one.
  if (SceneObject* old = ring_ ? e.object(ring_) : nullptr) old->destroy();
  ring_ = 0;
  focus_ = control ? control->id() : 0;
  if (!control) return;
  const HitArea* area = control->get<HitArea>();
  // The ring becomes a child of the control and so moves with it. An area 100 wide gets a ring 122
  // wide.
  auto ring = std::make_unique<SceneObject>("FocusRing");
  ring->setLocalPosition(area->offset + Vec3{0, 0, -2});
  // Built detached: a ring is drawn only, it takes no pointer.
  Sprite& s = ring->add<Sprite>("ui/focus", Vec2{area->width + kRingMargin, area->height + kRingMargin});
  s.sortOrder = 50;
  ring_ = control->addChild(std::move(ring)).id();
}

void KeyboardFocus::next(int step) {
  const std::vector<SceneObject*> list = pressable();
  if (list.empty()) {
    focusOn(nullptr);
    return;
  }
  // With no focus, or one no longer in the list, the search fails: Tab then starts at the first
  // control and a backward step at the last. Otherwise the index wraps, the list size being added
  // to keep it from going negative: from 0 in a list of 5, step -1 gives (0 - 1 + 5) % 5 = 4.
  const auto it = std::find(list.begin(), list.end(), focused());
  int i;
  if (it == list.end())
    i = step > 0 ? 0 : int(list.size()) - 1;
  else
    i = (int(it - list.begin()) + step + int(list.size())) % int(list.size());
  focusOn(list[std::size_t(i)]);
}

bool KeyboardFocus::arrowsMoveFocus() const {
  if (!InGameWindow::Instance()) return true;
  // In a level the arrows are the board's, unless a window covers the board.
  for (BaseWindow* w : {static_cast<BaseWindow*>(PauseWindow::Instance()), static_cast<BaseWindow*>(SettingWindow::Instance()),
                        static_cast<BaseWindow*>(EndGameWindow::Instance()), static_cast<BaseWindow*>(DeadWindow::Instance())})
    if (w && w->IsShowing()) return true;
  return false;
}

void KeyboardFocus::update(double) {
  Engine& e = engine();
  const Input& in = e.input;
  // A focus on something that can no longer be pressed (hidden, covered) goes.
  if (SceneObject* f = focused()) {
    if (!pressableNow(*f)) focusOn(nullptr);
  } else if (focus_) {
    focusOn(nullptr);
  }
  if (in.pointerPressedThisFrame()) focusOn(nullptr);

  // Tab comes before Enter, so if both go down in one frame, the newly focused control is pressed.
  if (in.keyDown(Key::Tab)) next(+1);
  if (in.keyDown(Key::Enter))
    if (SceneObject* f = focused()) press(*f);

  const bool arrows = in.keyDown(Key::Up) || in.keyDown(Key::Down) || in.keyDown(Key::Left) || in.keyDown(Key::Right);
  if (!arrows) return;
  if (!arrowsMoveFocus()) {
    focusOn(nullptr);
    return;
  }
  if (LevelWindow::Instance() && LevelWindow::Instance()->IsShowing() && (in.keyDown(Key::Left) || in.keyDown(Key::Right))) {
    if (SceneObject* dots = e.find("Dots"))
      if (auto* pager = dots->get<ShowDotPage>(); pager && pager->listRoot) {
        ScrollView& grid = *pager->listRoot;
        grid.scrollToPage(grid.page() + (in.keyDown(Key::Right) ? 1 : -1));
        // The page turn moves the controls away from under the focus, so it is dropped and the
        // next key starts afresh.
        focusOn(nullptr);
        return;
      }
  }
  // Up or Left wins when opposite arrows go down together.
  next(in.keyDown(Key::Up) || in.keyDown(Key::Left) ? -1 : +1);
}

void KeyboardFocus::onDestroy() {
  // The ring is a child of the focused control and goes with the scene.
  focus_ = ring_ = 0;
}

}  // namespace gf
