#include "platform/sdl/MixAudio.h"

#include <algorithm>
#include <iterator>

#include "platform/Log.h"

namespace gf {
namespace {
constexpr int kRate = 44100;
constexpr int kMusicVolume = 192;  // of 256
}  // namespace

MixAudio::~MixAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (initAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixAudio::open() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  initAudio_ = true;
  SDL_AudioSpec want{}, got{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &MixAudio::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // SDL converts to the device
  if (!device_) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initAudio_ = false;
    return false;
  }
  names_ = art::soundEffectNames();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void MixAudio::pump() {
  if (!device_ || ready()) return;
  // One sound a call: the page draws its frames meanwhile.
  art::Sound s = next_ < names_.size() ? art::synthesizeEffect(names_[next_], kRate) : art::synthesizeMusic(kRate);
  const std::string name = next_ < names_.size() ? names_[next_] : std::string("BGM");
  SDL_LockAudioDevice(device_);
  sounds_[name] = std::move(s);
  ++next_;
  if (ready() && playing_) startMusic();
  SDL_UnlockAudioDevice(device_);
}

const art::Sound* MixAudio::find(std::string_view clip) {
  auto it = sounds_.find(clip);
  return it == sounds_.end() || it->second.samples.empty() ? nullptr : &it->second;
}

void MixAudio::playOneShot(std::string_view clip, float volume) {
  if (!device_ || volume <= 0) return;
  SDL_LockAudioDevice(device_);
  if (const art::Sound* s = find(clip)) {
    // A free voice, else the one nearest its end.
    Voice* v = &voices_[1];
    for (std::size_t i = 1; i < std::size(voices_); ++i) {
      Voice& c = voices_[i];
      if (!c.sound) { v = &c; break; }
      if (c.sound->samples.size() - c.pos < v->sound->samples.size() - v->pos) v = &c;
    }
    *v = Voice{s, 0, int(std::clamp(volume, 0.f, 1.f) * 256), false, false};
  }
  SDL_UnlockAudioDevice(device_);
}

void MixAudio::startMusic() {
  if (const art::Sound* s = find(music_)) voices_[0] = Voice{s, 0, kMusicVolume, true, false};
}

void MixAudio::playMusic(std::string_view clip) {
  if (device_) SDL_LockAudioDevice(device_);
  music_ = clip;
  playing_ = true;
  startMusic();
  if (device_) SDL_UnlockAudioDevice(device_);
}

void MixAudio::pauseMusic() {
  if (device_) SDL_LockAudioDevice(device_);
  playing_ = false;
  voices_[0].paused = true;
  if (device_) SDL_UnlockAudioDevice(device_);
}

void MixAudio::resumeMusic() {
  if (music_.empty()) return;
  if (device_) SDL_LockAudioDevice(device_);
  playing_ = true;
  if (voices_[0].sound) voices_[0].paused = false;
  else startMusic();
  if (device_) SDL_UnlockAudioDevice(device_);
}

void MixAudio::mix(std::int16_t* out, int frames) {
  const std::size_t n = std::size_t(frames) * 2;
  std::vector<int> acc(n, 0);
  for (Voice& v : voices_) {
    if (!v.sound || v.paused) continue;
    const auto& pcm = v.sound->samples;
    for (std::size_t i = 0; i < n; ++i) {
      if (v.pos >= pcm.size()) {
        if (!v.loop || pcm.empty()) { v.sound = nullptr; break; }
        v.pos = 0;
      }
      acc[i] += pcm[v.pos++] * v.volume / 256;
    }
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = std::int16_t(std::clamp(acc[i], -32768, 32767));
}

void MixAudio::callback(void* self, Uint8* stream, int len) {
  static_cast<MixAudio*>(self)->mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

}  // namespace gf
