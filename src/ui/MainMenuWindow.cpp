#include "ui/MainMenuWindow.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "progress/SaveManager.h"

namespace gf {

void MainMenuWindow::press(Button* b, int id, bool locking) {
  if (locking) {
    if (isLock) return;
    isLock = true;
  }
  idButton = id;
  if (b) AniButton(b->object());
  startRoutine("ActionButton", ActionButton());
}

void MainMenuWindow::ClassicClick() { press(classicButton, 0, true); }
void MainMenuWindow::AdventureClick() { press(adventureButton, 1, true); }
void MainMenuWindow::MoreClick() { press(moreButton, 2, false); }
void MainMenuWindow::PolicyClick() { press(policyButton, 3, true); }
void MainMenuWindow::ExitClick() { engine().quit(); }

Routine MainMenuWindow::ActionButton() {
  co_await waitUnscaled(delayTransition);
  Engine& e = engine();
  switch (idButton) {
    case 0: e.loadScene("ClassicLevel"); break;
    case 1: e.loadScene("AdventureLevel"); break;
    case 2:
    case 3: {
      // Where the page could not be opened, or no browser ever takes the focus, nothing
      // would bring the focus back to release the lock: it goes at once, or after a while.
      const bool opened = e.urls().open(idButton == 2 ? storeUrl : policyUrl);
      if (!opened)
        isLock = false;
      else
        startRoutine("ReleaseLock", releaseLockLater());
      break;
    }
    default: break;
  }
  stopRoutine("ActionButton");
}

Routine MainMenuWindow::releaseLockLater() {
  co_await waitUnscaled(kLockWithoutBrowser);
  // The focus went to a browser and has not come back: the focus' return releases it.
  if (engine().input.hasFocus()) isLock = false;
}

void MainMenuWindow::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) isLock = false;
}

std::string MainMenuWindow::ProgressText() {
  int stars = 0, won = 0;
  for (const auto* list : {&SaveManager::MyProfile().listLevelClassic, &SaveManager::MyProfile().listLevelAdventure})
    for (const Level& l : *list)
      if (l.star > 0) {
        stars += l.star;
        ++won;
      }
  if (won == 0) return tr("Your first level awaits!");
  // Two counts, each with its own plural: the levels' form is chosen inside the stars' one.
  return trp("%1$s star in %2$s", "%1$s stars in %2$s", stars, std::to_string(stars), trn("%d level", "%d levels", won));
}

void MainMenuWindow::OnShow() {
  isLock = false;
  if (progressLabel) progressLabel->setSource([] { return ProgressText(); });
  for (Button* b : {classicButton, adventureButton, moreButton})
    if (b) b->object().setLocalScale(Vec3::one());
  if (groupButton) PopIn(*groupButton);
}

void MainMenuWindow::awake() { context().set(this); }

void MainMenuWindow::start() {
  if (classicButton) classicButton->onClick.addListener([this] { ClassicClick(); });
  if (moreButton) moreButton->onClick.addListener([this] { MoreClick(); });
  if (adventureButton) adventureButton->onClick.addListener([this] { AdventureClick(); });
  if (exitButton) exitButton->onClick.addListener([this] { ExitClick(); });
  if (policyButton) policyButton->onClick.addListener([this] { PolicyClick(); });
}

void MainMenuWindow::update(double) {
  if (engine().input.focusGainedThisFrame()) OnApplicationFocus(true);
}

void MainMenuWindow::onDestroy() {
  context().clear(this);
}

}  // namespace gf
