// Keyboard play of the windows: Tab walks the controls a press would reach now, in reading
// order, and Enter presses the one with the focus.
#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "ui/InGameWindow.h"
#include "ui/KeyboardFocus.h"
#include "ui/LevelItem.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/UiTestScenes.h"
#include "ui/WindowManager.h"

namespace gf::test {
namespace {

// Sends key events to whole scenes and checks, by object name, which control has the focus and
// what Enter on it leads to. Each key goes through UiGame::key, which also runs one frame, so the
// focus can be read straight afterwards. The focus object is looked up from the Canvas on each
// call, so no reference is kept across a scene load.
class Keys : public UiGame {
protected:
  KeyboardFocus& focus() { return *engine.find("Canvas")->get<KeyboardFocus>(); }
  // An empty name stands for no focus, so comparing with "" asserts that nothing is focused.
  std::string focused() {
    SceneObject* f = focus().focused();
    return f ? f->name() : "";
  }
  // The walk goes on from the present focus, so the names depend on the keys sent before it.
  std::vector<std::string> tabThrough(int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      key(Key::Tab);
      seen.push_back(focused());
    }
    return seen;
  }
};

TEST_F(Keys, TabWalksTheMainMenuInReadingOrderAndWraps) {
  load("MainMenu");
  seconds(1);
  // Five buttons and six Tabs: the sixth name shows the wrap back to the first.
  EXPECT_EQ(tabThrough(6), (std::vector<std::string>{"ClassicButton", "AdventureButton", "MoreButton", "PolicyButton",
                                                     "ExitButton", "ClassicButton"}));
  ASSERT_NE(focus().focused()->findChild("FocusRing"), nullptr);
  key(Key::Tab);
  key(Key::Enter);
  // The menu acts only after its transition delay, so the scene is read half a second later.
  seconds(0.5);
  EXPECT_EQ(scene(), "AdventureLevel");
}

TEST_F(Keys, PauseResumeAndSettingsFromTheKeyboard) {
  load("Classic 1");
  key(Key::Tab);
  EXPECT_EQ(focused(), "PauseButton");
  key(Key::Enter);
  seconds(1);
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
  EXPECT_EQ(focused(), "");  // the pause button is under the pop-up now
  EXPECT_EQ(tabThrough(3), (std::vector<std::string>{"ResumeButton", "RestartButton", "SettingButton"}));
  // The third Tab left the focus on SettingButton, so this Enter opens the settings over the
  // pause.
  key(Key::Enter);
  EXPECT_TRUE(SettingWindow::Instance()->IsShowing());
  key(Key::Tab);
  EXPECT_EQ(focused(), "MusicToggle");
  key(Key::Enter);
  EXPECT_FALSE(SettingWindow::Instance()->music->isOn());
  key(Key::Up);  // in a pop-up the arrows move the focus: up from the first wraps to the last
  EXPECT_EQ(focused(), "OkButton");
  key(Key::Enter);
  seconds(0.1);
  key(Key::Tab);
  EXPECT_EQ(focused(), "ResumeButton");
  key(Key::Enter);
  // The pause window still counts as showing while its panel shrinks for a second, hence slightly
  // more than that.
  seconds(1.1);
  EXPECT_FALSE(PauseWindow::Instance()->IsShowing());
}

TEST_F(Keys, DuringPlayTheArrowsBelongToTheBoard) {
  load("Classic 1");
  key(Key::Tab);
  ASSERT_EQ(focused(), "PauseButton");
  key(Key::Left);
  EXPECT_EQ(focused(), "");
  key(Key::Enter);  // nothing has the focus: Enter is the board's too
  EXPECT_FALSE(PauseWindow::Instance()->IsShowing());
}

TEST_F(Keys, APointerPressTakesTheFocusAway) {
  load("MainMenu");
  seconds(1);
  key(Key::Tab);
  engine.pointerDown({5, 5});
  engine.pointerUp({5, 5});
  frame();
  EXPECT_EQ(focused(), "");
}

TEST_F(Keys, TheLevelSelectTurnsPagesWithLeftAndRight) {
  load("ClassicLevel");
  EXPECT_EQ(tabThrough(3), (std::vector<std::string>{"BackButton", "Level001", "Level002"}));
  key(Key::Right);
  seconds(1);
  EXPECT_EQ(LevelWindow::Instance()->listLevel[0]->object().parent()->localPosition().x, -960);
  // A page holds 20 levels, so the second begins at 21; items scrolled out of view are skipped by
  // Tab.
  EXPECT_EQ(tabThrough(2), (std::vector<std::string>{"BackButton", "Level021"}));
  key(Key::Left);
  seconds(1);
  EXPECT_EQ(tabThrough(3), (std::vector<std::string>{"BackButton", "Level001", "Level002"}));
  // From Level002, the first Up reaches Level001 and the second BackButton.
  key(Key::Up);
  key(Key::Up);
  EXPECT_EQ(focused(), "BackButton");
  key(Key::Enter);
  frame();
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Keys, TheSplashPlaysFromTheKeyboard) {
  load(kSplashScene);
  key(Key::Tab);
  EXPECT_EQ(focused(), "");  // nothing to press while loading
  seconds(5.1);
  key(Key::Tab);
  EXPECT_EQ(focused(), "PlayButton");
  key(Key::Enter);
  frame();
  EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace
}  // namespace gf::test
