#include "panels/Portal.h"

#include "platform/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace gf {

void Portal::awake() {
  if (!mySprite) mySprite = object().get<Sprite>();
}

void Portal::start() { startRoutine("AnimateSprite", animateSprite()); }

void Portal::update(double) {
  if (!frameSprite.empty() && Scheduler::current().count(this, "AnimateSprite") == 0) start();
}

Routine Portal::animateSprite() {
  // Without frames there is nothing to show (and nothing to wrap the index by).
  while (!frameSprite.empty()) {
    index += 1;
    if (index >= int(frameSprite.size()) || index < 0) index = 0;
    if (mySprite) mySprite->picture = frameSprite[std::size_t(index)];
    // A zero or negative frame time still gives one frame per frame, never a busy loop.
    if (speedAni > 0)
      co_await wait(speedAni);
    else
      co_await nextFrame();
  }
}

}  // namespace gf
