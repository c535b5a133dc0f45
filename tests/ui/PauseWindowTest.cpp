// The pause pop-up during play: the board stops taking drags while it shows, and still for
// the second its panel shrinks after a resume; its ways out of the level.
#include <gtest/gtest.h>

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "progress/ManagerProfile.h"
#include "ui/InGameWindow.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/UiTestScenes.h"
#include "ui/WindowManager.h"

namespace gf::test {
namespace {

class Pause : public UiGame {
protected:
  GameManager gm;  // a board that is never built: only its pause flag matters here
  void SetUp() override {
    engine.context.set(&gm);
    load("Classic 1");
  }
  void TearDown() override { engine.context.clear(&gm); }
  PauseWindow& pause() { return *PauseWindow::Instance(); }
};

TEST_F(Pause, ThePauseButtonPausesTheBoardAndTheLevel) {
  tap(InGameWindow::Instance()->pauseButton);
  EXPECT_TRUE(pause().IsShowing());
  EXPECT_TRUE(gm.isPause());
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Pause);
  EXPECT_EQ(WindowManager::Instance()->DialogStack, std::vector<WindowName>{WindowName::Pause});
  seconds(1);
  EXPECT_EQ(pause().groupPause->localScale(), Vec3::one());
  // The veil takes the pointer: nothing under the pop-up can be pressed.
  const Vec2 onPauseButton = engine.camera.worldToScreen(InGameWindow::Instance()->pauseButton->object().position());
  EXPECT_EQ(engine.hitTest(onPauseButton)->name(), "Veil");
}

TEST_F(Pause, ResumeKeepsTheBoardPausedWhileThePanelShrinks) {
  tap(InGameWindow::Instance()->pauseButton);
  seconds(1);
  tap(pause().resumeButton);
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Playing);
  EXPECT_TRUE(WindowManager::Instance()->DialogStack.empty());
  seconds(0.9);
  EXPECT_TRUE(gm.isPause());
  EXPECT_TRUE(pause().IsShowing());
  seconds(0.15);
  EXPECT_FALSE(gm.isPause());
  EXPECT_FALSE(pause().IsShowing());
  EXPECT_EQ(pause().groupPause->localScale(), Vec3(0, 0, 0));
}

// The panel shrinks with everything on it: at no frame is it turned inside out (a negative
// scale would put its buttons and title behind the card, which then showed empty).
TEST_F(Pause, TheResumeShrinkKeepsTheContentsInFrontOfTheCard) {
  tap(InGameWindow::Instance()->pauseButton);
  seconds(1);
  tap(pause().resumeButton);
  const SceneObject& face = *pause().groupPause->findChild("Face");
  const SceneObject& resume = pause().resumeButton->object();
  for (int frame = 0; frame < 60 && pause().IsShowing(); ++frame) {
    const Vec3 s = pause().groupPause->localScale();
    EXPECT_GE(s.x, 0) << "frame " << frame;
    EXPECT_GE(s.z, 0) << "frame " << frame;
    EXPECT_LE(resume.position().z, face.position().z) << "frame " << frame;
    seconds(1.0 / 60);
  }
}

TEST_F(Pause, PausingAgainDuringTheShrinkKeepsItUp) {
  tap(InGameWindow::Instance()->pauseButton);
  seconds(1);
  tap(pause().resumeButton);
  seconds(0.5);
  InGameWindow::Instance()->PauseClick();
  seconds(1.5);
  EXPECT_TRUE(pause().IsShowing());
  EXPECT_TRUE(gm.isPause());
  EXPECT_EQ(pause().groupPause->localScale(), Vec3::one());
}

TEST_F(Pause, SettingsOpenOverThePauseAndCloseBackToIt) {
  tap(InGameWindow::Instance()->pauseButton);
  seconds(1);
  tap(pause().settingButton);
  EXPECT_TRUE(SettingWindow::Instance()->IsShowing());
  EXPECT_EQ(WindowManager::Instance()->DialogStack, (std::vector<WindowName>{WindowName::Pause, WindowName::Setting}));
  tap(SettingWindow::Instance()->okButton);
  EXPECT_FALSE(SettingWindow::Instance()->IsShowing());
  seconds(1.1);
  EXPECT_TRUE(pause().IsShowing());
  EXPECT_TRUE(gm.isPause());
  EXPECT_EQ(WindowManager::Instance()->DialogStack, std::vector<WindowName>{WindowName::Pause});
}

TEST_F(Pause, WaysOutOfTheLevel) {
  struct Case {
    const char* level;
    Button* PauseWindow::*button;
    const char* loads;
  } cases[] = {
      {"Classic 1", &PauseWindow::restartButton, "Classic 1"},
      {"Adventure 7", &PauseWindow::restartButton, "Adventure 7"},
      {"Classic 12", &PauseWindow::mainMenuButton, "ClassicLevel"},
      {"Adventure 7", &PauseWindow::mainMenuButton, "AdventureLevel"},
  };
  for (const Case& c : cases) {
    load(c.level);
    const int loadsBefore = engine.activeSceneIndex();
    const ObjectId managerBefore = LevelManager::Instance()->object().id();
    tap(InGameWindow::Instance()->pauseButton);
    seconds(1);
    tap(PauseWindow::Instance()->*c.button);
    frame();
    EXPECT_EQ(scene(), c.loads) << c.level;
    if (std::string(c.loads) == c.level) {
      EXPECT_EQ(engine.activeSceneIndex(), loadsBefore);
      EXPECT_NE(LevelManager::Instance()->object().id(), managerBefore);  // built again
      EXPECT_FALSE(PauseWindow::Instance()->IsShowing());  // a fresh level starts unpaused
    }
  }
}

TEST_F(Pause, TheStageActionLoadsNothingWithoutAStage) {
  ManagerProfile::Mode().clear();
  pause().StageClick();
  frame();
  EXPECT_EQ(scene(), "Classic 1");
  EXPECT_TRUE(Log::contains("no stage scene"));
}

}  // namespace
}  // namespace gf::test
