// The splash: the profile is loaded, the play button comes after 5 s, and play leads to the
// main menu, through an advert when one is ready. The back key quits at any time.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/Admenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "ui/RecordingAds.h"
#include "ui/UiTestScenes.h"

namespace gf::test {
namespace {

// Fixture that opens the splash with a recording advert service and a blank profile, so each test
// sees what the splash itself does.
class Splash : public UiGame {
protected:
  RecordingAds ads;
  void SetUp() override {
    // Attached before the scene loads, so that the very first call, initialize, is recorded too.
    engine.setAds(&ads);
    // The profile is static and would carry over from an earlier test; blanked here, the 80 levels
    // checked below must come from the splash.
    SaveManager::MyProfile() = {};
    load(kSplashScene);
  }
  // The recorder is a member of this fixture and dies before the inherited part, so the engine
  // must let go of it first.
  void TearDown() override { engine.setAds(nullptr); }
  Admenu& splash() { return *Admenu::Instance(); }
  bool playShowing() { return splash().playButton->object().activeInHierarchy(); }
  bool loadingShowing() { return splash().loading->object().activeInHierarchy(); }
  void untilPlay() { seconds(Admenu::kLoadingSeconds + 0.05); }
};

TEST_F(Splash, LoadsTheProfileAndOffersPlayAfterFiveSeconds) {
  EXPECT_EQ(SaveManager::MyProfile().listLevelClassic.size(), 80u);
  EXPECT_TRUE(loadingShowing());
  EXPECT_FALSE(playShowing());
  // The two waits bracket the limit: 4.9 s is still too early, 4.9 + 0.15 = 5.05 s is past it.
  seconds(4.9);
  EXPECT_FALSE(playShowing());
  seconds(0.15);
  EXPECT_TRUE(playShowing());
  EXPECT_FALSE(loadingShowing());
  EXPECT_TRUE(Log::contains("hasAd false"));
  EXPECT_EQ(ads.calls.front(), "initialize gemfall");
}

TEST_F(Splash, PlayWithAnAdvertReadyShowsItAndTheMenuFollowsWhateverItsResult) {
  for (AdResult r : {AdResult::Finished, AdResult::Skipped, AdResult::Failed}) {
    // The round before ended in the main menu, so each result needs a new splash. The recorder
    // keeps counting across rounds, hence the comparison with the count before the tap.
    load(kSplashScene);
    untilPlay();
    const int before = ads.shows();
    tap(splash().playButton);
    frame();
    EXPECT_EQ(ads.shows(), before + 1);
    EXPECT_EQ(scene(), kSplashScene);
    EXPECT_TRUE(AdManager::instance()->IsShowingAd());
    ads.close(r);
    frame();
    EXPECT_EQ(scene(), "MainMenu") << int(r);
  }
}

TEST_F(Splash, PlayWithoutAnAdvertGoesStraightToTheMenu) {
  ads.ready = false;
  untilPlay();
  tap(splash().playButton);
  frame();
  EXPECT_EQ(ads.shows(), 0);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Splash, AReadyPlacementWithNothingShowableKeepsThePlayerHere) {
  // The placement still reports ready but has nothing to show: unlike the case with ready false,
  // play must not fall through to the menu.
  ads.offer.clear();
  untilPlay();
  tap(splash().playButton);
  tap(splash().playButton);
  frame();
  EXPECT_EQ(ads.shows(), 0);
  EXPECT_EQ(scene(), kSplashScene);
  ads.offer = "advert";
  tap(splash().playButton);  // each press tries again
  EXPECT_EQ(ads.shows(), 1);
}

TEST_F(Splash, WithHasAdPlayWaitsForAnAdvert) {
  // hasAd is fixed when the scene is built, so this case needs a scene of its own. With it set, a
  // tap without an advert stays on the splash, where the default setting would go to the menu.
  engine.registerScene("SplashWaitingForAds", [](Engine& e) {
    MenuScenesConfig cfg;
    cfg.hasAd = true;
    buildSplash(e, cfg);
  });
  load("SplashWaitingForAds");
  EXPECT_TRUE(Log::contains("hasAd true"));
  ads.ready = false;
  untilPlay();
  tap(splash().playButton);
  frame();
  EXPECT_EQ(scene(), "SplashWaitingForAds");
  ads.ready = true;
  tap(splash().playButton);
  ads.close();
  frame();
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Splash, TheBackKeyQuitsDuringTheWaitAndAfter) {
  seconds(2);
  key(Key::Back);
  EXPECT_TRUE(engine.quitRequested());
  // The first engine has already been asked to quit, so its flag could not show that the second
  // key press works.
  Engine other;  // a fresh run, back pressed once play is offered
  RecordingAds otherAds;
  other.setAds(&otherAds);
  registerMenuScenes(other);
  other.loadSceneNow(kSplashScene);
  // 120 frames of 0.05 s make 6 s, past the 5 s wait.
  for (int i = 0; i < 120; ++i) other.frame(0.05);
  other.input.keyPressed(Key::Back);
  other.frame(0.05);
  EXPECT_TRUE(other.quitRequested());
}

TEST_F(Splash, TheAdvertManagerOutlivesTheSplashAndIsMadeOnce) {
  AdManager* manager = AdManager::instance();
  ASSERT_NE(manager, nullptr);
  ads.ready = false;
  untilPlay();
  tap(splash().playButton);
  frame();
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(AdManager::instance(), manager);
  EXPECT_EQ(Admenu::Instance(), nullptr);
  load(kSplashScene);
  // Loading the splash a second time must keep the existing manager, not replace it.
  EXPECT_EQ(AdManager::instance(), manager);
  // Outside the splash, a closed advert leaves the player where they are.
  load("ClassicLevel");
  ads.ready = true;
  // Shown directly, with no play button involved, so closing it has no menu to lead to.
  manager->ShowInterstitial();
  ads.close();
  frame();
  EXPECT_EQ(scene(), "ClassicLevel");
}

}  // namespace
}  // namespace gf::test
