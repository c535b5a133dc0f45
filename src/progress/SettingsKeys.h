#pragma once
// The game's settings keys and what an absent or odd value means. Every write saves the store
// at once.
//   "Audio"   1 = sound effects on, anything else off; absent = on
//   "Music"   1 = music on, anything else off; absent = on
//   "TypeGem" 0 = normal gem set ("Items"), anything else special ("SpecialItems"); absent = 0
//   "Language" the number of a language (i18n::Language::prefsId); absent, 0 or unknown = the
//             system's preferred language
//   "ReduceMotion" 1 = less motion on screen (no shake, fewer particles, fades for bounces);
//             anything else or absent = off. Only the pictures change, never the play.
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
  static constexpr std::string_view kLanguage = "Language";
  static constexpr std::string_view kReduceMotion = "ReduceMotion";

  static bool AudioOn(const Prefs& prefs);
  static bool MusicOn(const Prefs& prefs);
  static bool SpecialGems(const Prefs& prefs);
  static std::string_view GemSet(const Prefs& prefs);  // "Items" or "SpecialItems"

  static void SetAudioOn(Prefs& prefs, bool on);
  static void SetMusicOn(Prefs& prefs, bool on);
  // Stores the choice and sets SaveManager::typeGem() to match.
  static void SetSpecialGems(Prefs& prefs, bool special);
  // SaveManager::typeGem() from the store.
  static void ApplyGemSet(const Prefs& prefs);

  // The language chosen in the settings, or "" to follow the system.
  static std::string_view ChosenLanguage(const Prefs& prefs);
  // Stores a language ("" follows the system again) and switches every text to it.
  static void SetLanguage(Prefs& prefs, std::string_view code);
  // Switches every text to the stored choice, else the system's language, else English.
  static void ApplyLanguage(const Prefs& prefs);

  static bool ReduceMotion(const Prefs& prefs);
  // Stores the choice and applies it at once (motion::setReduced).
  static void SetReduceMotion(Prefs& prefs, bool on);
  static void ApplyReduceMotion(const Prefs& prefs);
};

}  // namespace gf
