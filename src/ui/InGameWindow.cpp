#include "ui/InGameWindow.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "ui/WindowManager.h"

namespace gf {
namespace {
void write(Label* l, int v) {
  if (l) l->text = std::to_string(v);
}
}  // namespace

void InGameWindow::Score(int v) { write(score, v); }
void InGameWindow::TargetScore(int v) { write(targetScore, v); }
void InGameWindow::TargetTreasure(int v) { write(targetTreasure, v); }
void InGameWindow::Level(int v) { write(level, v); }

void InGameWindow::PauseClick() {
  if (LevelManager::Instance) LevelManager::Instance->levelState = LevelState::Pause;
  if (WindowManager::Instance) WindowManager::Instance->ShowPopup(WindowName::Pause);
}

void InGameWindow::OnShow() {
  if (AdManager::instance) AdManager::instance->HideBanner();
}

void InGameWindow::setTimeFraction(float share) {
  if (sliderTime) sliderTime->setValueWithoutNotify(share);
}

void InGameWindow::showScoreGoal() {
  if (targetScoreObj) targetScoreObj->setActive(true);
}

void InGameWindow::showTreasureGoal() {
  if (targetTreasureObj) targetTreasureObj->setActive(true);
  if (goalCaption) goalCaption->setActive(true);
}

void InGameWindow::showCandyGoal(int colour) {
  if (targetCandyObj) targetCandyObj->setActive(true);
  if (goalCaption) goalCaption->setActive(true);
  if (colour >= 0 && colour < 6 && listTargetCandy[std::size_t(colour)])
    listTargetCandy[std::size_t(colour)]->setActive(true);
}

void InGameWindow::setCandyCount(int colour, int count) {
  if (colour >= 0 && colour < 6) write(listLabelTargetCandy[std::size_t(colour)], count);
}

void InGameWindow::placeCandyIcon(int colour, int slot) {
  if (colour < 0 || colour >= 6 || slot < 0 || std::size_t(slot) >= listPosTargetCandy.size()) return;
  if (SceneObject* icon = listTargetCandy[std::size_t(colour)]) icon->setLocalPosition(listPosTargetCandy[std::size_t(slot)]);
}

void InGameWindow::awake() { Instance = this; }

void InGameWindow::start() {
  if (pauseButton) pauseButton->onClick.addListener([this] { PauseClick(); });
}

void InGameWindow::onDestroy() {
  if (Instance == this) Instance = nullptr;
  // Whatever goes last when the scene is torn down, nothing writes into a window that is gone.
  if (LevelManager::Instance && LevelManager::Instance->display == this) LevelManager::Instance->display = nullptr;
}

}  // namespace gf
