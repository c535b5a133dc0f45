/*
 * Carries settings both ways between the store and the widgets. OnShow reads the keys into the
 * toggles without notices, while the listeners added in start write a player's change back through
 * SettingsKeys. Sound and music changes are also passed to the running level's AudioPlayer, if
 * there is one. The language has no toggle: LanguageStep stores the choice, and showLanguage then
 * reads it back into the labels.
 */
#include "ui/SettingWindow.h"

#include <string>

#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/i18n/Translate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "progress/SaveManager.h"
#include "progress/SettingsKeys.h"
#include "ui/WindowManager.h"

namespace gf {

// The normal toggle is asked first. With neither toggle on, no gem choice is written and the store
// is only saved as it stands.
void SettingWindow::TypeGemChange() {
  Prefs& prefs = engine().prefs();
  if (normalGem && normalGem->isOn())
    SettingsKeys::SetSpecialGems(prefs, false);
  else if (specialGem && specialGem->isOn())
    SettingsKeys::SetSpecialGems(prefs, true);
  else
    prefs.save();
}

namespace {
// The level's sound player, when the window sits in a level.
AudioPlayer* levelAudio() {
  // Looked up at each call, since the panel exists only in a level; elsewhere the result is null
  // and callers must allow for it.
  SceneObject* o = Engine::current().find(PlexUtils::gmPanelName);
  return o ? o->get<AudioPlayer>() : nullptr;
}
}  // namespace

void SettingWindow::AudioChange() {
  // A window without this toggle counts as sound off.
  const bool on = audio && audio->isOn();
  SettingsKeys::SetAudioOn(engine().prefs(), on);
  if (AudioPlayer* ap = levelAudio()) ap->enableSoundFX = on;  // heard from the next effect on
}

void SettingWindow::MusicChange() {
  const bool on = music && music->isOn();
  SettingsKeys::SetMusicOn(engine().prefs(), on);
  // The choice is heard at once, not only from the next scene on.
  if (AudioPlayer* ap = levelAudio()) {
    // Inside a level its player handles the switch, and the return keeps the audio service below
    // from being told as well.
    ap->setMusicOn(on);
    return;
  }
  AudioService& sound = engine().audio();
  if (on)
    sound.resumeMusic();
  else
    sound.pauseMusic();
}

void SettingWindow::OkClick() {
  if (WindowManager::Instance()) WindowManager::Instance()->ShowLastWindow();
}

void SettingWindow::OnShow() {
  // Showing only reflects the store: the toggles change without their notices, so nothing is
  // written back.
  const Prefs& prefs = engine().prefs();
  if (music) music->setIsOnWithoutNotify(SettingsKeys::MusicOn(prefs));
  if (audio) audio->setIsOnWithoutNotify(SettingsKeys::AudioOn(prefs));
  const bool present = prefs.has(SettingsKeys::kTypeGem);
  // A key that was never written means normal gems; a stored value other than 0 means special
  // ones.
  const bool special = present && prefs.get(SettingsKeys::kTypeGem) != 0;
  if (present) Log::info("TypeGem " + std::to_string(prefs.get(SettingsKeys::kTypeGem)));
  // Besides the toggles, showing also sets this shared value from the key.
  SaveManager::typeGem() = std::string(special ? SettingsKeys::kSpecialGems : SettingsKeys::kNormalGems);
  // The special toggle first: in the exclusive group, turning one on turns the other off.
  if (specialGem) specialGem->setIsOnWithoutNotify(special);
  if (normalGem) normalGem->setIsOnWithoutNotify(!special);
  if (!present) Log::info(std::string("normal gem set ") + (normalGem && normalGem->isOn() ? "on" : "off"));
  if (reduceMotion) reduceMotion->setIsOnWithoutNotify(SettingsKeys::ReduceMotion(prefs));
  // The controls card may have been left open last time; each showing starts with it closed.
  ShowControls(false);
  showLanguage();
}

void SettingWindow::ReduceMotionChange() {
  SettingsKeys::SetReduceMotion(engine().prefs(), reduceMotion && reduceMotion->isOn());
}

void SettingWindow::LanguageStep(int step) {
  // Choice 0 follows the system; 1.. are the languages in their order.
  const auto langs = i18n::languages();
  // One more than the languages, for the system choice at 0.
  const int count = int(langs.size()) + 1;
  const std::string_view chosen = SettingsKeys::ChosenLanguage(engine().prefs());
  // Stays 0 when the stored code is empty or not in the list, so an unknown code steps as if the
  // system were followed.
  int at = 0;
  for (std::size_t i = 0; i < langs.size(); ++i)
    if (langs[i].code == chosen) at = int(i) + 1;
  // The remainder of a negative number is negative in C++, hence the added count. With three
  // languages count is 4, and stepping back from 0 gives -1, then 3, the last language.
  at = ((at + step) % count + count) % count;
  // An empty code is how "follow the system" is stored; showLanguage tests for just that.
  SettingsKeys::SetLanguage(engine().prefs(), at == 0 ? std::string_view() : langs[std::size_t(at - 1)].code);
  showLanguage();
}

void SettingWindow::showLanguage() {
  const bool system = SettingsKeys::ChosenLanguage(engine().prefs()).empty();
  // The name comes from the language in force, because the stored choice is empty while the system
  // is followed.
  const std::string code(i18n::language().code);
  if (languageName) {
    languageName->lang = code;
    languageName->text = i18n::nativeName(code);
  }
  // The answer is captured by value, so the label does not see a later choice until showLanguage
  // runs again.
  if (languageNote) languageNote->setSource([system] { return system ? tr("System language") : std::string(); });
}

void SettingWindow::ShowControls(bool show) {
  if (controlsCard) controlsCard->setActive(show);
}

void SettingWindow::update(double) {
  const Input& in = engine().input;
  // The key toggles the card only while this window shows; at other times it is ignored here.
  if (IsShowing() && in.keyDown(Key::Help) && controlsCard) ShowControls(!controlsCard->activeSelf());
}

void SettingWindow::awake() { context().set(this); }

void SettingWindow::start() {
  // A change in the gem group announces both toggles; the handler reads the group's state.
  if (normalGem) normalGem->onValueChanged.addListener([this](bool) { TypeGemChange(); });
  if (specialGem) specialGem->onValueChanged.addListener([this](bool) { TypeGemChange(); });
  if (audio) audio->onValueChanged.addListener([this](bool) { AudioChange(); });
  if (music) music->onValueChanged.addListener([this](bool) { MusicChange(); });
  if (okButton) okButton->onClick.addListener([this] { OkClick(); });
  if (reduceMotion) reduceMotion->onValueChanged.addListener([this](bool) { ReduceMotionChange(); });
  if (languagePrev) languagePrev->onClick.addListener([this] { LanguageStep(-1); });
  if (languageNext) languageNext->onClick.addListener([this] { LanguageStep(+1); });
  if (controlsButton) controlsButton->onClick.addListener([this] { ShowControls(true); });
  if (controlsClose) controlsClose->onClick.addListener([this] { ShowControls(false); });
}

void SettingWindow::onDestroy() {
  context().clear(this);
}

}  // namespace gf
