// The windows of a level scene as the player sees them, each state of the level with every
// goal shown at once: everything on screen, nothing overlapping; and the wiring between the
// level manager and its windows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "LayoutCheck.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"
#include "scenes/LevelWindows.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/WindowManager.h"

namespace gf::test {
namespace {

// Loads a scene built by addLevelWindows alone and feeds it through the level manager, with no
// file parsed and no moves played. SetUp gives every kind of goal a value at once, the fullest
// display the layout has to hold. The tests then open and close windows through the window
// manager, or end the level, step the engine and read the windows' labels and visibility. The
// managers and windows are reached through singletons, so the scene must be loaded before they are
// used. The player profile is shared by the whole process, which is why SetUp resets it.
class LevelScreens : public ::testing::Test {
protected:
  Engine engine;
  void SetUp() override {
    Log::setEcho(false);
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    engine.registerScene("Classic 80", [](Engine& e) {
      LevelWindowsSetup s;
      s.id = 80;
      addLevelWindows(e, s);
    });
    engine.loadSceneNow("Classic 80");
    LevelManager& lm = *LevelManager::Instance();
    lm.SetupScoreGame(1234567);
    lm.SetupTreasureGame(12);
    for (int c = 0; c < 6; ++c) lm.SetupCandyGame(c, 100 + c);
    // Comes after the colours are set, because it gives the icons their places in the row.
    lm.SoftCandyGame();
    lm.TimeOfLevel = 90;
    // With 45 of 90 seconds left the time slider stands at 0.5 and a win earns two stars, as 45
    // lies between a third (30) and two thirds (60).
    lm.CurrentTimeOfLevel(45);
    lm.Score(9876543);
    run(0.1);
  }
  // Steps whole frames of 0.05 s, so run(0.1) makes two. Sums of 0.05 are not exact in binary, so
  // a longer run may make one frame more than the division suggests.
  void run(double s) {
    for (double t = 0; t < s; t += 0.05) engine.frame(0.05);
  }
  const SceneObject& canvas() { return *engine.find("Canvas"); }
  WindowManager& wm() { return *WindowManager::Instance(); }
};

TEST_F(LevelScreens, EveryStateOfTheLevelFitsAndNothingOverlaps) {
  expectCleanScreen(canvas(), "in play");
  wm().ShowPopup(WindowName::Pause);
  run(1.1);
  expectCleanScreen(canvas(), "paused");
  wm().ShowPopup(WindowName::Setting);
  run(0.1);
  // The settings panel covers the pause panel whole.
  expectCleanScreen(canvas(), "settings", [](const SceneObject& o) { return o.name() == "PauseWindow"; });
  // Two pop-ups were opened, so it takes two steps back: from the settings to the pause panel,
  // then to play.
  wm().ShowLastWindow();
  wm().ShowLastWindow();
  run(1.1);
  LevelManager::Instance()->EndGame();
  run(5);
  expectCleanScreen(canvas(), "won");
  // The end window is not on the dialog stack, so it is hidden by name and not by stepping back.
  wm().Hide(WindowName::EndLevel);
  wm().Show(WindowName::Death);
  run(2.5);
  expectCleanScreen(canvas(), "lost");
}

TEST_F(LevelScreens, TheLevelManagerWritesIntoTheDisplay) {
  InGameWindow& hud = *InGameWindow::Instance();
  EXPECT_EQ(hud.level->text, "80");
  EXPECT_EQ(hud.score->text, "9876543");
  EXPECT_EQ(hud.targetScore->text, "1234567");
  EXPECT_EQ(hud.targetTreasure->text, "12");
  EXPECT_FLOAT_EQ(hud.sliderTime->value(), 0.5f);
  EXPECT_TRUE(hud.targetScoreObj->activeSelf() && hud.targetTreasureObj->activeSelf() && hud.targetCandyObj->activeSelf());
  // A count below zero, as when more gems are cleared than were asked for, is shown as 0.
  LevelManager::Instance()->SetNumCandy(3, -2);
  EXPECT_EQ(hud.listLabelTargetCandy[3]->text, "0");
}

TEST_F(LevelScreens, AWinFillsTheEndWindowAndShowsItOutsideTheStack) {
  LevelManager::Instance()->EndGame();
  EndGameWindow& won = *EndGameWindow::Instance();
  EXPECT_TRUE(won.IsShowing());
  EXPECT_EQ(won.NumStar, 2);
  EXPECT_EQ(won.Score, 9876543);
  EXPECT_TRUE(wm().DialogStack.empty());
  EXPECT_TRUE(InGameWindow::Instance()->IsShowing());
}

TEST_F(LevelScreens, AWinThatCouldNotBeSavedSaysSoInTheWindow) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path scratch = fs::temp_directory_path() / ("gemfall-savenote-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::ofstream(scratch / "a-file") << "x";
  DataFolder writable(scratch / "data");
  DataFolder underAFile(scratch / "a-file" / "data");  // can never be made: every save fails
  // A full disk: the save's temporary file leads to /dev/full, where every write fails so.
  DataFolder full(scratch / "full");
  // create_symlink throws if scratch/full does not exist, so the DataFolder for it has to be
  // constructed first.
  fs::create_symlink("/dev/full", scratch / "full" / "Profile.dat.tmp");
  struct Case {
    const char* what;
    DataFolder* folder;
    std::string note;  // empty: saved, no note
  } cases[] = {
      {"saved", &writable, ""},
      {"the folder cannot be written", &underAFile, "Progress not saved: the folder is missing"},
      {"the disk is full", &full, "Progress not saved: the disk is full"},
      {"no data folder", nullptr, "Progress not saved: no data folder"},
  };
  for (const Case& c : cases) {
    // The folder is set before the scene loads and the level ends, so the save made by EndGame
    // goes to this case's folder. The reload also means that the values from SetUp are given again
    // where the case needs them.
    engine.setData(c.folder);
    engine.loadSceneNow("Classic 80");
    LevelManager::Instance()->TimeOfLevel = 90;
    LevelManager::Instance()->CurrentTimeOfLevel(45);
    LevelManager::Instance()->EndGame();
    run(5);
    const EndGameWindow& won = *EndGameWindow::Instance();
    ASSERT_TRUE(won.IsShowing()) << c.what;
    ASSERT_NE(won.saveNote, nullptr);
    EXPECT_EQ(won.saveNote->object().activeInHierarchy(), !c.note.empty()) << c.what;
    if (!c.note.empty()) {
      EXPECT_EQ(won.saveNote->text, c.note) << c.what;
      expectCleanScreen(canvas(), c.what);
    }
    // A profile file may appear in the writable case only. It is removed below so that the next
    // case cannot pass or fail on this one's save; removing a file that is not there is no error.
    EXPECT_EQ(fs::exists(scratch / "data" / "Profile.dat"), c.folder == &writable) << c.what;
    fs::remove(scratch / "data" / "Profile.dat");
  }
  // The folders are locals of this test while the engine belongs to the fixture and outlives them,
  // so it must not keep a pointer to one.
  engine.setData(nullptr);
  fs::remove_all(scratch);
}

TEST(SaveFailures, AreToldInAFewWords) {
  struct Case {
    int err;
    const char* words;
  } cases[] = {
      {ENOSPC, "the disk is full"},     {EDQUOT, "the disk quota is full"}, {EROFS, "the folder is read-only"},
      {EACCES, "no permission to write"}, {EPERM, "no permission to write"}, {ENOTDIR, "the folder is missing"},
      {EIO, "a disk error"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataFolder::writeFailure(c.err), c.words) << c.err;
  EXPECT_EQ(EndGameWindow::SaveProblemText("the disk is full"), "Progress not saved: the disk is full");
  // No problem gives no text at all, not the bare "Progress not saved" prefix.
  EXPECT_EQ(EndGameWindow::SaveProblemText(""), "");
}

TEST_F(LevelScreens, TheCollectIconsTakeTheFirstSlotsInColourOrder) {
  engine.registerScene("Collect", [](Engine& e) { addLevelWindows(e, {}); });
  engine.loadSceneNow("Collect");
  EXPECT_FALSE(InGameWindow::Instance()->goalCaption->activeSelf());  // no counted goal yet
  // Colour 4 is set before colour 1 on purpose: the icons must follow the colour index, not the
  // order of the calls, so 1 gets slot 0 and 4 gets slot 1.
  LevelManager::Instance()->SetupCandyGame(4, 9);
  LevelManager::Instance()->SetupCandyGame(1, 5);
  LevelManager::Instance()->SoftCandyGame();
  InGameWindow& hud = *InGameWindow::Instance();
  EXPECT_EQ(hud.listTargetCandy[1]->localPosition(), hud.listPosTargetCandy[0]);
  EXPECT_EQ(hud.listTargetCandy[4]->localPosition(), hud.listPosTargetCandy[1]);
  EXPECT_TRUE(hud.listTargetCandy[1]->activeSelf());
  EXPECT_TRUE(hud.goalCaption->activeSelf());
  EXPECT_FALSE(hud.listTargetCandy[0]->activeSelf());
}

}  // namespace
}  // namespace gf::test
