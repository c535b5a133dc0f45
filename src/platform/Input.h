#pragma once
// Pointer and key state as the front end feeds it: the pointer in screen pixels (origin top
// left), whether it is held, and what happened this frame.
#include <set>
#include <string>
#include <string_view>

#include "platform/Vec3.h"

namespace gf {

enum class Key { Back, Pause, Up, Down, Left, Right, Enter, Tab, Debug, Help, Other };

class Input {
public:
  // Front end side.
  void pointerMoved(Vec2 screen) { pointer_ = screen; }
  void pointerPressed(Vec2 screen) { pointer_ = press_ = screen; held_ = true; pressedThisFrame_ = true; }
  void pointerReleased(Vec2 screen) { pointer_ = screen; held_ = false; releasedThisFrame_ = true; }
  void keyPressed(Key k) { keys_.insert(k); }
  void focusGained() { focusGained_ = true; focused_ = true; }  // the game's window got the focus back
  void focusLost() { focused_ = false; }                          // another window took it
  // For tools (the level editor): letter and digit keys by their lower-case character, the
  // modifiers held with them, and the secondary (right) mouse button. The game uses none.
  void charPressed(char c, bool ctrl, bool shift) { chars_.insert(c); ctrl_ = ctrl; shift_ = shift; }
  void textTyped(std::string_view utf8) { text_ += utf8; }  // text entered (UTF-8), for text fields
  void secondaryPressed(Vec2 screen) { pointer_ = screen; secondaryHeld_ = true; }
  void secondaryReleased(Vec2 screen) { pointer_ = screen; secondaryHeld_ = false; }
  void endFrame() { pressedThisFrame_ = releasedThisFrame_ = focusGained_ = false; keys_.clear(); chars_.clear(); text_.clear(); }

  // Game side.
  Vec2 pointer() const { return pointer_; }
  Vec2 pressPosition() const { return press_; }  // where the last press began
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  bool keyDown(Key k) const { return keys_.count(k) != 0; }  // pressed this frame
  bool focusGainedThisFrame() const { return focusGained_; }
  bool charDown(char c) const { return chars_.count(c) != 0; }  // pressed this frame
  bool ctrlHeld() const { return ctrl_; }    // with the last letter key
  bool shiftHeld() const { return shift_; }  // with the last letter key
  bool secondaryHeld() const { return secondaryHeld_; }
  const std::string& typedText() const { return text_; }  // this frame; Backspace is charDown('\b')
  bool hasFocus() const { return focused_; }  // true until the window is told it lost the focus

private:
  Vec2 pointer_{}, press_{};
  bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false, focusGained_ = false;
  bool ctrl_ = false, shift_ = false, secondaryHeld_ = false, focused_ = true;
  std::set<Key> keys_;
  std::set<char> chars_;
  std::string text_;
};

}  // namespace gf
