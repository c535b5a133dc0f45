// The app's lifecycle as a phone delivers it, through SDL's event queue and the front end on
// SDL's dummy video driver: going to the background pauses the level and saves the settings
// and the profile.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/sdl/AppEvents.h"
#include "platform/sdl/FrontEnd.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "ui/AppLifecycle.h"
#include "ui/PauseWindow.h"
#include "progress/TempFolder.h"

namespace gf {
namespace {
namespace fs = std::filesystem;

using test::TempFolder;

void pushType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

bool openHidden(FrontEnd& fe, int w, int h) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  FrontEndOptions o;
  o.hidden = true;
  o.software = true;
  o.width = w;
  o.height = h;
  return fe.open(o);
}

TEST(AppLifecycle, GoingToTheBackgroundPausesTheLevelAndSavesSettingsAndProfile) {
  Log::setEcho(false);
  TempFolder tmp;
  DataFolder data(tmp.path());
  Prefs prefs(&data);

  FrontEnd fe;
  if (!openHidden(fe, 270, 480)) GTEST_SKIP() << "no SDL video on this machine";
  Engine engine;
  engine.setData(&data);
  engine.setPrefs(&prefs);
  // A player who has won level 1 before: the save file exists.
  SaveManager::LoadProfile(data);
  ASSERT_TRUE(SaveManager::RecordWin(data, 0, 1, 2, 800));
  const auto savedBefore = data.read(SaveManager::kFileName);
  const LevelLoad l = parseLevel(R"({
      "gameManager": {"boardWidth": 5, "boardHeight": 5, "NumOfActiveType": 3},
      "pieces": [{"kind": "NormalPiece", "skins": 6}],
      "board": ["R G B R G", "B R G B R", "G B R G B", "R G B R G", "B R G B R"]})",
                                 "background.json", isPieceKindName);
  ASSERT_TRUE(l.ok()) << l.error;
  registerLevelScene(engine, "Classic 1", std::make_shared<const LevelData>(*l.level));
  engine.loadSceneNow("Classic 1");
  for (double t = 0; t < 1; t += 1.0 / 60) engine.frame(1.0 / 60);
  ASSERT_NE(LevelManager::Instance()->levelState, LevelState::Pause);

  // Unsaved changes in memory: a setting and a better score.
  prefs.set("Music", 0);
  SaveManager::MyProfile().listLevelClassic[0].HighScore = 990;

  AppEvents lifecycle;
  int backgrounds = 0;
  lifecycle.background = [&] {
    ++backgrounds;
    AppLifecycle::WillEnterBackground(engine);
  };
  fe.onEvent = [&](const SDL_Event& ev) { lifecycle.dispatch(ev); };
  pushType(SDL_APP_WILLENTERBACKGROUND);
  pushType(SDL_QUIT);
  EXPECT_EQ(fe.run(engine), 0);

  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Pause);
  for (double t = 0; t < 1.5; t += 1.0 / 60) engine.frame(1.0 / 60);
  ASSERT_NE(PauseWindow::Instance(), nullptr);
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
  Prefs reread(&data);
  EXPECT_EQ(reread.get("Music", 1), 0);
  const auto savedAfter = data.read(SaveManager::kFileName);
  ASSERT_TRUE(savedAfter);
  EXPECT_NE(savedAfter, savedBefore);
  SaveManager::LoadProfile(data);
  EXPECT_EQ(SaveManager::MyProfile().listLevelClassic[0].HighScore, 990);

  // A second background while paused changes nothing on screen and saves again.
  AppLifecycle::WillEnterBackground(engine);
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Pause);
}

TEST(AppLifecycle, AFirstStartWritesNoProfileOnBackgroundOrLowMemory) {
  Log::setEcho(false);
  TempFolder tmp;
  DataFolder data(tmp.path());
  Prefs prefs(&data);
  Engine engine;
  engine.setData(&data);
  engine.setPrefs(&prefs);
  SaveManager::LoadProfile(data);  // no file: a new player
  AppLifecycle::WillEnterBackground(engine);
  AppLifecycle::LowMemory(engine);
  AppLifecycle::Terminating(engine);
  EXPECT_FALSE(data.exists(SaveManager::kFileName));
  EXPECT_TRUE(data.exists("settings.txt"));
}

}  // namespace
}  // namespace gf
