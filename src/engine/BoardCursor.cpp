#include "engine/BoardCursor.h"

#include <algorithm>

#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace gf {
namespace {
// In front of the pieces and of the panels drawn over them (those sit two cells forward).
constexpr float kDepthInCells = -2.5f;
// Draws over whatever shares its depth.
constexpr int kSortOrder = 40;
}  // namespace

BoardCursor& BoardCursor::addTo(GameManager& gm) {
  auto o = std::make_unique<SceneObject>(kObjectName);
  BoardCursor& c = o->add<BoardCursor>();
  c.gm = &gm;
  c.sprite_ = &o->add<Sprite>(kPicture, Vec2{gm.size, gm.size});
  c.sprite_->sortOrder = kSortOrder;
  c.sprite_->visible = false;
  gm.object().addChild(std::move(o));
  return c;
}

void BoardCursor::awake() {
  if (!gm && object().parent()) gm = object().parent()->get<GameManager>();
  if (!sprite_) sprite_ = object().get<Sprite>();
  if (gm) position = {gm->boardWidth / 2, gm->boardHeight / 2};
  refresh();
}

bool BoardCursor::mayAct() const {
  return gm && !gm->isPause() && !gm->isGameOver() && (!links.boardHasKeys || links.boardHasKeys());
}

bool BoardCursor::pickStillHolds() const {
  const auto piece = picked_.lock();
  const Board* c = gm ? gm->cell(position[0], position[1]) : nullptr;
  return piece && c && c->piece == piece && c->isFilled();
}

void BoardCursor::hide() {
  shown = false;
  picked_.reset();
  refresh();
}

void BoardCursor::press(Key key) {
  if (!mayAct()) return;
  if (key == Key::Enter && links.enterTaken && links.enterTaken()) return;
  if (key == Key::Back) {
    picked_.reset();
    return;
  }
  if (key != Key::Enter && key != Key::Left && key != Key::Right && key != Key::Up && key != Key::Down) return;
  if (!shown) {  // first show where the cursor is, so that no key acts on an unseen cell
    shown = true;
    return;
  }
  if (key == Key::Enter) {
    if (picked()) {
      picked_.reset();
    } else if (Board* c = gm->cell(position[0], position[1]); c && c->isFilled()) {
      picked_ = c->piece;
    }
    return;
  }
  const SwitchedWith dir = key == Key::Left    ? SwitchedWith::LEFT
                           : key == Key::Right ? SwitchedWith::RIGHT
                           : key == Key::Up    ? SwitchedWith::UP
                                               : SwitchedWith::DOWN;
  if (picked()) {
    // One pick, one attempt, whatever the engine makes of it.
    picked_.reset();
    gm->draggedFromHere(position, dir);
    return;
  }
  const int dx = dir == SwitchedWith::LEFT ? -1 : dir == SwitchedWith::RIGHT ? 1 : 0;
  const int dy = dir == SwitchedWith::DOWN ? -1 : dir == SwitchedWith::UP ? 1 : 0;
  position[0] = std::clamp(position[0] + dx, 0, std::max(gm->boardWidth - 1, 0));
  position[1] = std::clamp(position[1] + dy, 0, std::max(gm->boardHeight - 1, 0));
}

void BoardCursor::update(double) {
  if (!gm) return;
  const Input& in = engine().input;
  if (in.pointerPressedThisFrame() || gm->isGameOver()) {
    hide();
    return;
  }
  // A pick lasts while the board has the keyboard and the gem stays where it was picked.
  if (picked() && (!mayAct() || !pickStillHolds())) picked_.reset();
  // One key a frame; horizontal first, as the drag test decides.
  for (Key k : {Key::Left, Key::Right, Key::Down, Key::Up, Key::Enter, Key::Back})
    if (in.keyDown(k)) {
      press(k);
      break;
    }
  refresh();
}

void BoardCursor::refresh() {
  if (!sprite_ || !gm) return;
  sprite_->visible = shown;
  sprite_->picture = picked() ? kPickedPicture : kPicture;
  sprite_->size = {gm->size, gm->size};
  if (const Board* c = gm->cell(position[0], position[1]))
    object().setLocalPosition(c->localPos + Vec3{0, 0, kDepthInCells * gm->size});
}

}  // namespace gf
