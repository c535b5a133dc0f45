#pragma once
// The frame animation of a portal visual: shows frameSprite[index] in mySprite, one frame
// every speedAni seconds, for as long as the visual lives. The first frame shown is the one
// after `index`.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gf {

class Sprite;

class Portal : public Component {
public:
  std::vector<std::string> frameSprite;  // picture names, in order
  Sprite* mySprite = nullptr;            // none: the Sprite on the same object
  int index = 0;
  float speedAni = 0.1f;

  void awake() override;
  void start() override;  // starts "AnimateSprite"
  // A visual handed out again by the pool starts animating again.
  void update(double dt) override;

private:
  Routine animateSprite();
};

}  // namespace gf
