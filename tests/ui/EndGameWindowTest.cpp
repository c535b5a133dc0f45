// The end-of-level windows: the score counts up, then the stars one per second, then the
// buttons; every second end window of a run asks for an advert; the buttons leave the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/RecordingAds.h"
#include "ui/UiTestScenes.h"
#include "ui/WindowManager.h"

namespace gf::test {
namespace {

// Drives the won and lost windows of a loaded level scene on simulated frames and checks what they
// show at given moments. A won window is filled with stars and score before it is shown, because
// showing it starts the count at once. Tests then step frames or seconds and read the live labels,
// scales and star objects. The recording ad service stands in for the real one, and the advert
// counter carries over from one scene load to the next.
class EndWindows : public UiGame {
protected:
  RecordingAds ads;
  void SetUp() override {
    engine.setAds(&ads);
    engine.create("AdManager").add<AdManager>();
    load("Classic 1");
  }
  // ads is a member of this class, so it is destroyed before the base part; the engine has to drop
  // its pointer first.
  void TearDown() override { engine.setAds(nullptr); }

  // Looked up at each call, since a test may load another scene and so get another window.
  EndGameWindow& won() { return *EndGameWindow::Instance(); }
  void win(int stars, int score) {
    won().SetInfo(stars, score);
    WindowManager::Instance()->Show(WindowName::EndLevel);
  }
  // A star counts only if its parents are active too, so a hidden window gives 0 whatever its
  // stars' own flags say.
  int starsShowing() {
    int n = 0;
    for (Sprite* s : won().star) n += s->object().activeInHierarchy();
    return n;
  }
  // An exact match: buttons still growing count as not up.
  bool buttonsUp() { return won().groupButton->localScale() == Vec3::one(); }
};

TEST_F(EndWindows, TheScoreCountsUpInTwentyFourStepsThenStarsThenButtons) {
  win(3, 2400);
  // Showing the window has already made the first step, 2400 / 24 = 100, so this text is the first
  // of the 24.
  std::vector<std::string> texts{won().score->text};
  // The size limit ends the loop if the count stalls, and the size check below then fails.
  while (won().tmpScore < 2400 && texts.size() < 100) {
    frame();
    texts.push_back(won().score->text);
  }
  ASSERT_EQ(texts.size(), 24u);
  EXPECT_EQ(texts.front(), "100");
  EXPECT_EQ(texts[1], "200");
  EXPECT_EQ(texts.back(), "2400");

  frame();
  EXPECT_EQ(starsShowing(), 1);
  seconds(1);
  EXPECT_EQ(starsShowing(), 2);
  EXPECT_FALSE(buttonsUp());
  seconds(1);
  EXPECT_EQ(starsShowing(), 3);
  EXPECT_FALSE(buttonsUp());
  seconds(2.1);
  EXPECT_TRUE(buttonsUp());
  EXPECT_EQ(won().star[2]->object().localScale(), Vec3::one());
}

TEST_F(EndWindows, EveryScoreIsReachedBeforeTheStars) {
  struct Case {
    // The step is score / 24 in whole numbers, but at least 1: 23 takes 23 steps of 1, and 47
    // still steps by 1. 2401 steps by 100 to 2400 and needs a 25th step, cut to land on the exact
    // score.
    int score, frames;
  } cases[] = {{1, 1}, {23, 23}, {24, 24}, {25, 25}, {47, 47}, {2400, 24}, {2401, 25}};
  for (const Case& c : cases) {
    load("Classic 1");
    win(1, c.score);
    // Starts at 1 for the step made while the window was being shown.
    int n = 1;
    while (won().tmpScore < c.score && n < 200) {
      frame();
      ++n;
    }
    EXPECT_EQ(won().score->text, std::to_string(c.score));
    EXPECT_EQ(n, c.frames) << c.score;
    frame();
    EXPECT_EQ(starsShowing(), 1) << c.score;
  }
}

TEST_F(EndWindows, AScoreOfZeroSkipsTheCountAndKeepsTheText) {
  // A marker text: it would be overwritten if even one count step ran.
  won().score->text = "--";
  win(2, 0);
  EXPECT_EQ(starsShowing(), 1);
  EXPECT_EQ(won().score->text, "--");
  seconds(3);
  EXPECT_EQ(starsShowing(), 2);
  EXPECT_TRUE(buttonsUp());
}

TEST_F(EndWindows, HidingTakesTheStarsAway) {
  win(3, 0);
  seconds(3);
  WindowManager::Instance()->Hide(WindowName::EndLevel);
  EXPECT_EQ(starsShowing(), 0);
  // The count above is 0 as soon as a parent is inactive; this checks that each star itself was
  // switched off.
  for (Sprite* s : won().star) EXPECT_FALSE(s->object().activeSelf());
}

TEST_F(EndWindows, EverySecondEndWindowOfTheRunAsksForAnAdvert) {
  // Lost, lost, won, won, lost, won: each in a scene of its own, as the player meets them.
  const bool wins[] = {false, false, true, true, false, true};
  std::vector<int> shows;
  for (bool w : wins) {
    load("Classic 1");
    LevelManager::Instance()->TimeOfLevel = 90;
    // Time left decides the outcome here: 45 of 90 seconds for a win, 0 for a loss.
    LevelManager::Instance()->CurrentTimeOfLevel(w ? 45.f : 0.f);
    LevelManager::Instance()->EndGame();
    // The running total of adverts, so a repeated number means that this window asked for none.
    shows.push_back(ads.shows());
    ads.close();
  }
  EXPECT_EQ(shows, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  EXPECT_EQ(EndGameWindow::numToAds(), 0);
}

TEST_F(EndWindows, AClosedAdvertLeavesTheEndWindowAsItWas) {
  // Primes the counter so that the very next end window asks for an advert.
  EndGameWindow::numToAds() = 1;
  win(2, 480);
  ASSERT_EQ(ads.shows(), 1);
  frames(5);
  ads.close(AdResult::Skipped);
  seconds(4);
  EXPECT_EQ(scene(), "Classic 1");
  EXPECT_TRUE(won().IsShowing());
  EXPECT_EQ(won().score->text, "480");
  EXPECT_EQ(starsShowing(), 2);
  EXPECT_TRUE(buttonsUp());
}

TEST_F(EndWindows, TheLostWindowShowsItsTextThenItsButtons) {
  DeadWindow& lost = *DeadWindow::Instance();
  WindowManager::Instance()->Show(WindowName::Death);
  seconds(0.5);
  EXPECT_GT(lost.labelOver->object().localScale().x, 0.5f);
  EXPECT_EQ(lost.buttonGroup->localScale(), Vec3(0, 0, 0));
  seconds(1.6);
  EXPECT_EQ(lost.buttonGroup->localScale(), Vec3::one());
}

TEST_F(EndWindows, ButtonsLeaveTheLevel) {
  struct Case {
    const char* level;
    bool won;
    // A function rather than a pointer, because the button exists only once the case's level is
    // loaded.
    Button* (*button)();
    const char* loads;
  } cases[] = {
      {"Adventure 7", true, [] { return EndGameWindow::Instance()->playButton; }, "Adventure 8"},
      {"Classic 79", true, [] { return EndGameWindow::Instance()->playButton; }, "Classic 80"},
      {"Classic 80", true, [] { return EndGameWindow::Instance()->playButton; }, "ClassicLevel"},
      {"Adventure 80", true, [] { return EndGameWindow::Instance()->playButton; }, "AdventureLevel"},
      {"Adventure 3", true, [] { return EndGameWindow::Instance()->restartButton; }, "Adventure 3"},
      {"Adventure 3", true, [] { return EndGameWindow::Instance()->mainMenuButton; }, "AdventureLevel"},
      {"Classic 5", false, [] { return DeadWindow::Instance()->restartButton; }, "Classic 5"},
      {"Classic 5", false, [] { return DeadWindow::Instance()->mainMenuButton; }, "ClassicLevel"},
  };
  for (const Case& c : cases) {
    load(c.level);
    // A restart loads a scene of the same name, so only a new object id proves that the level was
    // really loaded again.
    const ObjectId before = LevelManager::Instance()->object().id();
    if (c.won)
      win(1, 0);
    else
      WindowManager::Instance()->Show(WindowName::Death);
    // Enough for either window: a score of 0 skips the count, and one star leaves no wait for
    // others.
    seconds(2.2);
    tap(c.button());
    frame();
    EXPECT_EQ(scene(), c.loads) << c.level;
    // The level selection scenes may have no LevelManager to compare.
    if (LevelManager::Instance()) {
      EXPECT_NE(LevelManager::Instance()->object().id(), before) << c.level;
    }
  }
}

}  // namespace
}  // namespace gf::test
