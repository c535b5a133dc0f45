// A newcomer's whole path through the game, with the game's own adverts: splash, advert,
// main menu, Classic select, level 1 won, its stars and the next level in the select, the
// profile on disk; and the progress still there when the game starts again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ads/AdManager.h"
#include "ads/Admenu.h"
#include "ads/HouseAds.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"
#include "scenes/LevelWindows.h"
#include "scenes/MenuScenes.h"
#include "ui/EndGameWindow.h"
#include "ui/LevelItem.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"

namespace gf::test {
namespace {

class GameLoop : public ::testing::Test {
protected:
  std::filesystem::path dir;
  void SetUp() override {
    Log::setEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "gemfall-loop-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // One run of the game, as the app sets it up.
  struct Run {
    DataFolder data;
    HouseAds house;
    Engine engine;
    explicit Run(const std::filesystem::path& d) : data(d) {
      engine.setData(&data);
      engine.setAds(&house);
      registerMenuScenes(engine);
      for (int n = 1; n <= 80; ++n)
        engine.registerScene("Classic " + std::to_string(n), [n](Engine& e) {
          LevelWindowsSetup s;
          s.id = n;
          addLevelWindows(e, s);
        });
      engine.loadSceneNow(kSplashScene);
    }
    ~Run() { engine.setAds(nullptr); }
    void seconds(double s) {
      for (double t = 0; t < s - 1e-9; t += 0.05) engine.frame(0.05);
    }
    void tap(const SceneObject& o) {
      const Vec2 at = engine.camera.worldToScreen(o.position());
      engine.pointerDown(at);
      engine.pointerUp(at);
      engine.frame(0.05);
    }
    void tap(const Button* b) { tap(b->object()); }
    SceneObject& closeButton() { return *house.card()->get<HouseAdCard>()->closeButton; }
    LevelItem& item(int n) { return *LevelWindow::Instance()->listLevel[std::size_t(n - 1)]; }
  };
};

TEST_F(GameLoop, ANewcomerPlaysTheFirstLevelAndKeepsTheProgress) {
  {
    Run run(dir);
    run.seconds(5.1);
    run.tap(Admenu::Instance()->playButton);  // an advert first
    ASSERT_TRUE(run.house.showing());
    run.seconds(3.1);
    run.tap(run.closeButton());
    EXPECT_EQ(run.engine.activeSceneName(), "MainMenu");

    run.seconds(1);
    run.tap(MainMenuWindow::Instance()->classicButton);
    run.seconds(0.5);
    ASSERT_EQ(run.engine.activeSceneName(), "ClassicLevel");
    EXPECT_TRUE(run.item(2).lockSprite->object().activeSelf());
    run.tap(run.item(1).playButton);
    ASSERT_EQ(run.engine.activeSceneName(), "Classic 1");

    LevelManager& lm = *LevelManager::Instance();
    lm.TimeOfLevel = 90;
    lm.CurrentTimeOfLevel(65);
    lm.Score(2400);
    lm.EndGame();
    EXPECT_FALSE(run.house.showing());  // the first end window of the run brings no advert
    run.seconds(4.5);
    EXPECT_TRUE(run.data.exists(SaveManager::kFileName));
    run.tap(EndGameWindow::Instance()->mainMenuButton);
    ASSERT_EQ(run.engine.activeSceneName(), "ClassicLevel");
    EXPECT_EQ(run.item(1).numStar, 3);
    EXPECT_TRUE(run.item(2).unLock);
    EXPECT_FALSE(run.item(2).lockSprite->object().activeSelf());

    run.tap(run.item(2).playButton);
    ASSERT_EQ(run.engine.activeSceneName(), "Classic 2");
    LevelManager::Instance()->EndGame();  // no time left: lost, the second end window
    EXPECT_TRUE(run.house.showing());
  }
  {
    Run again(dir);  // the game starts again, with nothing of the first run but its file
    again.seconds(5.1);
    EXPECT_EQ(SaveManager::MyProfile().listLevelClassic[0].star, 3);
    EXPECT_EQ(SaveManager::MyProfile().listLevelClassic[0].HighScore, 2400);
    EXPECT_TRUE(SaveManager::MyProfile().listLevelClassic[1].unlock);
  }
}

}  // namespace
}  // namespace gf::test
