// The window stack and the back key, on real scenes of the game.
#include <gtest/gtest.h>

#include <vector>

#include "ui/UiTestScenes.h"
#include "ui/InGameWindow.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/WindowManager.h"

namespace gf::test {
namespace {

using W = WindowName;

// Loads a fresh "Classic 1" before each test, so the cases don't depend on each other's windows.
// stack() hands out the manager's own DialogStack by reference, which lets a test both compare it
// and overwrite it.
class WindowStack : public UiGame {
protected:
  void SetUp() override { load("Classic 1"); }
  WindowManager& wm() { return *WindowManager::Instance(); }
  // Dereferences the lookup unchecked, so pass only names that have a window in the loaded scene;
  // Store and MenuBeforePlay give null.
  bool showing(W w) { return WindowManager::windowFor(w)->IsShowing(); }
  std::vector<W>& stack() { return wm().DialogStack; }
};

TEST_F(WindowStack, LevelSceneStartsWithOnlyTheInGameWindowShowing) {
  EXPECT_TRUE(showing(W::InGame));
  for (W w : {W::Pause, W::Setting, W::EndLevel, W::Death}) EXPECT_FALSE(showing(w)) << int(w);
  EXPECT_TRUE(stack().empty());
}

// Show and Hide must tolerate a name whose lookup is null, and ShowLastWindow must tolerate having
// nothing to close.
TEST_F(WindowStack, NamesWithoutWindowsChangeNothing) {
  EXPECT_EQ(WindowManager::windowFor(W::Store), nullptr);
  EXPECT_EQ(WindowManager::windowFor(W::MenuBeforePlay), nullptr);
  wm().Show(W::Store);
  wm().Hide(W::MenuBeforePlay);
  wm().ShowLastWindow();  // empty stack
  EXPECT_TRUE(showing(W::InGame));
  EXPECT_FALSE(showing(W::Pause));
  EXPECT_TRUE(stack().empty());
}

// Show and Hide act on one window directly: the in-game window stays up under EndLevel, and
// nothing is recorded for ShowLastWindow to close later.
TEST_F(WindowStack, ShowAndHideLeaveTheStackAlone) {
  wm().Show(W::EndLevel);
  EXPECT_TRUE(showing(W::EndLevel));
  EXPECT_TRUE(showing(W::InGame));
  wm().Hide(W::EndLevel);
  EXPECT_FALSE(showing(W::EndLevel));
  EXPECT_TRUE(stack().empty());
}

TEST_F(WindowStack, PopupsStackAndCloseTopFirst) {
  wm().ShowPopup(W::Pause);
  wm().ShowPopup(W::Setting);
  EXPECT_EQ(stack(), (std::vector<W>{W::Pause, W::Setting}));
  EXPECT_TRUE(Log::contains("window stack depth 2"));
  EXPECT_TRUE(showing(W::Pause) && showing(W::Setting) && showing(W::InGame));

  // Setting disappears at once, so it is checked without advancing time, unlike Pause below.
  wm().ShowLastWindow();
  EXPECT_FALSE(showing(W::Setting));
  EXPECT_TRUE(showing(W::Pause));
  EXPECT_EQ(stack(), (std::vector<W>{W::Pause}));

  // The entry leaves the stack immediately while the panel is still animating, so stack and
  // visibility disagree until the wait below has run.
  wm().ShowLastWindow();
  EXPECT_TRUE(stack().empty());
  EXPECT_TRUE(showing(W::InGame));
  seconds(1.1);  // the pause panel shrinks before it goes
  EXPECT_FALSE(showing(W::Pause));
}

TEST_F(WindowStack, ClosingRemovesTheFirstEntryNamingTheTop) {
  // Bottom to top: Setting, Pause. Closing hides Pause, shows Setting, leaves Setting alone.
  wm().ShowPopup(W::Setting);
  wm().ShowPopup(W::Pause);
  wm().ShowLastWindow();
  EXPECT_EQ(stack(), (std::vector<W>{W::Setting}));
  EXPECT_TRUE(showing(W::Setting));

  // With a window twice, the bottom entry goes and the top one stays.
  stack() = {W::Pause, W::Setting, W::Pause};
  // The top names Pause, and the search from the bottom finds it at index 0, leaving {Setting,
  // Pause}. Popping the back instead would leave {Pause, Setting}.
  wm().ShowLastWindow();
  EXPECT_EQ(stack(), (std::vector<W>{W::Setting, W::Pause}));
}

TEST_F(WindowStack, ShowWindowReplacesWhatIsVisible) {
  // ShowWindow also pushes its name, and the window it hides keeps its entry. That is why both
  // Setting and EndLevel are on the stack at the end, though only EndLevel is visible.
  wm().ShowWindow(W::Setting);  // over the start window: the start window goes
  EXPECT_FALSE(showing(W::InGame));
  EXPECT_TRUE(showing(W::Setting));
  wm().ShowWindow(W::EndLevel);  // over a pop-up: the pop-up goes
  EXPECT_FALSE(showing(W::Setting));
  EXPECT_TRUE(showing(W::EndLevel));
  EXPECT_EQ(stack(), (std::vector<W>{W::Setting, W::EndLevel}));
  // Clearing forgets the entries without hiding any window.
  wm().ClearStack();
  EXPECT_TRUE(stack().empty());
  EXPECT_TRUE(showing(W::EndLevel));
}

TEST_F(WindowStack, LastPopupClosedShowsTheStartWindowEvenIfShowing) {
  auto* hud = InGameWindow::Instance();
  // Deactivating the root bypasses the manager. Without this step the HUD would be showing
  // already, and the last check would pass even if closing the pop-up did nothing for it.
  hud->root->setActive(false);  // a start window that something hid
  wm().ShowPopup(W::Pause);
  wm().ShowLastWindow();
  EXPECT_TRUE(hud->IsShowing());
}

// ---------------------------------------------------------------------------------------------
// The back key: the first matching rule of main menu, level select, in-game acts.

class BackKey : public UiGame {};

TEST_F(BackKey, QuitsInTheMainMenu) {
  load("MainMenu");
  EXPECT_FALSE(engine.quitRequested());
  key(Key::Back);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackKey, ReturnsFromALevelSelectToTheMainMenu) {
  for (const char* select : {"ClassicLevel", "AdventureLevel"}) {
    load(select);
    key(Key::Back);
    EXPECT_EQ(scene(), "MainMenu") << select;
    // One press must not also count as the main menu's quit once the scene has changed.
    EXPECT_FALSE(engine.quitRequested());
  }
}

TEST_F(BackKey, PausesDuringPlayAndResumesInThePauseWindow) {
  load("Classic 1");
  auto* lm = LevelManager::Instance();
  key(Key::Back);
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
  EXPECT_EQ(lm->levelState, LevelState::Pause);
  EXPECT_EQ(WindowManager::Instance()->DialogStack.size(), 1u);

  key(Key::Back);
  EXPECT_EQ(lm->levelState, LevelState::Playing);
  EXPECT_TRUE(WindowManager::Instance()->DialogStack.empty());
  // Shrinking, it still counts as showing: back resumes again, which changes nothing.
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
  // If this press were taken as one during play, it would push Pause again and set the state back
  // to Pause.
  key(Key::Back);
  EXPECT_TRUE(WindowManager::Instance()->DialogStack.empty());
  EXPECT_EQ(lm->levelState, LevelState::Playing);
  seconds(1.1);
  EXPECT_FALSE(PauseWindow::Instance()->IsShowing());
  EXPECT_EQ(scene(), "Classic 1");
  EXPECT_FALSE(engine.quitRequested());
}

// The stack goes from {Pause} to {Pause, Setting} and back to {Pause}. Each press undoes one
// layer, so play resumes only on the third.
TEST_F(BackKey, OverTheSettingsClosesThemAndStaysPaused) {
  load("Classic 1");
  key(Key::Back);
  WindowManager::Instance()->ShowPopup(WindowName::Setting);
  key(Key::Back);
  EXPECT_FALSE(SettingWindow::Instance()->IsShowing());
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Pause);
  EXPECT_EQ(WindowManager::Instance()->DialogStack, std::vector<WindowName>{WindowName::Pause});
  key(Key::Back);
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Playing);
}

TEST_F(BackKey, OverTheEndWindowOpensThePause) {
  load("Classic 1");
  // Show leaves EndLevel off the stack, so back has no entry to close; it opens Pause and EndLevel
  // stays visible.
  WindowManager::Instance()->Show(WindowName::EndLevel);
  key(Key::Back);
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
  EXPECT_TRUE(WindowManager::windowFor(WindowName::EndLevel)->IsShowing());
}

TEST_F(BackKey, DoesNothingInASceneWithoutThoseWindows) {
  // The scene has a manager but none of the windows the back rules look for, so the press must
  // fall through every rule without changing scene or quitting.
  engine.registerScene("Bare", [](Engine& e) { e.create("WindowManager").add<WindowManager>(); });
  load("Bare");
  key(Key::Back);
  EXPECT_EQ(scene(), "Bare");
  EXPECT_FALSE(engine.quitRequested());
}

// Unlike back, this key must not quit from the main menu, though in a level it opens the same
// window.
TEST_F(BackKey, ThePauseKeyPausesOnlyDuringPlay) {
  load("MainMenu");
  key(Key::Pause);
  EXPECT_FALSE(engine.quitRequested());
  load("Classic 1");
  key(Key::Pause);
  EXPECT_TRUE(PauseWindow::Instance()->IsShowing());
}

}  // namespace
}  // namespace gf::test
