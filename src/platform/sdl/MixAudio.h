#pragma once
// The sound service on SDL's own audio device, mixing its voices itself (no SDL2_mixer): one
// voice for the music, looping, and fifteen for one-shot effects.
//
// The device is opened at its own rate and sample format (16-bit or float), and every sound is
// synthesized once, at that rate (the effects kept packed without loss, art::PackedSound; the
// music, which plays all the time, as it is): nothing is converted or resampled while it
// plays, the device gets exactly the synthesized samples.
// The music is made first; the effects only while a scene that plays them says it needs them
// (needEffects), and they go when no scene does (a voice still sounding keeps its own). The sounds are made on a worker thread on the desktop, a few at a
// time from pump() in the browser (which has no threads); what is asked for before it exists
// is skipped, the music starts when it is ready.
//
// While nothing plays (no effect sounding, the music off or paused) the device is closed after
// a short hold, so that no audio thread wakes for buffers of silence; the next sound opens it
// again at the same rate. Voices end on silence and the music fades over a few milliseconds
// when paused or resumed, so neither the closing nor the pause clicks.
//
// Without an audio device the game runs silent (it says so once in the log) and the service
// still keeps the music's state, so the game cannot tell the difference.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "art/Sounds.h"
#include "platform/Services.h"

namespace gf {

class MixAudio : public AudioService {
public:
  MixAudio();
  ~MixAudio() override;
  MixAudio(const MixAudio&) = delete;
  MixAudio& operator=(const MixAudio&) = delete;

  // Finds the device and learns its rate and format (false: silent). On the desktop it also
  // starts making the sounds in the background.
  bool open();
  // No device: the mixer alone at this rate and format, for tests that call mix() themselves.
  void openWithoutDevice(int rate, bool floatOutput);
  bool pump();  // synthesizes the next sound still missing (the browser calls it once a frame); false: none
  bool ready() const { return allMade_; }               // every sound needed exists
  bool has(std::string_view clip) const;                // that sound is made and kept
  void waitUntilReady();                                // for tests and tools
  bool isOpen() const { return available_; }            // a device exists (it may be closed now)
  bool deviceOpen() const;                              // the device is open at this moment
  int rate() const { return rate_; }
  bool floatOutput() const { return float_; }
  // How long nothing may play before the device is closed (the desktop only; 0: never).
  void setCloseAfter(double seconds) { closeAfter_ = seconds; }

  void needEffects(bool needed) override;
  void playOneShot(std::string_view clip, float volume = 1) override;
  void playMusic(std::string_view clip) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool musicPlaying() const override { return playing_; }

  // Mixes `frames` stereo frames into `out`, in the device's format (what the device's
  // callback does; for tests).
  void mix(void* out, int frames);

private:
  struct Voice {
    std::shared_ptr<const art::PackedSound> sound;  // its own: the sound lasts while it plays
    art::PackedSound::Reader read;  // where it is, a block unpacked
    int volume = 0;                 // 0..256
    bool loop = false, paused = false;
    int fade = 0;      // +1 fading in, -1 fading out (then paused), 0 steady
    int fadeAt = 0;    // frames into the fade
  };
  static void callback(void* self, Uint8* stream, int len);
  bool openDevice(bool first);  // mutex_ held
  void closeWhenSilent();       // the keeper thread
  std::shared_ptr<const art::PackedSound> find(std::string_view clip);  // mutex_ held
  void start(Voice& v, std::shared_ptr<const art::PackedSound> s, int volume, bool loop, int fade);  // device locked
  void want(std::string_view name);  // mutex_ held: to be made
  void keepMaking();                 // not holding mutex_: a worker makes what is wanted
  void startMusic();            // mutex_ held, device locked
  void wake();                  // mutex_ held: opens the device for something to play
  bool anythingPlays() const;   // device locked

  mutable std::mutex mutex_;
  SDL_AudioDeviceID device_ = 0;
  bool available_ = false, offline_ = false, initAudio_ = false, playing_ = false, float_ = false;
  int rate_ = 44100, bufferFrames_ = 2048;
  double closeAfter_ = 2.0;
  std::string music_;
  std::vector<std::string> wanted_;   // the sounds to have, in the order they are made
  std::vector<std::string> unknown_;  // names asked for that no sound has
  std::atomic<bool> allMade_{false}, working_{false};
  int effectUsers_ = 0;  // scenes that said they need the effects
  // The effects packed (a third of their size), unpacked a block at a time as they play.
  std::map<std::string, std::shared_ptr<const art::PackedSound>, std::less<>> sounds_;
  Voice voices_[16];  // [0] is the music's
  std::vector<std::int32_t> acc_;  // the mixing sum, a buffer long
  int silentBuffers_ = 0;          // buffers in a row with nothing playing (device locked)
  std::atomic<bool> closeAsked_{false}, quit_{false};
  std::counting_semaphore<8> keeperWake_{0};
  std::thread worker_, keeper_;
};

}  // namespace gf
