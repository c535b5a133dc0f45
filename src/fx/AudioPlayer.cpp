/*
 * Plays a scene's sound effects and background music through one audio service, subject to the
 * player's settings. awake picks the service, reads the settings, starts the music and asks for
 * the effects to be loaded; onDestroy withdraws that request. playSound maps each effect to its
 * clip, and the effects that tend to come in bursts also get a short cooldown flag.
 */
#include "fx/AudioPlayer.h"

#include "platform/Engine.h"
#include "platform/Services.h"
#include "progress/SettingsKeys.h"

namespace gf {

const char* playFxName(PlayFx fx) {
  static const char* const names[] = {"MATCHFX", "SPECIALMATCH", "SWITCHFX", "DROPFX", "BADMOVEFX",
                                      "ARROWFX", "STAR",         "RAINBOW",  "GAMEOVER", "ROCKP",
                                      "LOCKP",   "ICEP",         "SHADEDP",  "CONVERTSPEC", "TREASURECOLLECTED"};
  // The names follow the enum's order, so a new effect needs its name at the same position and a
  // higher limit here and in playSound(int).
  const int i = int(fx);
  return i >= 0 && i < 15 ? names[i] : "";
}

// Toggles the flag rather than setting it, so it must start with state false. A routine stopped
// during the wait leaves state true, and whoever stops it has to clear it.
Routine AudioPlayer::customBool::coolDown(float timer) {
  state = !state;
  until = Scheduler::current().time() + double(timer);
  co_await wait(timer);
  state = !state;
}

AudioService& AudioPlayer::out() { return player ? *player : engine().audio(); }

void AudioPlayer::awake() {
  Engine& game = engine();
  // A service assigned beforehand is kept. This and the settings come before loadBGM, which relies
  // on both.
  if (!player) player = &game.audio();
  enableSoundFX = SettingsKeys::AudioOn(game.prefs());
  enableMusic = SettingsKeys::MusicOn(game.prefs());
  loadBGM();
  // The effects exist while a scene with a player stands (made in the background now, gone
  // when no such scene is left).
  effectsFrom_ = &out();
  // The service is remembered so that onDestroy releases the same one, even if player was changed
  // since.
  effectsFrom_->needEffects(true);
}

void AudioPlayer::onDestroy() {
  // Not when the engine's service has gone meanwhile (the game shutting down).
  if (effectsFrom_ && effectsFrom_ == &engine().audio()) effectsFrom_->needEffects(false);
  effectsFrom_ = nullptr;
}

void AudioPlayer::playSound(int thisFx) {
  if (thisFx < 0 || thisFx > 14) return;
  playSound(static_cast<PlayFx>(thisFx));
}

void AudioPlayer::playSound(PlayFx thisFx) {
  if (!enableSoundFX) return;
  const std::string* clip = nullptr;
  customBool* flag = nullptr;
  switch (thisFx) {
    case PlayFx::MATCHFX: clip = &matchSoundFx; break;
    case PlayFx::SPECIALMATCH: clip = &specialMatchSoundFx; break;
    case PlayFx::SWITCHFX: clip = &switchSoundFx; break;
    case PlayFx::DROPFX: clip = &DropSoundFx; flag = &dropStatus; break;
    case PlayFx::BADMOVEFX: clip = &badMoveSoundFx; break;
    case PlayFx::ARROWFX: clip = &arrowSoundFx; break;
    case PlayFx::STAR: clip = &starSoundFx; break;
    case PlayFx::RAINBOW: clip = &rainbowSoundFx; break;
    case PlayFx::GAMEOVER: clip = &gameOverSoundFx; break;
    case PlayFx::ROCKP: clip = &rockPanelHitFx; flag = &rockHitCD; break;
    case PlayFx::LOCKP: clip = &lockedPanelHitFx; flag = &lockHitCD; break;
    case PlayFx::ICEP: clip = &icePanelHitFx; flag = &iceHitCD; break;
    case PlayFx::SHADEDP: clip = &shadedPanelHitFx; flag = &shadeHitCD; break;
    case PlayFx::CONVERTSPEC: clip = &convertingSpecialFx; break;
    case PlayFx::TREASURECOLLECTED: clip = &treasureCollectedFx; break;
    default: return;
  }
  if (!clip || clip->empty()) return;
  // Effects without a flag may overlap freely.
  if (!flag) {
    out().playOneShot(*clip);
    return;
  }
  // The cooldown routine clears the flag when it resumes; a request made in that same frame
  // before the routine's turn is already past the cooldown, so the time decides as well.
  if (flag->state && Scheduler::current().time() < flag->until) return;
  // The old routine has not resumed yet. Left running, it would toggle the flag in the middle of
  // the new cooldown.
  if (flag->state) {
    Scheduler::current().stop(flag->routine);
    flag->state = false;
  }
  out().playOneShot(*clip);
  // Requests within 0.01 seconds of this one are dropped, so several pieces landing together make
  // one sound.
  flag->routine = startRoutine("coolDown", flag->coolDown(0.01f));
}

void AudioPlayer::loadBGM() {
  // Recorded even when music is off, so that setMusicOn can start the clip later.
  musicLoaded_ = !bgm.empty();
  if (enableMusic && musicLoaded_) out().playMusic(bgm);
}

void AudioPlayer::toggleBGM() {
  AudioService& a = out();
  if (musicLoaded_ && a.musicPlaying()) {
    a.pauseMusic();
  } else if (musicLoaded_) {
    a.resumeMusic();
    // Resuming has no effect if the clip was never started, as when music was off at awake; then
    // it is played from here.
    if (!a.musicPlaying()) a.playMusic(bgm);
  }
}

// Changes only this player's state and does not write the preference. Switching on while music
// already plays leaves it undisturbed.
void AudioPlayer::setMusicOn(bool on) {
  enableMusic = on;
  AudioService& a = out();
  if (!on) {
    a.pauseMusic();
    return;
  }
  if (!musicLoaded_ || a.musicPlaying()) return;
  a.resumeMusic();
  if (!a.musicPlaying()) a.playMusic(bgm);
}

// Needs no clip or settings from a player object: the service, preferences and clip all come from
// the caller.
void AudioPlayer::startMusicAtLaunch(AudioService& out, const Prefs& prefs, std::string_view clip) {
  if (SettingsKeys::MusicOn(prefs)) out.playMusic(clip);
}

}  // namespace gf
