#pragma once
// The input tracker on each piece visual: follows a drag that began on the piece and, once
// the pointer is far enough away along one axis, asks the GameManager for the move.
#include <array>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class GameManager;

class PieceTracker : public Component {
public:
  // The drag direction (a different order from Gravity and Check).
  enum class SwitchedWith : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

  PieceTracker();

  GameManager* gm = nullptr;
  std::array<int, 2> boardPosition{0, 0};
  bool isBeingDragged = false;
  Vec3 startTouch{};  // screen pixels

  void onPointerDown() override;
  void onPointerUp() override;
  void onPointerClick() override;
  void update(double dt) override;  // the drag test
  // The drag test against a given pointer position (what update() does with the input's).
  void dragTest(Vec2 pointer);
};

using SwitchedWith = PieceTracker::SwitchedWith;

}  // namespace gf
