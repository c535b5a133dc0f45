// The level select: items from the profile, digits, locks and stars; pressing an item; the
// page dots.
#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "progress/ManagerProfile.h"
#include "ui/LevelItem.h"
#include "ui/LevelWindow.h"
#include "ui/ShowDotPage.h"
#include "ui/UiTestScenes.h"

namespace gf::test {
namespace {

// Checks the level select against the player's profile, then its presses and its paging. Tests
// that need progress change the profile before loading the scene, and the helpers then read what
// the window shows from the active state of its sprites. Paging is tested both by placing the grid
// and calling OnStopped by hand, and by pointer drags run frame by frame.
class LevelSelect : public UiGame {
protected:
  LevelWindow& w() { return *LevelWindow::Instance(); }
  // Levels count from 1 and the list from 0, so level 80 is entry 79.
  LevelItem& item(int n) { return *w().listLevel[std::size_t(n - 1)]; }
  int stars(int n) {
    int s = 0;
    for (Sprite* st : item(n).star) s += st->object().activeSelf();
    return s;
  }
  bool locked(int n) { return item(n).lockSprite->object().activeSelf(); }
  ShowDotPage& dots() { return *engine.find("Dots")->get<ShowDotPage>(); }
  // Gives the page of the lit dot only when exactly one is lit. Otherwise the result is negative
  // and tells the count: none gives -1, two give -3, so a wrong number of dots can't pass for a
  // page.
  int litDot() {
    int lit = -1, count = 0;
    for (std::size_t i = 0; i < dots().dotPage.size(); ++i)
      if (dots().dotPage[i]->visible) {
        lit = int(i);
        ++count;
      }
    return count == 1 ? lit : -count - 1;
  }
};

TEST_F(LevelSelect, ANewPlayerHasOnlyLevelOneOpenInEachMode) {
  for (const char* select : {"ClassicLevel", "AdventureLevel"}) {
    load(select);
    ASSERT_EQ(w().listLevel.size(), 80u);
    EXPECT_FALSE(locked(1)) << select;
    for (int n = 2; n <= 80; ++n) EXPECT_TRUE(locked(n)) << select << " " << n;
    for (int n = 1; n <= 80; ++n) EXPECT_EQ(stars(n), 0);
  }
}

TEST_F(LevelSelect, AWonLevelShowsItsStarsAndOpensTheNext) {
  auto& classic = SaveManager::MyProfile().listLevelClassic;
  // The profile list counts from 0, so these entries are levels 2 and 3, while RecordWin takes the
  // level number itself. The win on 3 is what opens level 4.
  classic[1].unlock = classic[2].unlock = true;
  ASSERT_TRUE(PlayerProfile::RecordWin(classic, 3, 2, 1500));
  load("ClassicLevel");
  EXPECT_EQ(stars(3), 2);
  EXPECT_FALSE(locked(3));
  EXPECT_FALSE(locked(4));
  EXPECT_TRUE(locked(5));
  EXPECT_EQ(stars(4), 0);
  // The modes keep separate progress: the classic win must leave adventure level 3 without stars
  // and level 2 locked.
  load("AdventureLevel");
  EXPECT_EQ(stars(3), 0);
  EXPECT_TRUE(locked(2));
  EXPECT_TRUE(locked(4));
}

TEST_F(LevelSelect, PressingAnOpenLevelLoadsItAndALockedOneDoesNothing) {
  struct Case {
    const char* select;
    int level;
    const char* loads;
  } cases[] = {
      {"ClassicLevel", 1, "Classic 1"}, {"AdventureLevel", 1, "Adventure 1"},
      {"ClassicLevel", 2, "ClassicLevel"}, {"AdventureLevel", 17, "AdventureLevel"},
  };
  for (const Case& c : cases) {
    load(c.select);
    // Items off the first page are brought into view first, as the player would swipe.
    engine.find("LevelGrid")->get<ScrollView>()->setContentPosition({-960.f * float((c.level - 1) / 20), 0});
    // Integer division gives the page: (17 - 1) / 20 is 0, so level 17 is pressed with the grid at
    // 0, while a level 26 would need it at -960.
    tap(item(c.level).playButton);
    frame();
    EXPECT_EQ(scene(), c.loads) << c.select << " " << c.level;
  }
}

TEST_F(LevelSelect, ALevelThatCannotBePlayedIsLockedWithAWarning) {
  // This select gets its own levelPlayable check, which refuses level 1 alone. Level 1 is open to
  // a new player, so its lock here can come only from that check.
  engine.registerScene("CheckedSelect", [](Engine& e) {
    MenuScenesConfig cfg;
    cfg.levelPlayable = [](ModeGame, int n) { return n != 1; };
    buildLevelSelect(e, ModeGame::Classic, cfg);
  });
  load("CheckedSelect");
  EXPECT_TRUE(locked(1));
  EXPECT_TRUE(item(1).warning->object().activeSelf());
  // The warning marks a level that can't be played, not one that is merely still to be won.
  EXPECT_FALSE(item(2).warning->object().activeSelf());
  tap(item(1).playButton);
  frame();
  EXPECT_EQ(scene(), "CheckedSelect");
}

TEST_F(LevelSelect, ALevelWithoutAScenePlaysNothingAndWarns) {
  // The item helpers go through LevelWindow::Instance(), so after the load below they read the
  // window built in this second engine, not one in the fixture's.
  Engine game;  // a game whose level 1 alone has a file that loads
  SaveManager::MyProfile().NewPlayer();
  registerMenuScenes(game);
  game.registerScene("Classic 1", [](Engine& e) { addLevelWindows(e, {}); });
  // Level 2 is opened in the profile so that its lock below must come from its lack of a scene,
  // not from missing progress.
  SaveManager::MyProfile().listLevelClassic[1].unlock = true;
  game.loadSceneNow("ClassicLevel");
  EXPECT_FALSE(item(1).warning->object().activeSelf());
  EXPECT_FALSE(locked(1));
  EXPECT_TRUE(item(2).warning->object().activeSelf());
  EXPECT_TRUE(locked(2));
}

TEST_F(LevelSelect, TheBackButtonReturnsToTheMainMenu) {
  load("AdventureLevel");
  tap(w().backButton);
  frame();
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(LevelSelect, LevelClickRemembersTheLevelAndFindsNoSuchScene) {
  load("ClassicLevel");
  // Calls the handler directly, since a tap would load "Classic 5" or do nothing. The handler
  // stores the ID before it looks for "Level 5", a name no scene here has, so the ID changes while
  // the scene stays.
  w().LevelClick(item(5).object());
  frame();
  EXPECT_EQ(ManagerProfile::ID(), 5);
  EXPECT_EQ(scene(), "ClassicLevel");
  EXPECT_TRUE(Log::contains("no scene named \"Level 5\""));
}

TEST_F(LevelSelect, DigitsOfTheLevelNumber) {
  load("ClassicLevel");
  LevelItem& it = item(1);
  // Digits stand 50 apart and are centred as a group: one sits at 0, two at -25 and 25, three at
  // -50, 0 and 50.
  struct Case {
    int number;
    std::vector<std::string> pictures;
    std::vector<float> xs;
  } cases[] = {
      {7, {"ui/digit/7"}, {0}},
      {42, {"ui/digit/4", "ui/digit/2"}, {-25, 25}},
      {80, {"ui/digit/8", "ui/digit/0"}, {-25, 25}},
      {105, {"ui/digit/1", "ui/digit/0", "ui/digit/5"}, {-50, 0, 50}},
      {3, {"ui/digit/3"}, {0}},  // back to one digit: the others go
  };
  for (const Case& c : cases) {
    // The same item is used for all the numbers, so digits left over from a longer number would
    // show up in the next case.
    it.SetNumber(c.number);
    for (std::size_t i = 0; i < 3; ++i) {
      Sprite* s = it.numLabel[i];
      ASSERT_EQ(s->object().activeSelf(), i < c.pictures.size()) << c.number << " digit " << i;
      if (i >= c.pictures.size()) continue;
      EXPECT_EQ(s->picture, c.pictures[i]) << c.number;
      EXPECT_FLOAT_EQ(s->object().localPosition().x, c.xs[i]) << c.number;
    }
  }
  // Object names pad the level number to three digits, while the ID is the plain number.
  EXPECT_NE(engine.find("Level065"), nullptr);
  EXPECT_EQ(engine.find("Level065")->get<LevelItem>()->ID, 65);
}

TEST_F(LevelSelect, StarsAreNeverHiddenByAnUpdate) {
  load("ClassicLevel");
  // NumStar turns stars on but never off, so 3 followed by 1 still shows three.
  item(1).NumStar(3);
  item(1).NumStar(1);
  EXPECT_EQ(stars(1), 3);
}

TEST_F(LevelSelect, ThePageDotFollowsWhereTheGridStops) {
  // A page counts once the grid has moved its full 960 units: -959.9 is still page 0 and -960 is
  // page 1. There is no rounding to the nearest page here, so the grid has to land exactly on a
  // page for the right dot to light.
  struct Case {
    float x;
    int page;
  } cases[] = {{0, 0}, {-959.9f, 0}, {-960, 1}, {-1919.9f, 1}, {-1920, 2}, {-2880, 3}};
  for (const Case& c : cases) EXPECT_EQ(ShowDotPage::PageAt(c.x), c.page) << c.x;

  load("ClassicLevel");
  EXPECT_EQ(litDot(), 0);
  ScrollView& grid = *dots().listRoot;
  grid.setContentPosition({-1919.9f, 0});
  // Placing the grid by hand is followed by an explicit OnStopped, which picks the dot from the
  // grid's position at that moment.
  dots().OnStopped();
  EXPECT_EQ(litDot(), 1);
  EXPECT_TRUE(Log::contains("page 1"));
  grid.setContentPosition({-1920, 0});
  dots().OnStopped();
  EXPECT_EQ(litDot(), 2);
}

// The padlock of a locked level sits below its number, never over a digit.
TEST_F(LevelSelect, TheLockLeavesTheNumberClear) {
  load("ClassicLevel");
  // One number of a single digit and two of two digits, so both digit layouts are checked against
  // the lock.
  for (int n : {2, 15, 80}) {
    const LevelItem& it = item(n);
    ASSERT_TRUE(it.lockSprite->object().activeInHierarchy()) << n;
    const Sprite& lock = *it.lockSprite;
    // Positions are centres, so half the height, scaled to the world, gives the lock's top edge;
    // the digit's bottom edge is found the same way.
    const float lockTop = lock.object().position().y + lock.size.y / 2 * lock.object().worldMatrix().scaleY();
    for (const Sprite* d : it.numLabel) {
      if (!d->object().activeInHierarchy()) continue;
      const float digitBottom = d->object().position().y - d->size.y / 2 * d->object().worldMatrix().scaleY();
      EXPECT_LE(lockTop, digitBottom + 1e-3f) << "level " << n;
    }
  }
  EXPECT_FALSE(item(1).lockSprite->object().activeInHierarchy());
}

TEST_F(LevelSelect, ADragLetGoBetweenPagesLandsOnTheNearestAtOnce) {
  load("ClassicLevel");
  ScrollView& grid = *dots().listRoot;
  const Vec2 from = engine.camera.worldToScreen(item(6).object().position());
  // Levels 6 and 26 are 20 apart and so hold the same place on neighbouring pages; the distance
  // between them on screen is one page in pixels.
  const float pagePixels = engine.camera.worldToScreen(item(26).object().position()).x - engine.camera.worldToScreen(item(6).object().position()).x;
  // Slowly (no flick) a third of a page, then two thirds of one: back to page 0, on to page 1.
  for (const auto& [share, page] : {std::pair{0.3f, 0}, std::pair{0.7f, 1}}) {
    // Both drags start from page 0, or the second would depend on where the first one landed.
    grid.setContentPosition({0, 0});
    engine.pointerDown(from);
    frame();
    for (int i = 1; i <= 60; ++i) {
      engine.pointerMove({from.x - pagePixels * share * float(i) / 60, from.y});
      frame();
    }
    for (int i = 0; i < 30; ++i) frame();  // held still: the speed dies away
    engine.pointerUp({from.x - pagePixels * share, from.y});
    frame();
    // The grid must already be on the page one frame after the release: 0 for a drag of 0.3 of a
    // page, -960 for 0.7.
    EXPECT_EQ(grid.contentPosition().x, -ShowDotPage::kPageWidth * float(page)) << share;
    EXPECT_EQ(litDot(), page) << share;
  }
}

TEST_F(LevelSelect, SwipingTurnsAPageAndLightsItsDot) {
  load("ClassicLevel");
  ScrollView& grid = *dots().listRoot;
  const Vec2 from = engine.camera.worldToScreen(item(6).object().position());
  engine.pointerDown(from);
  // Fifty pixels a frame and no pause before letting go, so the grid still has speed at the
  // release, unlike in the slow drag above.
  for (int i = 1; i <= 10; ++i) {
    engine.pointerMove({from.x - 50.f * float(i), from.y});
    frame();
  }
  engine.pointerUp({from.x - 500, from.y});
  frame();
  // In the release's own frame: the grid on the page, its dot lit.
  EXPECT_EQ(grid.contentPosition().x, -ShowDotPage::kPageWidth);
  EXPECT_EQ(litDot(), 1);
  EXPECT_FALSE(grid.moving());
  // A second later the page and dot must be unchanged, which rules out any late drift.
  seconds(1);
  EXPECT_EQ(grid.page(), 1);
  EXPECT_EQ(litDot(), 1);
  EXPECT_EQ(scene(), "ClassicLevel");  // a drag is no press on the item under it
}

}  // namespace
}  // namespace gf::test
