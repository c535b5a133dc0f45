#pragma once
// The card a level opens with: its number, its goal in words and figures, the time, what the
// stars need, a line on what the level teaches and, in Adventure, the gravity drawn for this
// game. It holds the level as the pause window does (the clock stands still, the board takes
// no drags); a tap anywhere or any key starts play, the back key leaves for the level select.
//
// The scene that has a card puts the level in the Pause state and the board in isPause when
// it builds them, so that not even the clock's first second is counted under the card.
#include <string>

#include "platform/i18n/Translate.h"
#include "ui/BaseWindow.h"

namespace gf {

class GameManager;
class Label;
class WinningConditions;

class StartCard : public BaseWindow {
public:
  static StartCard* Instance() { return currentInstance<StartCard>(); }  // this game's
  static constexpr double kShrinkSeconds = 0.25;

  // Parts, made by the scene.
  SceneObject* card = nullptr;  // the card itself: popped in, shrunk away with its contents
  SceneObject* veil = nullptr;  // the whole screen: a tap on it starts play (see makeTappable)
  Label* mode = nullptr;
  Label* title = nullptr;
  Label* goal = nullptr;
  Label* time = nullptr;
  Label* stars = nullptr;
  Label* intro = nullptr;
  Label* tapToPlay = nullptr;
  SceneObject* gravity = nullptr;       // the arrow's group, shown in Adventure
  SceneObject* gravityArrow = nullptr;  // drawn pointing down

  std::string introText;  // the level file's intro; empty: the line is left out

  // Play starts: the state Playing, drags reach the board, the card goes. Once only.
  void Play();
  // The back key: the level select of the level's mode.
  void Leave();
  // The card takes the keys while it shows (also while it shrinks away): any key plays,
  // the back key leaves. The window manager hands them over.
  bool takesKeys() const { return IsShowing(); }
  void OnKey(bool back);
  bool played() const { return played_; }
  // Makes a tap on `area` (which has a HitArea) start play.
  void makeTappable(SceneObject& area);

  void OnShow() override;

  void awake() override;
  void start() override;
  void update(double dt) override;
  void onDestroy() override;

private:
  void fill();
  void setHeld(bool held);
  Routine hideLater();
  bool played_ = false;
  bool filled_ = false;
  unsigned filledIn_ = 0;  // the language generation it was filled in
};

}  // namespace gf
