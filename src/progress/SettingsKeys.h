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

  static bool AudioOn(const Prefs& prefs);
  static bool MusicOn(const Prefs& prefs);
  static bool SpecialGems(const Prefs& prefs);
  static std::string_view GemSet(const Prefs& prefs);  // "Items" or "SpecialItems"

  static void SetAudioOn(Prefs& prefs, bool on);
  static void SetMusicOn(Prefs& prefs, bool on);
  // Stores the choice and sets SaveManager::typeGem to match.
  static void SetSpecialGems(Prefs& prefs, bool special);
  // SaveManager::typeGem from the store.
  static void ApplyGemSet(const Prefs& prefs);
};

}  // namespace gf
