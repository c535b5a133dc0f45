// The game's own advert: a full-screen card, closable after a visible 3 s countdown, that
// reports once whether it was watched to its end.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdManager.h"
#include "ads/HouseAds.h"
#include "platform/ui/Label.h"
#include "progress/SaveManager.h"
#include "scenes/LayoutCheck.h"
#include "ui/UiTestScenes.h"

namespace gf::test {
namespace {

class HouseAdsCard : public UiGame {
protected:
  HouseAds house;
  std::vector<AdResult> results;
  // The standing the game gives the card: the profile's progress over the levels loaded.
  int classicLevels = 80, adventureLevels = 80;
  void SetUp() override {
    house.standing = [this] {
      return PlayerStanding{standingOf(SaveManager::MyProfile().listLevelClassic, classicLevels),
                            standingOf(SaveManager::MyProfile().listLevelAdventure, adventureLevels)};
    };
    engine.setAds(&house);
    load("MainMenu");
    house.initialize("gemfall", false);
  }
  void TearDown() override { engine.setAds(nullptr); }
  void show() {
    house.show("interstitial", [this](AdResult r) { results.push_back(r); });
    frame();
  }
  HouseAdCard& card() { return *house.card()->get<HouseAdCard>(); }
  void tapClose() { tap(*card().closeButton); }
};

TEST_F(HouseAdsCard, ReadyOnlyForItsPlacementOnceInitialised) {
  HouseAds fresh;
  EXPECT_FALSE(fresh.isReady("interstitial"));
  fresh.initialize("gemfall", true);
  EXPECT_TRUE(fresh.isReady("interstitial"));
  EXPECT_FALSE(fresh.isReady("rewarded"));
  EXPECT_EQ(fresh.content("rewarded"), "");
  EXPECT_EQ(fresh.content("interstitial"), "house/othermode");
}

TEST_F(HouseAdsCard, CountsDownThenClosesAsSkippedBeforeItsEnd) {
  show();
  ASSERT_TRUE(house.showing());
  EXPECT_FALSE(house.isReady("interstitial"));  // one card at a time
  std::vector<std::string> seen{card().countdown->text};
  for (int i = 0; i < 2; ++i) {
    seconds(1);
    seen.push_back(card().countdown->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(card().closeButton->activeSelf());
  key(Key::Enter);  // not yet
  EXPECT_FALSE(card().closable());
  seconds(1.1);
  ASSERT_TRUE(card().closable());
  EXPECT_TRUE(card().closeButton->activeSelf());
  EXPECT_FALSE(card().countdown->object().activeSelf());
  tapClose();
  frame();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
  EXPECT_FALSE(house.showing());
  EXPECT_TRUE(house.isReady("interstitial"));
  EXPECT_EQ(house.content("interstitial"), "house/progress");  // the two cards take turns
}

TEST_F(HouseAdsCard, WatchedToItsEndItReportsFinishedOnce) {
  show();
  seconds(HouseAds::kLength + 0.2);
  EXPECT_TRUE(house.showing());  // it waits for the player
  key(Key::Enter);
  key(Key::Enter);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
}

TEST_F(HouseAdsCard, TheCardCoversEverythingAndTakesTheKeys) {
  engine.create("AdManager").add<AdManager>();
  AdManager::instance()->ShowInterstitial();
  frame();
  ASSERT_TRUE(house.showing());
  const Vec2 centre = engine.camera.worldToScreen(engine.camera.position);
  SceneObject* hit = engine.hitTest(centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->parent(), house.card());
  expectCleanScreen(*house.card(), "the other mode's card");
  key(Key::Back);  // the menu under it does not quit
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(HouseAdsCard, ProgressCardCountsTheWonLevels) {
  SaveManager::MyProfile().listLevelClassic[0].star = 3;
  SaveManager::MyProfile().listLevelClassic[1].star = 2;
  show();
  seconds(3.1);
  tapClose();
  frame();
  show();
  EXPECT_EQ(house.card()->findChild("Line1")->get<Label>()->text, "Classic: 2 of 80 levels, 5 stars");
  expectCleanScreen(*house.card(), "progress card");
  seconds(3.1);
  expectCleanScreen(*house.card(), "progress card, closable");
}

// The card counts the levels its caller loaded: a tree with fewer levels says so, in every
// mode and in the translations too.
TEST_F(HouseAdsCard, ProgressCardTellsTheLevelsLoaded) {
  SaveManager::MyProfile().listLevelAdventure[0].star = 1;
  classicLevels = 12;
  adventureLevels = 1;
  struct Case {
    const char* lang;
    const char* classic;
    const char* adventure;
  };
  const Case cases[] = {
      {"en", "Classic: 0 of 12 levels, 0 stars", "Adventure: 1 of 1 levels, 1 star"},
      {"de", "Klassisch: 0 von 12 Levels, 0 Sterne", "Abenteuer: 1 von 1 Levels, 1 Stern"},
      {"ja", "クラシック：12レベル中0クリア、星0個", "アドベンチャー：1レベル中1クリア、星1個"},
  };
  for (const Case& c : cases) {
    i18n::setLanguage(c.lang);
    show();  // the other mode's card first; the two take turns
    seconds(3.1);
    tapClose();
    frame();
    show();
    EXPECT_EQ(house.card()->findChild("Line1")->get<Label>()->text, c.classic) << c.lang;
    EXPECT_EQ(house.card()->findChild("Line2")->get<Label>()->text, c.adventure) << c.lang;
    seconds(3.1);
    tapClose();
    frame();
  }
  i18n::setLanguage("en");
}

// Without a standing to tell (no levels given by the game) only the other mode's card shows.
TEST_F(HouseAdsCard, WithoutAStandingOnlyTheOtherModeCardShows) {
  house.standing = nullptr;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(house.content("interstitial"), "house/othermode");
    show();
    seconds(3.1);
    tapClose();
    frame();
  }
}

TEST_F(HouseAdsCard, ShowingWhenNotReadyFailsAtOnce) {
  HouseAds fresh;
  engine.setAds(&fresh);
  fresh.show("interstitial", [this](AdResult r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
  EXPECT_FALSE(fresh.showing());
}

}  // namespace
}  // namespace gf::test
