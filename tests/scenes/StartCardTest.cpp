// The level's start card: it holds the level as the pause does, a tap or a key starts play,
// the back key leaves; it reads true (goal, time, stars, intro, gravity) and fits its card; and
// the end of the level explains itself (the banner, the loss window's reason).
#include <gtest/gtest.h>

#include <string>

#include "LayoutCheck.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "goals/WinningConditions.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/LevelTexts.h"
#include "ui/PauseWindow.h"
#include "ui/StartCard.h"

namespace gf::test {
namespace {

// Parses two small levels, one that collects colours in Adventure and one that asks for a score in
// Classic, and plays them as full level scenes, with or without the start card. The fixture
// registers and loads the scene, then steps the engine at 60 frames a second. The tests act
// through taps, keys and added score, and read the outcome from the goals, the level manager and
// the window singletons, which exist only once a level is loaded. The last test needs no engine:
// it checks the wording and the star arithmetic directly.
const char* kCollectLevel = R"({
  "level": {"ID": 7, "mode": "Adventure",
            "intro": "Locked gems cannot be swapped: match them where they stand to free them."},
  "gameManager": {"boardWidth": 8, "boardHeight": 8, "NumOfActiveType": 5, "eliminatePreStartMatch": true},
  "pieces": [{"kind": "NormalPiece", "skins": 5}, {"kind": "HorizontalPiece", "skins": 5},
             {"kind": "VerticalPiece", "skins": 5}, {"kind": "BombPiece", "skins": 5}, {"kind": "SpecialFive", "skins": 1}],
  "goals": {"isTimerGame": true, "TimeGiven": 90, "isGetTypesGame": true,
            "numToGet": [1234, 0, 2345, 0, 3456, 0, 0, 0, 0]}
})";

// Sixty seconds to reach 2,500 points; the tests below choose their scores just around that
// target.
const char* kScoreLevel = R"({
  "level": {"ID": 12, "mode": "Classic", "intro": "A short line."},
  "gameManager": {"boardWidth": 8, "boardHeight": 10, "NumOfActiveType": 5, "eliminatePreStartMatch": true},
  "pieces": [{"kind": "NormalPiece", "skins": 5}],
  "goals": {"isTimerGame": true, "TimeGiven": 60, "isScoreGame": true, "scoreToReach": 2500}
})";

class StartCardScene : public ::testing::Test {
protected:
  Engine engine;
  void SetUp() override {
    Log::setEcho(false);
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    engine.registerScene("ClassicLevel", [](Engine&) {});
    engine.registerScene("AdventureLevel", [](Engine&) {});
  }
  void load(const char* text, bool card = true) {
    // The counter gives each load a scene name of its own, so one test can load several levels in
    // the same engine.
    const std::string name = "Level " + std::to_string(++loads_);
    const LevelLoad l = parseLevel(text, "test.json", isPieceKindName);
    ASSERT_TRUE(l.ok()) << l.error;
    LevelSceneSetup setup;
    setup.startCard = card;
    registerLevelScene(engine, name, std::make_shared<LevelData>(*l.level), setup);
    engine.loadSceneNow(name);
    // One frame is run so that the tests see a level that has started. This is why the clock
    // already reads 1 when there is no card.
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Adding 0.5 rounds to the nearest frame; a plain cast could lose one where a product such as
  // 2.6 * 60 falls just short of 156.
  void run(double s) { frames(int(s * 60 + 0.5)); }
  WinningConditions& goals() { return *PlexUtils::wc(); }
  int loads_ = 0;
  // Valid only after a load with the card: without one the instance is null.
  StartCard& card() { return *StartCard::Instance(); }
};

TEST_F(StartCardScene, TheCardHoldsTheClockAndTheBoardUntilATapStartsPlay) {
  load(kScoreLevel);
  ASSERT_TRUE(card().IsShowing());
  run(5);
  EXPECT_EQ(goals().timeKeeper, 0) << "not even the clock's first second counts under the card";
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Pause);
  EXPECT_TRUE(PlexUtils::gm()->isPause());
  // A tap anywhere: on the veil that covers the screen.
  const Vec2 at{float(engine.camera.screenWidth) * 0.2f, float(engine.camera.screenHeight) * 0.9f};
  // Press and release are put in separate frames, so the engine sees first a held pointer and then
  // a let-go one.
  engine.pointerDown(at);
  frames(1);
  engine.pointerUp(at);
  frames(1);
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Playing);
  EXPECT_FALSE(PlexUtils::gm()->isPause());
  // Play resumes with the tap itself, while the card is given half a second to go.
  run(0.5);
  EXPECT_FALSE(card().IsShowing());
  run(2.6);
  // About 3.1 s have passed since the tap. As the first second counts at once, 4 is the most the
  // clock can show.
  EXPECT_GE(goals().timeKeeper, 2);  // the clock runs from the tap
  EXPECT_LE(goals().timeKeeper, 4);
}

TEST_F(StartCardScene, AnyKeyPlaysTheBackKeyLeavesForTheLevelSelect) {
  load(kScoreLevel);
  engine.input.keyPressed(Key::Right);
  frames(1);
  EXPECT_TRUE(card().played());
  EXPECT_EQ(LevelManager::Instance()->levelState, LevelState::Playing);
  EXPECT_FALSE(PauseWindow::Instance()->IsShowing()) << "the key that starts play does nothing else";

  load(kCollectLevel);
  engine.input.keyPressed(Key::Back);
  frames(2);
  // The select scene is empty, so a missing panel proves that the level was unloaded.
  EXPECT_EQ(engine.find("GameManagerPanel"), nullptr) << "the back key left the level";
}

TEST_F(StartCardScene, WithoutACardTheLevelRunsAtOnceAsTheSimulatorPlaysIt) {
  load(kScoreLevel, /*card=*/false);
  EXPECT_EQ(StartCard::Instance(), nullptr);
  EXPECT_EQ(goals().timeKeeper, 1);  // the first second counts at once
  EXPECT_FALSE(PlexUtils::gm()->isPause());
}

TEST_F(StartCardScene, TheCardSaysTheGoalTheTimeTheStarsTheLessonAndTheGravity) {
  load(kCollectLevel);
  StartCard& c = card();
  EXPECT_EQ(c.title->text, "LEVEL 7");
  EXPECT_EQ(c.mode->text, "ADVENTURE");
  // numToGet is indexed by colour: entry 0 (1234) is red and entry 4 (3456) is purple. The card
  // groups the thousands.
  EXPECT_NE(c.goal->text.find("1,234 red"), std::string::npos) << c.goal->text;
  EXPECT_NE(c.goal->text.find("purple"), std::string::npos) << c.goal->text;
  EXPECT_EQ(c.time->text, "90 seconds");
  EXPECT_EQ(c.stars->text, texts::starRule(90));
  EXPECT_NE(c.intro->text.find("Locked gems"), std::string::npos);
  EXPECT_TRUE(c.gravity->activeSelf());
  // The level text gives no gravity, so the expected turn is worked out from the one the game
  // manager holds.
  const float turn = InGameWindow::GravityTurn(int(PlexUtils::gm()->currentGravity));
  EXPECT_EQ(c.gravityArrow->localRotation(), turn);
  EXPECT_EQ(InGameWindow::Instance()->gravityArrow->localRotation(), turn) << "the board shows it too";
  run(0.5);
  // The in-game display lies behind the card, so it is left out of the overlap check.
  expectCleanScreen(*engine.find("Canvas"), "start card", [](const SceneObject& o) { return o.name() == "InGameWindow"; });

  load(kScoreLevel);
  EXPECT_FALSE(card().gravity->activeSelf()) << "Classic keeps its gravity";
  EXPECT_FALSE(InGameWindow::Instance()->gravityArrow->parent()->activeSelf());
  run(0.5);
  expectCleanScreen(*engine.find("Canvas"), "start card", [](const SceneObject& o) { return o.name() == "InGameWindow"; });
}

TEST_F(StartCardScene, TimeRunningOutShowsTheBannerThenTheLossSaysWhy) {
  load(kScoreLevel, /*card=*/false);
  InGameWindow& hud = *InGameWindow::Instance();
  EXPECT_EQ(hud.timeSeconds->text, "60");  // the seconds beside the bar
  run(1);
  EXPECT_EQ(hud.timeSeconds->text, "59");
  // Adds only what is missing, so the total is exactly 2,100 whatever the board has scored by
  // itself.
  PlexUtils::gm()->increaseScore(2100 - PlexUtils::gm()->score(), 0, 0);
  // Stops at the frame where the end reason appears, before the banner has gone. The limit of 62
  // s, just over the level's 60, makes a level that does not end fail instead of hanging.
  for (int i = 0; i < 62 * 60 && goals().endReason.empty(); ++i) frames(1);
  EXPECT_EQ(goals().endReason, "time");
  EXPECT_TRUE(hud.banner->activeSelf());
  EXPECT_EQ(hud.bannerText->text, "Time's up!");
  EXPECT_EQ(goals().progressAtEnd.have, 2100);
  // The leftovers may still score after time's up; the window keeps to the score that counted.
  PlexUtils::gm()->increaseScore(500, 0, 0);
  // The 500 extra points lift the score to at least 2,600, past the target, yet the level stays
  // lost, and the reason must name the 2,100 that counted.
  run(10);
  ASSERT_TRUE(DeadWindow::Instance()->IsShowing());
  EXPECT_FALSE(hud.banner->activeSelf());
  const std::string reason = DeadWindow::Instance()->reason->text;
  EXPECT_NE(reason.find("2,100"), std::string::npos) << reason;
  EXPECT_NE(reason.find("2,500"), std::string::npos) << reason;
  EXPECT_NE(reason.find("not count"), std::string::npos) << reason;
  EXPECT_EQ(DeadWindow::Instance()->hint->text, "So close! Try again.");  // 84 % of the target
  run(3);
  expectCleanScreen(*engine.find("Canvas"), "lost");
}

TEST_F(StartCardScene, AGoalMetShowsItsOwnWordsAndTheWinSaysWhatTheStarsNeeded) {
  load(kScoreLevel, /*card=*/false);
  run(10.5);
  // Brings the total to one point over the target, again whatever the board has scored.
  PlexUtils::gm()->increaseScore(2501 - PlexUtils::gm()->score(), 0, 0);
  run(1.1);
  EXPECT_EQ(goals().endReason, "score");
  EXPECT_EQ(InGameWindow::Instance()->bannerText->text, "Target reached!");
  run(10);
  ASSERT_TRUE(EndGameWindow::Instance()->IsShowing());
  EXPECT_EQ(EndGameWindow::Instance()->starRule->text, texts::starRule(60));
  // The expected time goes through the same texts::seconds as a shown time, so a fraction of a
  // second is rounded alike on both sides.
  EXPECT_NE(EndGameWindow::Instance()->timeLine->text.find(texts::seconds(LevelManager::Instance()->currentTime)), std::string::npos);
}

TEST(LevelTexts, NumbersStarsAndTheLossReadTrue) {
  EXPECT_EQ(texts::grouped(0), "0");
  EXPECT_EQ(texts::grouped(999), "999");
  EXPECT_EQ(texts::grouped(11614), "11,614");
  EXPECT_EQ(texts::grouped(1234567), "1,234,567");
  // Part of a second counts as a whole one, and time below zero reads as 0.
  EXPECT_EQ(texts::seconds(58.2f), "59");
  EXPECT_EQ(texts::seconds(-3), "0");
  // Two stars from a third of the time left, three from two thirds (exactly: 2 and 3 stars).
  struct Case {
    float given;
    // The limits are rounded up to whole seconds: for 59 s a third is 19.67, giving 20, and two
    // thirds are 39.33, giving 40.
    int two, three;
  } cases[] = {{90, 30, 60}, {59, 20, 40}, {129, 43, 86}, {100, 34, 67}};
  for (const Case& c : cases) {
    const texts::StarTimes t = texts::starTimes(c.given);
    EXPECT_EQ(t.two, c.two) << c.given;
    EXPECT_EQ(t.three, c.three) << c.given;
    // Ties the times told to the player to the stars really given: each limit earns its stars, and
    // one second less earns one star fewer.
    EXPECT_EQ(LevelManager::StarsFor(c.given, float(t.two)), 2) << c.given;
    EXPECT_EQ(LevelManager::StarsFor(c.given, float(t.two - 1)), 1) << c.given;
    EXPECT_EQ(LevelManager::StarsFor(c.given, float(t.three)), 3) << c.given;
    EXPECT_EQ(LevelManager::StarsFor(c.given, float(t.three - 1)), 2) << c.given;
  }
  // 3500 of 7500 is 47 %, too far off for "So close", while the 9 of 10 below is near enough.
  GoalProgress far{"score", 3500, 7500, {}};
  EXPECT_FALSE(texts::wasClose(far));
  EXPECT_EQ(texts::lossHint(far).find("So close"), std::string::npos);
  // The second argument is the score on the board at the end. 11,614 is past the 7,500 target, so
  // a second line explains the loss; 3,600 is above the counted score but short of the target, so
  // one line will do.
  EXPECT_EQ(texts::lossReason(far, 11614).size(), 2u) << "the leftovers' points are explained";
  EXPECT_EQ(texts::lossReason(far, 3600).size(), 1u);
  GoalProgress shades{"shaded", 9, 10, {}};
  EXPECT_TRUE(texts::wasClose(shades));
  EXPECT_EQ(texts::lossReason(shades, 0)[0], "Time ran out with 1 shade to clear.");
  GoalProgress collect{"collect", 10, 30, {}};
  // The two colours add up to the 20 missing from 10 of 30; colours left at zero are not named.
  collect.stillToCollect[0] = 12;
  collect.stillToCollect[3] = 8;
  EXPECT_EQ(texts::lossReason(collect, 0)[1], "Still to collect: 12 red and 8 yellow.");
  // "three four" has ten characters, one over the width of nine, so each word gets its own line.
  EXPECT_EQ(texts::wrapped("one two three four", 9), "one two\nthree\nfour");
  EXPECT_EQ(texts::endBanner("time"), "Time's up!");
  EXPECT_EQ(texts::endBanner("score"), "Target reached!");
}

}  // namespace
}  // namespace gf::test
