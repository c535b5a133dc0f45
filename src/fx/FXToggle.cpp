/*
 * Keeps the on and off buttons for effects and music in line with the AudioPlayer. initMe() finds
 * the player and the four buttons and shows the right ones; after that, a click on an FXTracker
 * goes to slaveClick(), which swaps a pair and changes the player. If a lookup fails,
 * isScriptBroken makes later calls do nothing.
 */
#include "fx/FXToggle.h"

#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace gf {

void FXToggle::initMe() {
  Engine& e = engine();
  SceneObject* gmObj = e.find(PlexUtils::gmPanelName);
  ap = gmObj ? gmObj->get<AudioPlayer>() : nullptr;
  if (!ap) {
    Log::error("Cannot find game manager script! revise the FXtoggle script!");
    isScriptBroken = true;
  }
  FxOn = e.find("FX Button on");
  FxOff = e.find("FX Button off");
  MusicOn = e.find("Music Button on");
  MusicOff = e.find("Music Button off");
  if (!FxOn || !FxOff || !MusicOn || !MusicOff) {
    Log::error("You changed the \"Sound Button\" game object! revise the FXtoggle script!");
    isScriptBroken = true;
  }
  setDefaultOptions();
}

void FXToggle::setDefaultOptions() {
  if (isScriptBroken) return;
  FxOn->setActive(ap->enableSoundFX);
  FxOff->setActive(!ap->enableSoundFX);
  // With no music clip there is nothing to switch, so both music buttons are hidden.
  if (!ap->bgm.empty()) {
    MusicOn->setActive(ap->enableMusic);
    MusicOff->setActive(!ap->enableMusic);
  } else {
    MusicOn->setActive(false);
    MusicOff->setActive(false);
  }
}

// IamA names the button that was clicked, which shows the current state, so FX_ON turns the
// effects off.
void FXToggle::slaveClick(soundButtonType IamA) {
  if (isScriptBroken) return;
  switch (IamA) {
    case soundButtonType::FX_ON:
      FxOn->setActive(false);
      FxOff->setActive(true);
      ap->enableSoundFX = false;
      break;
    case soundButtonType::FX_OFF:
      FxOn->setActive(true);
      FxOff->setActive(false);
      ap->enableSoundFX = true;
      break;
    case soundButtonType::MUSIC_ON:
      MusicOn->setActive(false);
      MusicOff->setActive(true);
      // Music is toggled, not set, so the visible button must already match the player's state.
      ap->toggleBGM();
      break;
    case soundButtonType::MUSIC_OFF:
      MusicOn->setActive(true);
      MusicOff->setActive(false);
      ap->toggleBGM();
      break;
  }
}

void FXTracker::awake() {
  SceneObject* o = engine().find("Sound Buttons");
  myMaster = o ? o->get<FXToggle>() : nullptr;
  if (!myMaster) {
    Log::error("You changed the \"Sound Button\" game object! revise the FXTracker script!");
    isScriptBroken = true;
  }
}

void FXTracker::onPointerClick() {
  if (!isScriptBroken && myMaster) myMaster->slaveClick(IamA);
}

}  // namespace gf
