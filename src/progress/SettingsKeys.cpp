#include "progress/SettingsKeys.h"

#include "platform/Prefs.h"
#include "progress/SaveManager.h"

namespace gf {

bool SettingsKeys::audioOn(const Prefs& prefs) { return !prefs.has(kAudio) || prefs.get(kAudio) == 1; }
bool SettingsKeys::musicOn(const Prefs& prefs) { return !prefs.has(kMusic) || prefs.get(kMusic) == 1; }
bool SettingsKeys::specialGems(const Prefs& prefs) { return prefs.has(kTypeGem) && prefs.get(kTypeGem) != 0; }
std::string_view SettingsKeys::gemSet(const Prefs& prefs) { return specialGems(prefs) ? kSpecialGems : kNormalGems; }

void SettingsKeys::setAudioOn(Prefs& prefs, bool on) {
  prefs.set(kAudio, on ? 1 : 0);
  prefs.save();
}

void SettingsKeys::setMusicOn(Prefs& prefs, bool on) {
  prefs.set(kMusic, on ? 1 : 0);
  prefs.save();
}

void SettingsKeys::setSpecialGems(Prefs& prefs, bool special) {
  prefs.set(kTypeGem, special ? 1 : 0);
  prefs.save();
  SaveManager::typeGem = special ? kSpecialGems : kNormalGems;
}

void SettingsKeys::applyGemSet(const Prefs& prefs) { SaveManager::typeGem = gemSet(prefs); }

}  // namespace gf
