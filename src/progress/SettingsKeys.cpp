/*
 * Translates between the numbers in a Prefs store and the choices the game works with. Each setter
 * writes its number and saves; those for the gem set, language and reduced motion also update the
 * running game, while the audio and music setters only store. The Apply calls pass stored choices
 * to the running game without writing.
 */
#include "progress/SettingsKeys.h"

#include "platform/Motion.h"
#include "platform/Prefs.h"
#include "platform/i18n/Translate.h"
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
  // typeGem() lives in the current game's context, so a game must exist before this is called.
  SaveManager::typeGem() = special ? kSpecialGems : kNormalGems;
}

void SettingsKeys::ApplyGemSet(const Prefs& prefs) { SaveManager::typeGem() = GemSet(prefs); }

std::string_view SettingsKeys::ChosenLanguage(const Prefs& prefs) {
  if (!prefs.has(kLanguage)) return {};
  const i18n::Language* l = i18n::findLanguageById(prefs.get(kLanguage));
  // A stored number that matches no language reads as no choice, so ApplyLanguage moves on to the
  // system's language.
  return l ? l->code : std::string_view();
}

void SettingsKeys::SetLanguage(Prefs& prefs, std::string_view code) {
  // An unknown code is handled like an empty one: the earlier choice is removed, not kept.
  const i18n::Language* l = code.empty() ? nullptr : i18n::findLanguage(code);
  if (l)
    prefs.set(kLanguage, l->prefsId);
  else
    prefs.remove(kLanguage);
  prefs.save();
  ApplyLanguage(prefs);
}

void SettingsKeys::ApplyLanguage(const Prefs& prefs) {
  std::string_view code = ChosenLanguage(prefs);
  if (code.empty()) code = i18n::systemLanguage();
  i18n::setLanguage(code.empty() ? std::string_view("en") : code);
}

bool SettingsKeys::ReduceMotion(const Prefs& prefs) { return prefs.get(kReduceMotion) == 1; }

void SettingsKeys::SetReduceMotion(Prefs& prefs, bool on) {
  prefs.set(kReduceMotion, on ? 1 : 0);
  prefs.save();
  motion::setReduced(on);
}

void SettingsKeys::ApplyReduceMotion(const Prefs& prefs) { motion::setReduced(ReduceMotion(prefs)); }

}  // namespace gf
