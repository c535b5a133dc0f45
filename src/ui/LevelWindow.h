#pragma once
// The level select of one mode: a paged grid of level items rebuilt from the profile at scene
// start and whenever the window is shown.
#include <functional>
#include <vector>

#include "progress/ModeGame.h"
#include "ui/BaseWindow.h"

namespace gf {

class Button;
class LevelItem;

class LevelWindow : public BaseWindow {
public:
  static LevelWindow* Instance() { return currentInstance<LevelWindow>(); }  // this game's

  Button* backButton = nullptr;
  ModeGame modeGame = ModeGame::Classic;
  std::vector<LevelItem*> listLevel;  // entry i shows level i + 1

  // Whether level N of this mode can be played (its file is there and valid). Unset: all can.
  // A level that cannot is shown locked with a warning mark.
  std::function<bool(int level)> levelPlayable;

  void LoadLevelState();  // items from the profile's list of modeGame
  void BackClick();       // the main menu
  // The pressed item's level goes to ManagerProfile::ID() and the scene "Level N" is asked
  // for; the game has no such scene, so that is logged and nothing loads. The level items
  // load their levels themselves (LevelItem::LevelClick): no button calls this one.
  void LevelClick(SceneObject& go);

  void OnShow() override { LoadLevelState(); }

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace gf
