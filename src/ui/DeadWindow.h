#pragma once
// The level-lost window: the game-over text pops in, then after 1 s the buttons (restart,
// level select). It counts towards the shared end-window advert count.
#include "ui/BaseWindow.h"

namespace gf {

class Button;
class Label;

class DeadWindow : public BaseWindow {
public:
  static DeadWindow* Instance() { return currentInstance<DeadWindow>(); }  // this game's

  Button* restartButton = nullptr;
  Button* mainMenuButton = nullptr;
  Label* labelOver = nullptr;
  SceneObject* buttonGroup = nullptr;
  Label* reason = nullptr;  // why: the goal as it stood when time ran out
  Label* hint = nullptr;    // "So close! Try again." only when it was close

  void OnShow() override;
  // Writes why the level was lost into `reason` and `hint`, from the scene's goals.
  void ExplainLoss();
  void RestartClick();
  void MainMenuClick();

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  Routine AnimateEnd();
};

}  // namespace gf
