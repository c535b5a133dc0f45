#pragma once
// The pause pop-up of a level. While it shows the board ignores drags (the GameManager's
// isPause); on resume its panel shrinks for 1 s, still counting as showing, before it goes.
#include "ui/BaseWindow.h"

namespace gf {

class Button;
class GameManager;

class PauseWindow : public BaseWindow {
public:
  static PauseWindow* Instance() { return currentInstance<PauseWindow>(); }  // this game's
  static constexpr double kShrinkSeconds = 1;

  Button* resumeButton = nullptr;
  Button* restartButton = nullptr;
  Button* mainMenuButton = nullptr;
  Button* settingButton = nullptr;  // opens the settings pop-up over the pause window
  SceneObject* groupPause = nullptr;
  GameManager* gm = nullptr;  // the scene's; found at scene start when not given

  // Showing activates root and calls OnShow; hiding only calls OnHide, which shrinks the
  // panel and runs HideWindow after kShrinkSeconds.
  void Show(bool isShow) override;
  void OnShow() override;
  void OnHide() override;
  void HideWindow();

  void PlayClick();      // resume: state Playing, close the top pop-up
  void RestartClick();   // reloads the scene
  void MainMenuClick();  // the level select of the level's mode
  void SettingClick();   // the settings pop-up
  void StageClick();     // the scene named by ManagerProfile::Mode() (no button calls it yet)

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  void setBoardPaused(bool on);
  Routine hideLater();
};

}  // namespace gf
