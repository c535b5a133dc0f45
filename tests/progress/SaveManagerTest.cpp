/*
 * Runs SaveManager against real temporary folders: loading Profile.dat, recording wins, saving,
 * and setting a damaged file aside under a new name. The profile, gem set and damaged file name
 * belong to the running game, which an Engine stands for, and games on other threads have their
 * own. Loading comes first and leaves a usable profile even when the file is absent or unreadable;
 * RecordWin then changes that profile and saves it. The log is the witness for failures that the
 * game plays through.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Samples.h"
#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/ProfileFormat.h"
#include "progress/SaveManager.h"

using namespace gf;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
  // The engine member already exists here, as gtest builds the fixture before SetUp. Clearing the
  // log matters because tests count its error lines.
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
    SaveManager::MyProfile() = {};
  }
  void TearDown() override { Log::setEcho(true); }

  void put(const std::string& bytes) { ASSERT_TRUE(dir.folder().writeAtomically("Profile.dat", bytes)); }
  std::string fileBytes(const std::string& name) { return dir.folder().read(name).value_or("<missing>"); }
  int errorLines() {
    int n = 0;
    for (const auto& l : Log::lines()) n += l.error;
    return n;
  }

  Engine game;  // the profile in memory is the game's
  test::TempFolder dir;
};

PlayerProfile newPlayer() {
  PlayerProfile p;
  p.NewPlayer();
  return p;
}

}  // namespace

TEST_F(SaveManagerTest, FirstStartIsANewPlayerAndWritesNothing) {
  SaveManager::LoadProfile(dir.folder());
  EXPECT_EQ(SaveManager::MyProfile(), newPlayer());
  EXPECT_TRUE(dir.files().empty());
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(SaveManagerTest, WinsAreSavedAndLoadedBack) {
  SaveManager::LoadProfile(dir.folder());
  // The arguments after the folder are the mode (0 Classic, 1 Adventure), the level number from 1,
  // the stars and the score. Level 1 lies at index 0, so its win opens index 1.
  ASSERT_TRUE(SaveManager::RecordWin(dir.folder(), 0, 1, 3, 1200));
  ASSERT_TRUE(SaveManager::RecordWin(dir.folder(), 1, 80, 2, 900));
  const PlayerProfile saved = SaveManager::MyProfile();
  EXPECT_TRUE(saved.listLevelClassic[1].unlock);
  EXPECT_EQ(dir.files(), std::vector<std::string>{"Profile.dat"}) << "no temporary file is left behind";

  // Emptying the profile in memory leaves the file as the one source of the equality below.
  SaveManager::MyProfile() = {};
  SaveManager::LoadProfile(dir.folder());
  EXPECT_EQ(SaveManager::MyProfile(), saved);
}

TEST_F(SaveManagerTest, AWinOutsideTheProfileIsLoggedAndTheProfileStillSaved) {
  SaveManager::LoadProfile(dir.folder());
  // Mode 2 does not exist, and level 81 below is past the 80 of a mode. The result reports the
  // save, not the win, so it is true both times.
  EXPECT_TRUE(SaveManager::RecordWin(dir.folder(), 2, 1, 3, 100));
  EXPECT_TRUE(SaveManager::RecordWin(dir.folder(), 0, 81, 3, 100));
  EXPECT_EQ(errorLines(), 2);
  EXPECT_EQ(SaveManager::MyProfile(), newPlayer());
  EXPECT_TRUE(dir.folder().exists("Profile.dat"));
}

TEST_F(SaveManagerTest, ShortStoredListsAreToppedUpOnLoad) {
  PlayerProfile old;
  for (int i = 0; i < 20; ++i) old.listLevelClassic.push_back(Level{i, 2, true, 10, 10});
  put(ProfileFormat::Write(old));
  SaveManager::LoadProfile(dir.folder());
  const auto& classic = SaveManager::MyProfile().listLevelClassic;
  ASSERT_EQ(classic.size(), 80u);
  // The twenty stored levels take indexes 0 to 19. Index 20 is the first one added and comes open,
  // which gives a player who finished them all somewhere to go on.
  EXPECT_TRUE(classic[20].unlock);
  EXPECT_FALSE(classic[21].unlock);
  EXPECT_EQ(SaveManager::MyProfile().listLevelAdventure, newPlayer().listLevelAdventure);
}

TEST_F(SaveManagerTest, ADamagedFileIsKeptAsideAndTheGameStartsAfresh) {
  const std::string ex = test::sample("example.bin");
  const std::string cases[] = {ex.substr(0, 300), "\x00\x01garbage", std::string(SaveManager::kMaxFileSize + 1, '\0')};
  for (const auto& bytes : cases) {
    // A folder and a cleared log for each case keep the file list and the error count below down
    // to that case.
    test::TempFolder local;
    Log::clear();
    ASSERT_TRUE(local.folder().writeAtomically("Profile.dat", bytes));
    SaveManager::LoadProfile(local.folder());
    EXPECT_EQ(SaveManager::MyProfile(), newPlayer());
    const std::string kept = SaveManager::DamagedFileName();
    EXPECT_EQ(kept.rfind("Profile.dat.damaged-", 0), 0u) << kept;
    EXPECT_EQ(local.files(), std::vector<std::string>{kept});
    // The biggest case is one byte over kMaxFileSize, so the read is given twice that size to
    // bring it back whole.
    EXPECT_EQ(local.folder().read(kept, 2 * SaveManager::kMaxFileSize), bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains("kept as " + kept));

    // The next save starts a new file and leaves the damaged one alone.
    ASSERT_TRUE(SaveManager::RecordWin(local.folder(), 0, 1, 1, 10));
    EXPECT_EQ(local.folder().read(kept, 2 * SaveManager::kMaxFileSize), bytes);
    EXPECT_EQ(local.files().size(), 2u);
  }
}

TEST_F(SaveManagerTest, DamagedFilesOfTheSameSecondDoNotReplaceEachOther) {
  put("first damaged");
  SaveManager::LoadProfile(dir.folder());
  put("second damaged");
  SaveManager::LoadProfile(dir.folder());
  const auto files = dir.files();
  ASSERT_EQ(files.size(), 2u);
  // The names vary from run to run, so which file sorts first is uncertain and the contents are
  // compared as a set.
  std::set<std::string> contents{fileBytes(files[0]), fileBytes(files[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first damaged", "second damaged"}));
}

TEST_F(SaveManagerTest, WithoutAFolderTheEngineFolderIsUsed) {
  Engine engine;
  engine.setData(const_cast<DataFolder*>(&dir.folder()));
  SaveManager::LoadProfile();
  EXPECT_TRUE(SaveManager::RecordWin(0, 1, 2, 500));
  EXPECT_TRUE(dir.folder().exists("Profile.dat"));
  engine.setData(nullptr);
  EXPECT_FALSE(SaveManager::SaveProfile());
  EXPECT_TRUE(Log::contains("no data folder"));
}

// A run with no data folder still plays on from the level it won: the win is kept in memory,
// and only the save is skipped, with a line saying so.
TEST_F(SaveManagerTest, WithNoDataFolderAWinIsStillRecordedForTheRun) {
  Engine engine;
  engine.setData(nullptr);
  SaveManager::LoadProfile();
  // Level 2 must start locked, or finding it open later would prove nothing about the win.
  ASSERT_FALSE(SaveManager::MyProfile().listLevelClassic[1].unlock);
  EXPECT_FALSE(SaveManager::RecordWin(0, 1, 2, 500)) << "nothing was saved";
  const Level& won = SaveManager::MyProfile().listLevelClassic[0];
  EXPECT_EQ(won.star, 2);
  EXPECT_EQ(won.Score, 500);
  EXPECT_EQ(won.HighScore, 500);
  EXPECT_TRUE(SaveManager::MyProfile().listLevelClassic[1].unlock) << "the next level opens for this run";
  EXPECT_TRUE(Log::contains("not saved"));
  EXPECT_TRUE(dir.files().empty());
}

// Games played side by side (the simulator's trials, one per thread) each keep their own
// profile, gem set and damage flags: a win in one never shows in another.
TEST_F(SaveManagerTest, EachGameThreadHasItsOwnProfileAndGemSet) {
  SaveManager::MyProfile().NewPlayer();
  SaveManager::typeGem() = "SpecialItems";
  put("not a profile");
  SaveManager::LoadProfile(dir.folder());  // damaged: kept aside, and named
  const std::string damaged = SaveManager::DamagedFileName();
  // Without a name here, the comparison at the end could match two empty strings.
  ASSERT_FALSE(damaged.empty());
  std::vector<std::thread> games;
  // The starting values here and below are ones that a right run never yields, so a thread that
  // fails to write its slot shows up.
  std::vector<int> wonStars(4, -1);
  std::vector<std::string> gemSets(4);
  std::vector<char> sawDamage(4, true);  // not vector<bool>: its bits share words across threads
  for (int i = 0; i < 4; ++i)
    games.emplace_back([&, i] {
      // An Engine made inside the thread gives it a game of its own. Each thread writes just its
      // own index, and join() below orders those writes before the reads.
      Engine engine;
      gemSets[std::size_t(i)] = SaveManager::typeGem();
      sawDamage[std::size_t(i)] = !SaveManager::DamagedFileName().empty();
      SaveManager::LoadProfile();  // no data folder: a new player of this game's own
      // Games 0 to 3 win with 1, 2, 3 and 1 stars, so that wins landing in a shared profile could
      // be told apart.
      for (int n = 1; n <= 20; ++n) SaveManager::RecordWin(0, n, 1 + i % 3, 100 * i);
      wonStars[std::size_t(i)] = SaveManager::MyProfile().listLevelClassic[19].star;
    });
  for (auto& t : games) t.join();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(wonStars[std::size_t(i)], 1 + i % 3) << "game " << i;
    EXPECT_EQ(gemSets[std::size_t(i)], "Items") << "each game starts with the normal gems";
    EXPECT_FALSE(sawDamage[std::size_t(i)]);
  }
  EXPECT_EQ(SaveManager::typeGem(), "SpecialItems");
  EXPECT_EQ(SaveManager::DamagedFileName(), damaged);
  EXPECT_EQ(SaveManager::MyProfile().listLevelClassic[0].star, 0) << "the wins of the other games stay theirs";
  EXPECT_FALSE(SaveManager::MyProfile().listLevelClassic[1].unlock);
  SaveManager::typeGem() = "Items";
}
