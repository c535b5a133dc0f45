// The level record: stars from the time left, the win written into the profile and saved,
// the loss writing nothing, and what reaches the in-game display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"

namespace gf {
namespace {

// Writes down every call, in order, as a line of text.
class RecordingDisplay : public LevelDisplay {
public:
  std::vector<std::string> calls;
  void setScoreText(int v) override { note("score", v); }
  void setTargetScoreText(int v) override { note("target", v); }
  void setTargetTreasureText(int v) override { note("treasure", v); }
  void setLevelNumber(int v) override { note("level", v); }
  void setTimeFraction(float s) override { calls.push_back("time " + std::to_string(int(s * 100 + 0.5f)) + "%"); }
  void showScoreGoal() override { calls.push_back("show score goal"); }
  void showTreasureGoal() override { calls.push_back("show treasure goal"); }
  void showCandyGoal(int c) override { note("show candy", c); }
  void setCandyCount(int c, int n) override { calls.push_back("candy " + std::to_string(c) + " = " + std::to_string(n)); }
  void placeCandyIcon(int c, int slot) override {
    calls.push_back("icon " + std::to_string(c) + " at slot " + std::to_string(slot));
  }

private:
  void note(const char* what, int v) { calls.push_back(std::string(what) + " " + std::to_string(v)); }
};

class LevelResult : public ::testing::Test {
protected:
  std::filesystem::path dir;
  std::unique_ptr<DataFolder> folder;
  Engine engine;
  LevelManager lm;
  std::vector<std::string> shown;  // what the end windows were asked to show

  void SetUp() override {
    Log::setEcho(false);
    // A folder of its own: the tests run side by side.
    std::string tmpl = (std::filesystem::temp_directory_path() / "gemfall-levelmanager-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    folder = std::make_unique<DataFolder>(dir);
    engine.setData(folder.get());
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    lm.showWin = [this](int star, int score) {
      shown.push_back("won " + std::to_string(star) + " stars " + std::to_string(score));
    };
    lm.showLoss = [this] { shown.push_back("lost"); };
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // One played level: every level scene has a LevelManager of its own, which ends once, so
  // each end is played on a fresh one set up as `lm` is; its stars are copied back to `lm`.
  void endWith(float given, float left, int score = 0) {
    LevelManager level;
    level.ID = lm.ID;
    level.typeLevel = lm.typeLevel;
    level.showWin = lm.showWin;
    level.showLoss = lm.showLoss;
    level.TimeOfLevel = given;
    level.CurrentTimeOfLevel(left);
    level.Score(score);
    level.EndGame();
    lm.Star = level.Star;
  }
  bool saved() const { return folder->exists(SaveManager::kFileName); }
  Level& classic(int n) { return SaveManager::MyProfile().listLevelClassic[std::size_t(n - 1)]; }
};

TEST_F(LevelResult, StarsFollowTheShareOfTimeLeft) {
  struct Case {
    float given, left;
    int stars;
  } cases[] = {
      {90, 29.9f, 1}, {90, 30, 2}, {90, 59.9f, 2}, {90, 60, 3}, {90, 90, 3}, {90, 0.5f, 1},
      {100, 33.3f, 1}, {100, 100.f / 3, 2},  // a third computed the same way counts as a third
  };
  for (const Case& c : cases) EXPECT_EQ(LevelManager::StarsFor(c.given, c.left), c.stars) << c.given << " " << c.left;
}

TEST_F(LevelResult, TimeLeftWinsAndNoTimeLeftLoses) {
  struct Case {
    float given, left;
    const char* outcome;
  } cases[] = {
      {90, 29.9f, "won 1 stars 500"},
      {90, 30, "won 2 stars 500"},
      {90, 60, "won 3 stars 500"},
      {90, 0, "lost"},
      {0, 0, "lost"},  // no time limit: the time is never set, so the end is a loss
  };
  for (const Case& c : cases) {
    shown.clear();
    endWith(c.given, c.left, 500);
    EXPECT_EQ(shown, std::vector<std::string>{c.outcome}) << c.given << " " << c.left;
  }
}

TEST_F(LevelResult, AWinIsRecordedUnlocksTheNextLevelAndSaves) {
  lm.ID = 3;
  classic(3).unlock = true;
  endWith(90, 45, 2400);
  EXPECT_EQ(lm.Star, 2);
  EXPECT_EQ(classic(3).star, 2);
  EXPECT_EQ(classic(3).Score, 2400);
  EXPECT_EQ(classic(3).HighScore, 2400);
  EXPECT_TRUE(classic(4).unlock);
  EXPECT_FALSE(classic(5).unlock);
  EXPECT_EQ(SaveManager::MyProfile().listLevelAdventure[3].unlock, false);
  ASSERT_TRUE(saved());
  // What was saved is what the game holds.
  const PlayerProfile held = SaveManager::MyProfile();
  SaveManager::LoadProfile(*folder);
  EXPECT_EQ(SaveManager::MyProfile(), held);
}

TEST_F(LevelResult, ASecondWinWithFewerStarsLowersStarsButNeverTheBest) {
  lm.ID = 2;
  endWith(90, 80, 3000);
  endWith(90, 10, 1200);
  EXPECT_EQ(classic(2).star, 1);
  EXPECT_EQ(classic(2).Score, 1200);
  EXPECT_EQ(classic(2).HighScore, 3000);
  endWith(90, 50, 3500);
  EXPECT_EQ(classic(2).star, 2);
  EXPECT_EQ(classic(2).HighScore, 3500);
}

TEST_F(LevelResult, WinningTheLastLevelUnlocksNothingAndStillSaves) {
  for (ModeGame mode : {ModeGame::Classic, ModeGame::Adventure}) {
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    lm.typeLevel = mode;
    lm.ID = 80;
    endWith(90, 90, 100);
    auto& list = mode == ModeGame::Adventure ? SaveManager::MyProfile().listLevelAdventure
                                             : SaveManager::MyProfile().listLevelClassic;
    EXPECT_EQ(list.size(), 80u);
    EXPECT_EQ(list[79].star, 3);
    int unlocked = 0;
    for (const Level& l : list) unlocked += l.unlock;
    EXPECT_EQ(unlocked, 1) << "only level 1 stays unlocked";
    EXPECT_TRUE(saved());
  }
}

TEST_F(LevelResult, AWinBeforeTheProfileWasLoadedKeepsTheSavedProgress) {
  lm.ID = 2;
  classic(2).unlock = true;
  endWith(90, 80, 700);  // level 2 won and saved
  SaveManager::MyProfile() = {};  // a new run that started straight at a level
  lm.ID = 1;
  endWith(90, 20, 300);
  SaveManager::LoadProfile(*folder);
  EXPECT_EQ(classic(2).star, 3);
  EXPECT_EQ(classic(2).HighScore, 700);
  EXPECT_EQ(classic(1).star, 1);
}

TEST_F(LevelResult, ALossWritesNothing) {
  const PlayerProfile before = SaveManager::MyProfile();
  lm.ID = 1;
  endWith(90, 0, 9999);
  EXPECT_EQ(SaveManager::MyProfile(), before);
  EXPECT_FALSE(saved());
  EXPECT_EQ(lm.Star, 0);
}

TEST_F(LevelResult, AnUnknownModeRecordsNothingButStillSavesAndShowsTheWindow) {
  const PlayerProfile before = SaveManager::MyProfile();
  lm.typeLevel = ModeGame(7);
  endWith(90, 90, 10);
  EXPECT_EQ(SaveManager::MyProfile(), before);
  EXPECT_TRUE(saved());
  EXPECT_EQ(shown, std::vector<std::string>{"won 3 stars 10"});
}

// The goals end a level once, but nothing else stops a second call: it must not record the
// win again, open the end window again, or count once more toward the next advert.
TEST_F(LevelResult, ALevelEndsOnlyOnce) {
  struct Case {
    float left;
    std::vector<std::string> outcome;
  } cases[] = {{45, {"won 2 stars 800"}}, {0, {"lost"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    shown.clear();
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    LevelManager level;
    level.ID = 1;
    level.showWin = lm.showWin;
    level.showLoss = lm.showLoss;
    level.TimeOfLevel = 90;
    level.CurrentTimeOfLevel(c.left);
    level.Score(800);
    level.EndGame();
    const PlayerProfile after = SaveManager::MyProfile();
    level.CurrentTimeOfLevel(c.left == 0 ? 80.f : 0.f);  // a second call would now decide otherwise
    level.Score(50);
    level.EndGame();
    EXPECT_EQ(shown, c.outcome);
    EXPECT_EQ(SaveManager::MyProfile(), after);
    EXPECT_EQ(level.Star, c.left == 0 ? 0 : 2);
  }
}

// ---------------------------------------------------------------------------------------------

class LevelDisplayed : public ::testing::Test {
protected:
  Engine engine;
  RecordingDisplay display;
  LevelManager lm;
  void SetUp() override { lm.display = &display; }
};

TEST_F(LevelDisplayed, ValuesReachTheDisplayAsTheyChange) {
  lm.ID = 7;
  lm.start();
  lm.SetupScoreGame(5000);
  lm.SetupTreasureGame(3);
  lm.TimeOfLevel = 120;
  lm.CurrentTimeOfLevel(90);
  lm.Score(1250);
  lm.SetNumTreasure(2);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"level 7", "target 5000", "show score goal", "treasure 3",
                                                     "show treasure goal", "time 75%", "score 1250", "treasure 2"}));
  EXPECT_EQ(lm.Score(), 1250);
  EXPECT_FLOAT_EQ(lm.CurrentTimeOfLevel(), 90);
}

TEST_F(LevelDisplayed, CollectGoalsShowTheirColoursPackedInColourOrder) {
  lm.SetupCandyGame(4, 12);
  lm.SetupCandyGame(1, 8);
  lm.SetupCandyGame(6, 5);  // no such colour: ignored
  lm.SoftCandyGame();
  EXPECT_EQ(display.calls, (std::vector<std::string>{"show candy 4", "candy 4 = 12", "show candy 1", "candy 1 = 8",
                                                     "icon 1 at slot 0", "icon 4 at slot 1"}));
  EXPECT_EQ(lm.NumberCollectCandy, (std::array<int, 6>{0, 8, 0, 0, 12, 0}));
}

TEST_F(LevelDisplayed, CollectCountsNeverGoBelowZero) {
  lm.SetNumCandy(2, 3);
  lm.SetNumCandy(2, -4);
  EXPECT_EQ(lm.NumberCollectCandy[2], 0);
  EXPECT_EQ(display.calls.back(), "candy 2 = 0");
}

TEST_F(LevelDisplayed, ATimeBarWithoutATimeGivenStaysEmpty) {
  lm.CurrentTimeOfLevel(10);
  EXPECT_EQ(display.calls, std::vector<std::string>{"time 0%"});
}

}  // namespace
}  // namespace gf
