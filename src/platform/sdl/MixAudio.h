#pragma once
// The sound service on SDL's own audio device, mixing its voices itself: no SDL2_mixer, no
// thread of its own. For the browser (and any build without SDL2_mixer): the sounds are
// synthesized a few at a time from pump(), once per frame, so the page never stalls; what is
// asked for before it exists is skipped, the music starts when it is ready. Without an audio
// device the game runs silent, and the service still keeps the music's state.
#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/Sounds.h"
#include "platform/Services.h"

namespace gf {

class MixAudio : public AudioService {
public:
  MixAudio() = default;
  ~MixAudio() override;
  MixAudio(const MixAudio&) = delete;
  MixAudio& operator=(const MixAudio&) = delete;

  bool open();   // false: silent
  void pump();   // synthesizes the next sound still missing (call once a frame)
  bool ready() const { return next_ > names_.size(); }
  bool isOpen() const { return device_ != 0; }

  void playOneShot(std::string_view clip, float volume = 1) override;
  void playMusic(std::string_view clip) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool musicPlaying() const override { return playing_; }

  // Mixes `frames` stereo frames into `out` (what the device's callback does; for tests).
  void mix(std::int16_t* out, int frames);

private:
  struct Voice {
    const art::Sound* sound = nullptr;
    std::size_t pos = 0;  // in samples
    int volume = 0;       // 0..256
    bool loop = false, paused = false;
  };
  static void callback(void* self, Uint8* stream, int len);
  const art::Sound* find(std::string_view clip);
  void startMusic();  // device locked

  SDL_AudioDeviceID device_ = 0;
  bool initAudio_ = false, playing_ = false;
  std::string music_;
  std::vector<std::string> names_;
  std::size_t next_ = 0;  // names_[next_] is synthesized next; names_.size(): the music
  std::map<std::string, art::Sound, std::less<>> sounds_;
  Voice voices_[16];  // [0] is the music's
};

}  // namespace gf
