#pragma once
// The game's settings keys and what an absent or odd value means. Every write saves the store
// at once.
//   "Audio"   1 = sound effects on, anything else off; absent = on
//   "Music"   1 = music on, anything else off; absent = on
//   "TypeGem" 0 = normal gem set ("Items"), anything else special ("SpecialItems"); absent = 0
#include <string_view>

namespace gf {

class Prefs;

class SettingsKeys {
public:
  static constexpr std::string_view kAudio = "Audio";
  static constexpr std::string_view kMusic = "Music";
  static constexpr std::string_view kTypeGem = "TypeGem";
  static constexpr std::string_view kNormalGems = "Items";
  static constexpr std::string_view kSpecialGems = "SpecialItems";

  static bool audioOn(const Prefs& prefs);
  static bool musicOn(const Prefs& prefs);
  static bool specialGems(const Prefs& prefs);
  static std::string_view gemSet(const Prefs& prefs);  // "Items" or "SpecialItems"

  static void setAudioOn(Prefs& prefs, bool on);
  static void setMusicOn(Prefs& prefs, bool on);
  // Stores the choice and sets SaveManager::typeGem to match.
  static void setSpecialGems(Prefs& prefs, bool special);
  // SaveManager::typeGem from the store.
  static void applyGemSet(const Prefs& prefs);
};

}  // namespace gf
