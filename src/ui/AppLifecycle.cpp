#include "ui/AppLifecycle.h"

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"
#include "ui/InGameWindow.h"
#include "ui/PauseWindow.h"

namespace gf {

void AppLifecycle::SaveAll(Engine& engine) {
  engine.prefs().save();
  // A first start writes no profile until a level is won; a profile never loaded is nobody's.
  if (const DataFolder* data = engine.data(); data && SaveManager::Loaded() && data->exists(SaveManager::kFileName))
    SaveManager::SaveProfile(*data);
}

void AppLifecycle::WillEnterBackground(Engine& engine) {
  // A level in play: its board is there and not over, and it is not paused already.
  const GameManager* gm = PlexUtils::gm();
  const bool playing = gm && !gm->isGameOver() && LevelManager::Instance() && LevelManager::Instance()->levelState != LevelState::Pause;
  const bool paused = PauseWindow::Instance() && PauseWindow::Instance()->IsShowing();
  if (playing && !paused && InGameWindow::Instance()) {
    Log::info("the game goes to the background: the level is paused");
    InGameWindow::Instance()->PauseClick();
  }
  SaveAll(engine);
}

void AppLifecycle::Terminating(Engine& engine) {
  Log::info("the system ends the game: saving");
  SaveAll(engine);
}

void AppLifecycle::LowMemory(Engine& engine) {
  Log::info("the system is short of memory: saving");
  SaveAll(engine);
}

}  // namespace gf
