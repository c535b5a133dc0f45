/*
 * Turns the current level's mode and number into the scene to load next. Restart needs only the
 * engine's active scene; the other two read LevelManager and do nothing without one.
 */
#include "ui/LevelExits.h"

#include <string>

#include "platform/Engine.h"
#include "progress/LevelManager.h"
#include "progress/SettingGame.h"

namespace gf::LevelExits {

void Restart() {
  Engine& e = Engine::current();
  e.loadScene(e.activeSceneIndex());
}

void LevelSelect() {
  const LevelManager* lm = LevelManager::Instance();
  if (!lm) return;
  switch (lm->typeLevel) {
    case ModeGame::Classic: Engine::current().loadScene("ClassicLevel"); break;
    case ModeGame::Adventure: Engine::current().loadScene("AdventureLevel"); break;
  }
}

void NextLevel() {
  const LevelManager* lm = LevelManager::Instance();
  if (!lm) return;
  const bool adventure = lm->typeLevel == ModeGame::Adventure;
  if (lm->typeLevel != ModeGame::Classic && !adventure) return;
  const int last = adventure ? SettingGame::NUMBER_LEVEL_ADVENTURE : SettingGame::NUMBER_LEVEL_CLASSIC;
  // There is no level after the last one of a mode: back to its level select instead.
  if (lm->ID >= last) {
    LevelSelect();
    return;
  }
  // Scene names are the mode, a space and the number, so Classic level 7, if not the last, leads
  // to "Classic 8".
  Engine::current().loadScene((adventure ? "Adventure " : "Classic ") + std::to_string(lm->ID + 1));
}

}  // namespace gf::LevelExits
