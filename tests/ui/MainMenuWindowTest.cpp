// The main menu: a press acts after delayTransition; the lock keeps a second choice out, the
// more button does not take it, and a later press during the wait replaces the action.
#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/ui/Label.h"
#include "ui/MainMenuWindow.h"
#include "ui/UiTestScenes.h"

namespace gf::test {
namespace {

// Presses the main menu's buttons and checks what is scheduled, what is locked and what finally
// happens. A tap only queues the action, so a test looks at the pending calls and the lock first,
// then lets the transition delay pass and reads the scene or the opened addresses. SetUp waits a
// second because buttons still popping in have not reached their full size.
class MainMenu : public UiGame {
protected:
  void SetUp() override {
    load("MainMenu");
    seconds(1);  // the buttons have popped in
  }
  MainMenuWindow& menu() { return *MainMenuWindow::Instance(); }
  // Counts the delayed calls queued for this menu, which shows whether a press was accepted before
  // any of them runs.
  int pending() { return engine.scheduler.count(&menu(), "ActionButton"); }
  // The cast to a reference throws if the engine has another kind of opener, so a test can't go on
  // with a wrong list.
  std::vector<std::string>& opened() { return dynamic_cast<NoUrlOpener&>(engine.urls()).opened; }
  void waitTransition() { seconds(menu().delayTransition + 0.05); }
};

TEST_F(MainMenu, ClassicPressedTwiceActsOnce) {
  tap(menu().classicButton);
  tap(menu().classicButton);
  EXPECT_EQ(pending(), 1);
  EXPECT_TRUE(menu().isLock);
  // A tenth of a second before the delay ends, nothing may have happened yet.
  seconds(menu().delayTransition - 0.1);
  EXPECT_EQ(scene(), "MainMenu");
  waitTransition();
  EXPECT_EQ(scene(), "ClassicLevel");
}

TEST_F(MainMenu, MoreThenAdventureLoadsAdventureAndOpensNothing) {
  tap(menu().moreButton);
  tap(menu().adventureButton);
  // The more button leaves the menu unlocked, so both presses queue a call. The calls act on the
  // shared idButton, which the later press has set to 1, so adventure loads and no address is
  // opened.
  EXPECT_EQ(pending(), 2);
  EXPECT_EQ(menu().idButton, 1);
  waitTransition();
  EXPECT_EQ(scene(), "AdventureLevel");
  EXPECT_TRUE(opened().empty());
}

TEST_F(MainMenu, EachButtonDoesItsOwnThing) {
  struct Case {
    Button* MainMenuWindow::*button;
    const char* scene;
    const char* url;
  } cases[] = {
      {&MainMenuWindow::classicButton, "ClassicLevel", nullptr},
      {&MainMenuWindow::adventureButton, "AdventureLevel", nullptr},
      {&MainMenuWindow::moreButton, "MainMenu", "store"},
      {&MainMenuWindow::policyButton, "MainMenu", "policy"},
  };
  for (const Case& c : cases) {
    load("MainMenu");
    seconds(1);
    // The opener belongs to the engine and outlives scene loads, so addresses from the case before
    // are cleared.
    opened().clear();
    menu().storeUrl = "https://example.org/store";
    menu().policyUrl = "https://example.org/policy";
    tap(menu().*c.button);
    // Three frames are a twentieth of a second, early enough to catch the button enlarged before
    // the menu acts.
    frames(3);
    EXPECT_GT((menu().*c.button)->object().localScale().x, 1.0f);  // the press animation
    waitTransition();
    EXPECT_EQ(scene(), c.scene);
    if (c.url) {
      EXPECT_EQ(opened(), std::vector<std::string>{std::string("https://example.org/") + c.url});
    } else {
      EXPECT_TRUE(opened().empty());
    }
  }
}

TEST_F(MainMenu, ThePolicyLocksTheMenuUntilThePlayerComesBack) {
  tap(menu().policyButton);
  waitTransition();
  engine.input.focusLost();  // the browser comes up
  tap(menu().classicButton);
  waitTransition();
  EXPECT_EQ(scene(), "MainMenu");
  // The time limit on the lock is only for when no browser appears; once the focus is lost,
  // waiting past it must not unlock.
  seconds(MainMenuWindow::kLockWithoutBrowser + 1);
  EXPECT_TRUE(menu().isLock) << "still in the browser";
  engine.input.focusGained();  // back from the browser
  frame();
  EXPECT_FALSE(menu().isLock);
  tap(menu().classicButton);
  waitTransition();
  EXPECT_EQ(scene(), "ClassicLevel");
}

// No browser takes the focus (or the page cannot be opened): the menu does not stay locked.
TEST_F(MainMenu, TheLockGoesWhenNoBrowserComesUpOrThePageCannotOpen) {
  tap(menu().policyButton);
  waitTransition();
  EXPECT_TRUE(menu().isLock);
  // The two waits fall on either side of the limit: 0.2 seconds short of it, then 0.2 beyond.
  seconds(MainMenuWindow::kLockWithoutBrowser - 0.2);
  EXPECT_TRUE(menu().isLock);
  seconds(0.4);
  EXPECT_FALSE(menu().isLock);

  menu().policyUrl = "file:///etc/passwd";  // refused: it never opens
  tap(menu().policyButton);
  waitTransition();
  // A refused address frees the menu as soon as the action runs, without waiting for the limit.
  EXPECT_FALSE(menu().isLock);
  tap(menu().classicButton);
  waitTransition();
  EXPECT_EQ(scene(), "ClassicLevel");
}

TEST_F(MainMenu, ShowingAgainReleasesTheLockAndResetsTheButtons) {
  tap(menu().adventureButton);
  // Showing must undo what a press left behind, since a lock kept from before would make the menu
  // ignore its buttons.
  menu().Show(true);
  EXPECT_FALSE(menu().isLock);
  EXPECT_EQ(menu().adventureButton->object().localScale(), Vec3::one());
}

TEST_F(MainMenu, ThePlayersProgressIsWrittenWhenShown) {
  // A new profile has no stars, which gives the invitation instead of a count.
  EXPECT_EQ(menu().progressLabel->text, "Your first level awaits!");
  // Both modes are added up, and levels without stars don't count: 3 + 2 in classic and 1 in
  // adventure make 6 stars in 3 levels.
  struct Case {
    std::vector<int> classicStars, adventureStars;
    const char* text;
  } cases[] = {
      {{1}, {}, "1 star in 1 level"},
      {{3, 2}, {0, 0, 1}, "6 stars in 3 levels"},
  };
  for (const Case& c : cases) {
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    for (std::size_t i = 0; i < c.classicStars.size(); ++i) SaveManager::MyProfile().listLevelClassic[i].star = c.classicStars[i];
    for (std::size_t i = 0; i < c.adventureStars.size(); ++i)
      SaveManager::MyProfile().listLevelAdventure[i].star = c.adventureStars[i];
    menu().Show(true);
    EXPECT_EQ(menu().progressLabel->text, c.text);
  }
}

TEST_F(MainMenu, ExitQuits) {
  tap(menu().exitButton);
  // Exit asks to quit at once, so no transition is waited for.
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenu, AddressesOtherThanWebPagesAreRefused) {
  menu().policyUrl = "file:///etc/passwd";
  tap(menu().policyButton);
  waitTransition();
  EXPECT_TRUE(opened().empty());
  EXPECT_TRUE(Log::contains("refused to open address"));
}

}  // namespace
}  // namespace gf::test
