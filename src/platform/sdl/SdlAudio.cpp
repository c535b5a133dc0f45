/*
 * Plays music and one-shot effects through SDL2_mixer, from samples synthesized at start-up.
 * open() opens the device, then leaves a worker thread to make the sounds, wrap them as mixer
 * chunks and set ready_. Until then effects are dropped, while a music request waits in music_ and
 * playing_ for the worker to start it. mutex_ guards the chunks and the music state between the
 * worker and the callers. If open() fails, open_ stays false and play calls make no sound.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <SDL_loadso.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <type_traits>

#include "platform/Log.h"

namespace gf {
namespace {
constexpr int kRate = 44100;
constexpr int kMusicChannel = 0;

// SDL2_mixer is loaded when sound starts, not with the game: its decoders pull in a dozen
// libraries that a silent machine never needs, and the first frame comes sooner without
// them.
struct Mixer {
  // Non-null only once every symbol below was found, so a second load() returns at once. After
  // that the library stays loaded.
  void* lib = nullptr;
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;

  bool load() {
    if (lib) return true;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll", "libSDL2_mixer-2.0.0.dylib"})
      if ((lib = SDL_LoadObject(name))) break;
    if (!lib) return false;
    bool ok = true;
    // The pointer type comes from the field passed in. One missing symbol leaves ok false for
    // good, and the whole library is then given up.
    auto get = [&](auto& f, const char* symbol) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_LoadFunction(lib, symbol));
      ok = ok && f;
    };
    get(OpenAudioDevice, "Mix_OpenAudioDevice");
    get(CloseAudio, "Mix_CloseAudio");
    get(AllocateChannels, "Mix_AllocateChannels");
    get(ReserveChannels, "Mix_ReserveChannels");
    get(QuickLoad_RAW, "Mix_QuickLoad_RAW");
    get(FreeChunk, "Mix_FreeChunk");
    get(PlayChannelTimed, "Mix_PlayChannelTimed");
    get(Volume, "Mix_Volume");
    get(Pause, "Mix_Pause");
    get(Resume, "Mix_Resume");
    get(HaltChannel, "Mix_HaltChannel");
    if (!ok) {
      SDL_UnloadObject(lib);
      lib = nullptr;
    }
    return ok;
  }
};

Mixer& mixer() {
  static Mixer m;
  return m;
}

// No sound card, no sound server and no driver asked for: asking SDL would only fill the
// log with the sound libraries' complaints, so the game goes silent at once.
bool plainlyNoSound() {
  std::error_code ec;
  // A driver or server named by the user counts as a wish for sound, so SDL gets to try it.
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || SDL_GetHint(SDL_HINT_AUDIODRIVER)) return false;
  if (std::filesystem::exists("/dev/snd", ec)) return false;
  // For example /run/user/1000/pulse/native: a sound server's socket is enough, even without
  // /dev/snd.
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(std::filesystem::path(run) / socket, ec)) return false;
#if defined(__linux__) && !defined(__ANDROID__)
  return true;  // a phone's /dev/snd is not the app's to see: there, SDL is asked
#else
  return false;
#endif
}
}  // namespace

SdlAudio::~SdlAudio() {
  // The worker uses this object's members, so it must end before anything is freed. Channels are
  // halted before their chunks go, and the device closes last.
  if (worker_.joinable()) worker_.join();
  if (open_) {
    mixer().HaltChannel(-1);
    for (auto& [k, c] : chunks_) mixer().FreeChunk(c);
    mixer().CloseAudio();
  }
  if (initAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
  if (open_) return true;
  if (plainlyNoSound()) {
    Log::info("no audio device (no sound card or sound server): the game runs silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  // Records that one SDL_QuitSubSystem is owed. Each later failure pays it at once and clears the
  // flag, so the destructor does not quit twice.
  initAudio_ = true;
  if (!mixer().load()) {
    Log::info(std::string("SDL2_mixer cannot be loaded (") + SDL_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initAudio_ = false;
    return false;
  }
  // Exactly this format: SDL converts for the device, so the synthesized buffers fit as they are.
  // 2048 frames a buffer: the mixing thread wakes 21 times a second, not 43.
  if (mixer().OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 2048, nullptr, 0) != 0) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initAudio_ = false;
    return false;
  }
  open_ = true;
  // One channel for music leaves 15 for effects.
  mixer().AllocateChannels(16);
  mixer().ReserveChannels(1);  // the music's
  worker_ = std::thread([this] {
    // Synthesis fills a local map without the lock, so playMusic() and pauseMusic() need not wait
    // for it.
    std::map<std::string, art::Sound, std::less<>> pcm;
    for (const std::string& name : art::soundEffectNames()) pcm[name] = art::synthesizeEffect(name, kRate);
    pcm["BGM"] = art::synthesizeMusic(kRate);
    std::lock_guard lock(mutex_);
    // Moved into place before chunks are made: QuickLoad_RAW copies nothing, so each chunk points
    // into pcm_, whose buffers must stay put while chunks exist.
    pcm_ = std::move(pcm);
    for (auto& [name, s] : pcm_) {
      // The length is in bytes: one second of stereo is 88200 samples, so 176400.
      Mix_Chunk* c = mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()), Uint32(s.samples.size() * sizeof(std::int16_t)));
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

// Call with mutex_ held. An unknown name is logged the first time only, then gives null quietly.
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
  const int ch = mixer().PlayChannelTimed(-1, c, 0, -1);
  // A channel keeps its last volume, so it is set for every effect. A volume of 0.5 gives 64 of
  // 128.
  if (ch >= 0) mixer().Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Takes no lock itself, because its callers already hold mutex_.
void SdlAudio::startMusic() {
  Mix_Chunk* c = chunk(music_);
  if (!c) return;
  mixer().PlayChannelTimed(kMusicChannel, c, -1, -1);
  mixer().Volume(kMusicChannel, MIX_MAX_VOLUME * 3 / 4);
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
  if (open_ && started_) mixer().Pause(kMusicChannel);
}

void SdlAudio::resumeMusic() {
  std::lock_guard lock(mutex_);
  if (music_.empty()) return;
  playing_ = true;
  if (!open_ || !ready_) return;
  // A started channel goes on from where it was paused; music requested but never started begins
  // here.
  if (started_) mixer().Resume(kMusicChannel);
  else startMusic();
}

}  // namespace gf
