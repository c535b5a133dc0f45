#pragma once
// The profile of the running game and its save file, "Profile.dat" in the data folder.
//
// Use: the splash calls LoadProfile() once at launch; the game then reads and changes
// SaveManager::MyProfile() in place; the win path calls RecordWin(), which records the result
// and saves. The calls without a folder use the engine's data folder.
//
// The state belongs to the game being played and lives in its engine's context: games played
// side by side (the simulator's trials) or in turn in one thread each have their own profile,
// gem set and damage flags. The calls reach the current engine's (a game must exist).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/GameContext.h"
#include "progress/PlayerProfile.h"

namespace gf {

class DataFolder;

class SaveManager {
public:
  // What one game keeps.
  struct State {
    PlayerProfile MyProfile;         // empty until LoadProfile
    std::string typeGem = "Items";  // or "SpecialItems"; see SettingsKeys
    std::string damaged;
    std::string saveProblem;
    bool blocked = false;  // a damaged file could not be moved aside: saving would overwrite it
    bool loaded = false;
  };
  static State& state() { return currentState<State>(); }
  static PlayerProfile& MyProfile() { return state().MyProfile; }
  static std::string& typeGem() { return state().typeGem; }

  static constexpr std::string_view kFileName = "Profile.dat";
  // A save file is a few kilobytes; anything far larger is not one, and is not read.
  static constexpr std::size_t kMaxFileSize = 1 << 20;

  // MyProfile from the file, topped up to the game's level counts; a new player when there is
  // no file. A file that cannot be read is renamed aside ("Profile.dat.damaged-<UTC time>"),
  // one error line is logged, and the game starts as a new player.
  static void LoadProfile();
  static void LoadProfile(const DataFolder& folder);

  // Writes MyProfile; the old file stays whole until the new one is complete on disk.
  // Returns false (and logs) when the file could not be written.
  static bool SaveProfile();
  static bool SaveProfile(const DataFolder& folder);

  // A won level: `mode` 0 Classic, 1 Adventure, `levelNumber` from 1. Records stars and
  // score, unlocks the next level, then saves. An unknown mode or a level outside its list
  // records nothing (logged) but the profile is still saved. Without a data folder the win is
  // still recorded in MyProfile; only the save is skipped (logged). Returns the save's result.
  static bool RecordWin(int mode, int levelNumber, int stars, int score);
  static bool RecordWin(const DataFolder& folder, int mode, int levelNumber, int stars, int score);

  // The name a damaged file was kept under by the last LoadProfile, or empty.
  static const std::string& DamagedFileName();
  // Why the last save failed, in a few words for the player ("the disk is full"); empty when
  // it succeeded.
  static const std::string& LastSaveProblem();
  // Whether MyProfile came from LoadProfile (before that, it is no player's and is never saved
  // over a file).
  static bool Loaded() { return state().loaded; }

private:
  static void record(int mode, int levelNumber, int stars, int score);  // into MyProfile only
};

}  // namespace gf
