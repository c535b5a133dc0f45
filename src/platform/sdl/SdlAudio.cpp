#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"

namespace gf {
namespace {
constexpr int kRate = 44100;
constexpr int kMusicChannel = 0;
}  // namespace

SdlAudio::~SdlAudio() {
  if (worker_.joinable()) worker_.join();
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  if (initAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  initAudio_ = true;
  // Exactly this format: SDL converts for the device, so the synthesized buffers fit as they are.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::info(std::string("no audio device (") + Mix_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initAudio_ = false;
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(16);
  Mix_ReserveChannels(1);  // the music's
  worker_ = std::thread([this] {
    std::map<std::string, art::Sound, std::less<>> pcm;
    for (const std::string& name : art::soundEffectNames()) pcm[name] = art::synthesizeEffect(name, kRate);
    pcm["BGM"] = art::synthesizeMusic(kRate);
    std::lock_guard lock(mutex_);
    pcm_ = std::move(pcm);
    for (auto& [name, s] : pcm_) {
      Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()), Uint32(s.samples.size() * sizeof(std::int16_t)));
      if (c) chunks_[name] = c;
    }
    ready_ = true;
    if (playing_ && !music_.empty()) startMusic();
  });
  return true;
}

void SdlAudio::waitUntilReady() {
  if (worker_.joinable()) worker_.join();
}

Mix_Chunk* SdlAudio::chunk(std::string_view clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  if (std::find(unknown_.begin(), unknown_.end(), clip) == unknown_.end()) {
    unknown_.emplace_back(clip);
    Log::error("no sound named \"" + std::string(clip) + "\"");
  }
  return nullptr;
}

void SdlAudio::playOneShot(std::string_view clip, float volume) {
  if (!open_ || !ready_ || volume <= 0) return;
  std::lock_guard lock(mutex_);
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int ch = Mix_PlayChannel(-1, c, 0);
  if (ch >= 0) Mix_Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void SdlAudio::startMusic() {
  Mix_Chunk* c = chunk(music_);
  if (!c) return;
  Mix_PlayChannel(kMusicChannel, c, -1);
  Mix_Volume(kMusicChannel, MIX_MAX_VOLUME * 3 / 4);
  started_ = true;
}

void SdlAudio::playMusic(std::string_view clip) {
  std::lock_guard lock(mutex_);
  music_ = clip;
  playing_ = true;
  if (open_ && ready_) startMusic();
}

void SdlAudio::pauseMusic() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  if (open_ && started_) Mix_Pause(kMusicChannel);
}

void SdlAudio::resumeMusic() {
  std::lock_guard lock(mutex_);
  if (music_.empty()) return;
  playing_ = true;
  if (!open_ || !ready_) return;
  if (started_) Mix_Resume(kMusicChannel);
  else startMusic();
}

}  // namespace gf
