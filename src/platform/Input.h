#pragma once
// Pointer and key state as the front end feeds it: the pointer in screen pixels (origin top
// left), whether it is held, and what happened this frame.
#include <set>

#include "platform/Vec3.h"

namespace gf {

enum class Key { Back, Pause, Up, Down, Left, Right, Enter, Tab, Debug, Other };

class Input {
public:
  // Front end side.
  void pointerMoved(Vec2 screen) { pointer_ = screen; }
  void pointerPressed(Vec2 screen) { pointer_ = press_ = screen; held_ = true; pressedThisFrame_ = true; }
  void pointerReleased(Vec2 screen) { pointer_ = screen; held_ = false; releasedThisFrame_ = true; }
  void keyPressed(Key k) { keys_.insert(k); }
  void focusGained() { focusGained_ = true; }  // the game's window got the focus back
  void endFrame() { pressedThisFrame_ = releasedThisFrame_ = focusGained_ = false; keys_.clear(); }

  // Game side.
  Vec2 pointer() const { return pointer_; }
  Vec2 pressPosition() const { return press_; }  // where the last press began
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  bool keyDown(Key k) const { return keys_.count(k) != 0; }  // pressed this frame
  bool focusGainedThisFrame() const { return focusGained_; }

private:
  Vec2 pointer_{}, press_{};
  bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false, focusGained_ = false;
  std::set<Key> keys_;
};

}  // namespace gf
