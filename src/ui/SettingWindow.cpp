#include "ui/SettingWindow.h"

#include <string>

#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progress/SaveManager.h"
#include "progress/SettingsKeys.h"
#include "ui/WindowManager.h"

namespace gf {

void SettingWindow::TypeGemChange() {
  Prefs& prefs = Engine::current().prefs();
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
  SceneObject* o = Engine::current().find(PlexUtils::gmPanelName);
  return o ? o->get<AudioPlayer>() : nullptr;
}
}  // namespace

void SettingWindow::AudioChange() {
  const bool on = audio && audio->isOn();
  SettingsKeys::SetAudioOn(Engine::current().prefs(), on);
  if (AudioPlayer* ap = levelAudio()) ap->enableSoundFX = on;  // heard from the next effect on
}

void SettingWindow::MusicChange() {
  const bool on = music && music->isOn();
  SettingsKeys::SetMusicOn(Engine::current().prefs(), on);
  // The choice is heard at once, not only from the next scene on.
  if (AudioPlayer* ap = levelAudio()) {
    ap->setMusicOn(on);
    return;
  }
  AudioService& sound = Engine::current().audio();
  if (on)
    sound.resumeMusic();
  else
    sound.pauseMusic();
}

void SettingWindow::OkClick() {
  if (WindowManager::Instance) WindowManager::Instance->ShowLastWindow();
}

void SettingWindow::OnShow() {
  // Showing only reflects the store: the toggles change without their notices, so nothing is
  // written back.
  const Prefs& prefs = Engine::current().prefs();
  if (music) music->setIsOnWithoutNotify(SettingsKeys::MusicOn(prefs));
  if (audio) audio->setIsOnWithoutNotify(SettingsKeys::AudioOn(prefs));
  const bool present = prefs.has(SettingsKeys::kTypeGem);
  const bool special = present && prefs.get(SettingsKeys::kTypeGem) != 0;
  if (present) Log::info("TypeGem " + std::to_string(prefs.get(SettingsKeys::kTypeGem)));
  SaveManager::typeGem = std::string(special ? SettingsKeys::kSpecialGems : SettingsKeys::kNormalGems);
  // The special toggle first: in the exclusive group, turning one on turns the other off.
  if (specialGem) specialGem->setIsOnWithoutNotify(special);
  if (normalGem) normalGem->setIsOnWithoutNotify(!special);
  if (!present) Log::info(std::string("normal gem set ") + (normalGem && normalGem->isOn() ? "on" : "off"));
}

void SettingWindow::awake() { Instance = this; }

void SettingWindow::start() {
  // A change in the gem group announces both toggles; the handler reads the group's state.
  if (normalGem) normalGem->onValueChanged.addListener([this](bool) { TypeGemChange(); });
  if (specialGem) specialGem->onValueChanged.addListener([this](bool) { TypeGemChange(); });
  if (audio) audio->onValueChanged.addListener([this](bool) { AudioChange(); });
  if (music) music->onValueChanged.addListener([this](bool) { MusicChange(); });
  if (okButton) okButton->onClick.addListener([this] { OkClick(); });
}

void SettingWindow::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace gf
