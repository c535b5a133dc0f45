#include "progress/SettingsKeys.h"

#include "platform/Prefs.h"
#include "progress/SaveManager.h"

namespace gf {

bool SettingsKeys::AudioOn(const Prefs& prefs) { return !prefs.has(kAudio) || prefs.get(kAudio) == 1; }
bool SettingsKeys::MusicOn(const Prefs& prefs) { return !prefs.has(kMusic) || prefs.get(kMusic) == 1; }
bool SettingsKeys::SpecialGems(const Prefs& prefs) { return prefs.has(kTypeGem) && prefs.get(kTypeGem) != 0; }
std::string_view SettingsKeys::GemSet(const Prefs& prefs) { return SpecialGems(prefs) ? kSpecialGems : kNormalGems; }

void SettingsKeys::SetAudioOn(Prefs& prefs, bool on) {
  prefs.set(kAudio, on ? 1 : 0);
  prefs.save();
}

void SettingsKeys::SetMusicOn(Prefs& prefs, bool on) {
  prefs.set(kMusic, on ? 1 : 0);
  prefs.save();
}

void SettingsKeys::SetSpecialGems(Prefs& prefs, bool special) {
  prefs.set(kTypeGem, special ? 1 : 0);
  prefs.save();
  SaveManager::typeGem = special ? kSpecialGems : kNormalGems;
}

void SettingsKeys::ApplyGemSet(const Prefs& prefs) { SaveManager::typeGem = GemSet(prefs); }

}  // namespace gf
