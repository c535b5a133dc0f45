#pragma once
// The sound service on SDL2_mixer: one-shot effects on free channels, the music on a channel
// of its own, looping. The sounds are synthesized on a worker thread once the device opens
// (the game plays on meanwhile; effects asked for before they exist are skipped, the music
// starts when it is ready). Without an audio
// device the game runs silent (it says so once in the log) and the service still keeps the
// music's state, so the game cannot tell the difference.
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "art/Sounds.h"
#include "platform/Services.h"

namespace gf {

class SdlAudio : public AudioService {
public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open();  // false: silent
  bool isOpen() const { return open_; }

  void playOneShot(std::string_view clip, float volume = 1) override;
  void playMusic(std::string_view clip) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool musicPlaying() const override { return playing_; }

  bool ready() const { return ready_; }  // the sounds exist
  void waitUntilReady();                 // for tests and tools

private:
  Mix_Chunk* chunk(std::string_view clip);  // with the lock held
  void startMusic();                        // with the lock held
  std::mutex mutex_;
  std::thread worker_;
  std::atomic<bool> ready_{false};
  bool open_ = false, initAudio_ = false, playing_ = false, started_ = false;
  std::string music_;
  std::map<std::string, art::Sound, std::less<>> pcm_;  // the chunks point into these
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::vector<std::string> unknown_;
};

}  // namespace gf
