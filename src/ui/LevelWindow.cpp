/*
 * Copies saved unlocks and stars into the level grid, and leads back to the main menu.
 * LoadLevelState does the copying, at scene start and again on each showing, so it must be fit to
 * run repeatedly.
 */
#include "ui/LevelWindow.h"

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "progress/ManagerProfile.h"
#include "progress/SaveManager.h"
#include "ui/LevelItem.h"

namespace gf {

void LevelWindow::LoadLevelState() {
  // Reached without the splash (a level started from the command line): the profile first.
  if (SaveManager::MyProfile().listLevelClassic.empty() && SaveManager::MyProfile().listLevelAdventure.empty())
    SaveManager::LoadProfile();
  const std::vector<Level>* list = SaveManager::MyProfile().ListFor(int(modeGame));
  if (!list) return;
  // Stops at the shorter of the two lists; items beyond the saved records keep the look they had.
  for (std::size_t i = 0; i < list->size() && i < listLevel.size(); ++i) {
    LevelItem* item = listLevel[i];
    if (!item) continue;
    const Level& rec = (*list)[i];
    const bool playable = !levelPlayable || levelPlayable(int(i) + 1);
    item->Broken(!playable);
    // A saved unlock is not enough: a level that cannot be played stays locked, though its stars
    // are still shown.
    item->UnLock(rec.unlock && playable);
    item->NumStar(rec.star);
  }
}

void LevelWindow::BackClick() { engine().loadScene("MainMenu"); }

void LevelWindow::LevelClick(SceneObject& go) {
  const LevelItem* item = go.get<LevelItem>();
  if (!item) return;
  ManagerProfile::ID() = item->ID;
  engine().loadScene("Level " + std::to_string(item->ID));
}

void LevelWindow::awake() { context().set(this); }

void LevelWindow::start() {
  if (backButton) backButton->onClick.addListener([this] { BackClick(); });
  LoadLevelState();
}

void LevelWindow::onDestroy() {
  context().clear(this);
}

}  // namespace gf
