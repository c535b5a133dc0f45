/*
 * Checks how stored integers become the sound, music and gem set choices. SettingsKeys reads them
 * from a Prefs store with a default for each; setting the gem choice also changes SaveManager's
 * gem set, which belongs to the running game.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "progress/SaveManager.h"
#include "progress/SettingsKeys.h"
#include "TempFolder.h"

using namespace gf;

TEST(SettingsKeys, AbsentAndOddValuesReadAsTheirDefaults) {
  struct Case {
    std::optional<int> stored;
    bool onForAudioAndMusic;
    bool special;
  };
  // Sound and music are on for exactly 1 and on when absent; special gems are on for any stored
  // value but 0 and off when absent. So a stored 2 turns sound off and special gems on.
  const Case cases[] = {
      {std::nullopt, true, false}, {1, true, true}, {0, false, false}, {2, false, true}, {-1, false, true},
  };
  for (const auto& c : cases) {
    Prefs prefs;
    if (c.stored)
      for (auto key : {SettingsKeys::kAudio, SettingsKeys::kMusic, SettingsKeys::kTypeGem}) prefs.set(key, *c.stored);
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    EXPECT_EQ(SettingsKeys::AudioOn(prefs), c.onForAudioAndMusic);
    EXPECT_EQ(SettingsKeys::MusicOn(prefs), c.onForAudioAndMusic);
    EXPECT_EQ(SettingsKeys::SpecialGems(prefs), c.special);
    EXPECT_EQ(SettingsKeys::GemSet(prefs), c.special ? "SpecialItems" : "Items");
  }
}

TEST(SettingsKeys, ChoicesAreSavedAtOnceAsZeroOrOneAndSetTheGemSet) {
  Engine game;  // the gem set is the game's
  test::TempFolder dir;
  Prefs prefs(&dir.folder());
  SettingsKeys::SetAudioOn(prefs, false);
  SettingsKeys::SetMusicOn(prefs, true);
  SettingsKeys::SetSpecialGems(prefs, true);
  const Prefs reread(&dir.folder());  // what the next run of the game sees
  EXPECT_EQ(reread.get("Audio", -1), 0);
  EXPECT_EQ(reread.get("Music", -1), 1);
  EXPECT_EQ(reread.get("TypeGem", -1), 1);
  EXPECT_EQ(SaveManager::typeGem(), "SpecialItems");

  // Undoes the gem set in memory, so that only ApplyGemSet reading the stored 1 can bring it back.
  SaveManager::typeGem() = "Items";
  SettingsKeys::ApplyGemSet(prefs);
  EXPECT_EQ(SaveManager::typeGem(), "SpecialItems");
  SettingsKeys::SetSpecialGems(prefs, false);
  EXPECT_EQ(prefs.get("TypeGem", -1), 0);
  EXPECT_EQ(SaveManager::typeGem(), "Items");
}
