#include "ui/DeadWindow.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/EndGameWindow.h"
#include "ui/LevelExits.h"

namespace gf {

void DeadWindow::OnShow() {
  startRoutine("AnimateEnd", AnimateEnd());
  EndGameWindow::CountEndWindow();
}

Routine DeadWindow::AnimateEnd() {
  if (labelOver) PopIn(labelOver->object());
  co_await waitUnscaled(1);
  if (buttonGroup) PopIn(*buttonGroup);
}

void DeadWindow::RestartClick() { LevelExits::Restart(); }
void DeadWindow::MainMenuClick() { LevelExits::LevelSelect(); }

void DeadWindow::awake() { Instance = this; }

void DeadWindow::start() {
  if (restartButton) restartButton->onClick.addListener([this] { RestartClick(); });
  if (mainMenuButton) mainMenuButton->onClick.addListener([this] { MainMenuClick(); });
}

void DeadWindow::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace gf
