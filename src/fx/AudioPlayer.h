#pragma once
// The level's sound effects and music. Effects are asked for by PlayFx value; the player
// picks the clip, drops the request when effects are off, and lets the landing and the four
// obstacle-hit sounds through at most once per 0.01 s each.
#include <string>
#include <string_view>

#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Scheduler.h"

namespace gf {

class AudioService;
class Prefs;

const char* playFxName(PlayFx fx);  // "MATCHFX", ...; "" outside the range

class AudioPlayer : public Component, public GameSounds {
public:
  // A cooldown flag: coolDown sets `state`, waits, and clears it.
  class customBool {
  public:
    bool state = false;
    double until = 0;      // scheduler time at which the cooldown is over
    RoutineId routine = 0;  // the running cooldown
    Routine coolDown(float timer);
  };

  AudioService* player = nullptr;  // none: the engine's audio service, taken when created
  bool enableMusic = true;
  std::string bgm = "BGM";
  bool enableSoundFX = true;
  // Clip names; an empty one plays nothing.
  std::string gameOverSoundFx = "GAMEOVER", switchSoundFx = "SWITCHFX", DropSoundFx = "DROPFX",
              matchSoundFx = "MATCHFX", specialMatchSoundFx = "SPECIALMATCH", badMoveSoundFx = "BADMOVEFX",
              arrowSoundFx = "ARROWFX", starSoundFx = "STAR", rainbowSoundFx = "RAINBOW",
              rockPanelHitFx = "ROCKP", shadedPanelHitFx = "SHADEDP", icePanelHitFx = "ICEP",
              lockedPanelHitFx = "LOCKP", convertingSpecialFx = "CONVERTSPEC",
              treasureCollectedFx = "TREASURECOLLECTED";
  customBool dropStatus, rockHitCD, lockHitCD, iceHitCD, shadeHitCD;

  // Takes the audio service and the stored "Audio" and "Music" choices (absent = on), then
  // loadBGM(): every scene with a player starts the way the player left the settings.
  void awake() override;
  void onDestroy() override;

  void playSound(PlayFx thisFx) override;
  void playSound(int thisFx);  // values outside 0..14 do nothing
  void loadBGM();
  void toggleBGM();
  void toggleFX() { enableSoundFX = !enableSoundFX; }
  // The settings' music choice, heard at once: on resumes the music (or starts it when it
  // never started), off pauses it.
  void setMusicOn(bool on);

  // The music before any level: started only when the stored "Music" choice is on.
  static void startMusicAtLaunch(AudioService& out, const Prefs& prefs, std::string_view clip = "BGM");

private:
  AudioService& out();
  bool musicLoaded_ = false;
  AudioService* effectsFrom_ = nullptr;  // the service told that this scene needs the effects
};

}  // namespace gf
