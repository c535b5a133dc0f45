#include "ui/PauseWindow.h"

#include "ads/AdManager.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "progress/LevelManager.h"
#include "progress/ManagerProfile.h"
#include "ui/LevelExits.h"
#include "ui/WindowManager.h"

namespace gf {

void PauseWindow::setBoardPaused(bool on) {
  if (!gm) gm = PlexUtils::gm();
  if (gm) {
    gm->setPause(on);
    gm->showHintPulse(!on);  // the hinted gem is not left enlarged under the window
  }
}

void PauseWindow::Show(bool isShow) {
  if (isShow) {
    // Shown again while shrinking: it stays.
    stopRoutine("HideWindow");
    if (groupPause) engine().tweens.cancelAll(groupPause);
    if (root) root->setActive(true);
    OnShow();
  } else {
    OnHide();
  }
}

void PauseWindow::OnShow() {
  setBoardPaused(true);
  if (groupPause) PopIn(*groupPause);
}

void PauseWindow::OnHide() {
  // A shrink that never overshoots: an elastic one would turn the panel inside out for a
  // moment, its buttons and title behind the card.
  if (groupPause)
    engine().tweens.scale(*groupPause, {0, 0, 0}, kShrinkSeconds).setEase(Ease::OutCubic).setUnscaled();
  stopRoutine("HideWindow");
  startRoutine("HideWindow", hideLater());
}

Routine PauseWindow::hideLater() {
  co_await waitUnscaled(kShrinkSeconds);
  HideWindow();
}

void PauseWindow::HideWindow() {
  if (AdManager::instance()) AdManager::instance()->HideBanner();
  setBoardPaused(false);
  if (root) root->setActive(false);
}

void PauseWindow::PlayClick() {
  if (LevelManager::Instance()) LevelManager::Instance()->levelState = LevelState::Playing;
  if (WindowManager::Instance()) WindowManager::Instance()->ShowLastWindow();
}

void PauseWindow::RestartClick() { LevelExits::Restart(); }
void PauseWindow::MainMenuClick() { LevelExits::LevelSelect(); }

void PauseWindow::SettingClick() {
  if (WindowManager::Instance()) WindowManager::Instance()->ShowPopup(WindowName::Setting);
}

void PauseWindow::StageClick() {
  // The pause card has no stage button and no scene sets ManagerProfile::Mode(), so today this
  // finds it empty; an empty or unknown name is logged and loads nothing, play goes on.
  if (ManagerProfile::Mode().empty()) {
    Log::error("no stage scene is set; nothing loaded");
    return;
  }
  engine().loadScene(ManagerProfile::Mode());
}

void PauseWindow::awake() { context().set(this); }

void PauseWindow::start() {
  if (resumeButton) resumeButton->onClick.addListener([this] { PlayClick(); });
  if (restartButton) restartButton->onClick.addListener([this] { RestartClick(); });
  if (mainMenuButton) mainMenuButton->onClick.addListener([this] { MainMenuClick(); });
  if (settingButton) settingButton->onClick.addListener([this] { SettingClick(); });
}

void PauseWindow::onDestroy() {
  context().clear(this);
}

}  // namespace gf
