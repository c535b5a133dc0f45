#include "platform/sdl/MixAudio.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/Log.h"

namespace gf {
namespace {
constexpr int kMusicVolume = 192;  // of 256: the music under the effects
constexpr int kFadeFrames = 256;   // the music's fade when paused or resumed (about 6 ms)
#ifdef __EMSCRIPTEN__
constexpr int kBufferFrames = 1024;
constexpr bool kThreads = false;
#else
// 8192 frames a buffer (186 ms at 44.1 kHz): the mixing thread wakes about 5 times a second
// while the music plays. Each wake costs far more in switching threads than in mixing (about
// 90 us of a core on a virtual machine, against a few for the mixing), and the mixing thread's
// wakes were the larger part of what a still level cost; an effect starts up to a buffer after
// its cause (93 ms on average), which a puzzle's swaps, matches and landings do not need sooner.
constexpr int kBufferFrames = 8192;
constexpr bool kThreads = true;
#endif

// No sound card, no sound server and no driver asked for: asking SDL would only fill the
// log with the sound libraries' complaints, so the game goes silent at once.
bool plainlyNoSound() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || SDL_GetHint(SDL_HINT_AUDIODRIVER)) return false;
  if (std::filesystem::exists("/dev/snd", ec)) return false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(std::filesystem::path(run) / socket, ec)) return false;
  return true;
#else
  return false;  // a phone's /dev/snd is not the app's to see, a browser has none: SDL is asked
#endif
}
}  // namespace

MixAudio::MixAudio() {
  wanted_.emplace_back("BGM");
  if (!kThreads) closeAfter_ = 0;
}

MixAudio::~MixAudio() {
  quit_ = true;
  if (worker_.joinable()) worker_.join();
  if (keeper_.joinable()) {
    keeperWake_.release();
    keeper_.join();
  }
  if (device_) SDL_CloseAudioDevice(device_);
  if (initAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixAudio::open() {
  std::unique_lock lock(mutex_);
  if (available_) return true;
  if (plainlyNoSound()) {
    Log::info("no audio device (no sound card or sound server): the game runs silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  initAudio_ = true;
  if (!openDevice(true)) {
    Log::info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initAudio_ = false;
    return false;
  }
  available_ = true;
  // A recording (SDL's disk driver) keeps its device: closing it would start the file again,
  // and the silences belong to the recording's timing.
  if (const char* d = SDL_GetCurrentAudioDriver(); d && std::string_view(d) == "disk") closeAfter_ = 0;
  char line[120];
  std::snprintf(line, sizeof line, "audio: %d Hz, %s, %d frames a buffer", rate_, float_ ? "32-bit float" : "16-bit", bufferFrames_);
  Log::info(line);
  if (kThreads) {
    lock.unlock();
    keeper_ = std::thread([this] { closeWhenSilent(); });
    keepMaking();
  }
  return true;
}

void MixAudio::openWithoutDevice(int rate, bool floatOutput) {
  std::lock_guard lock(mutex_);
  available_ = offline_ = true;
  rate_ = std::clamp(rate, 8000, 192000);
  float_ = floatOutput;
  closeAfter_ = 0;
}

bool MixAudio::openDevice(bool first) {
  SDL_AudioSpec want{}, got{};
  want.freq = first ? 44100 : rate_;
  want.format = first || !float_ ? AUDIO_S16SYS : AUDIO_F32SYS;
  want.channels = 2;
  want.samples = Uint16(kBufferFrames);
  want.callback = &MixAudio::callback;
  want.userdata = this;
  // The first time the device says what it runs at; the sounds are made for that, and later
  // openings ask for exactly the same.
  int allowed = SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
  if (first) allowed |= SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, allowed);
  if (device_ && first && got.format != AUDIO_S16SYS && got.format != AUDIO_F32SYS) {
    // A format the mixer does not write: SDL converts from 16 bits.
    SDL_CloseAudioDevice(device_);
    want.freq = got.freq;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  }
  if (!device_) return false;
  if (first) {
    rate_ = std::clamp(got.freq, 8000, 192000);
    float_ = got.format == AUDIO_F32SYS;
  }
  bufferFrames_ = got.samples > 0 ? got.samples : kBufferFrames;
  acc_.assign(std::size_t(bufferFrames_) * 2, 0);
  silentBuffers_ = 0;
  closeAsked_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool MixAudio::has(std::string_view clip) const {
  std::lock_guard lock(mutex_);
  return sounds_.find(clip) != sounds_.end();
}

bool MixAudio::deviceOpen() const {
  std::lock_guard lock(mutex_);
  return device_ != 0;
}

void MixAudio::waitUntilReady() {
  if (worker_.joinable()) worker_.join();
  while (pump()) {
  }
}

void MixAudio::want(std::string_view name) {
  if (std::find(wanted_.begin(), wanted_.end(), name) == wanted_.end()) wanted_.emplace_back(name), allMade_ = false;
}

void MixAudio::keepMaking() {
  if (!kThreads || quit_ || !available_ || working_.exchange(true)) return;  // one worker at a time, once there is a rate
  if (worker_.joinable()) worker_.join();  // one that has finished
  worker_ = std::thread([this] {
    for (;;) {
      while (!quit_ && pump()) {
      }
      working_ = false;
      // Something wanted after the last look, while no worker was running, is made here.
      if (quit_ || ready() || working_.exchange(true)) return;
    }
  });
}

bool MixAudio::pump() {
  std::string name;
  {
    std::lock_guard lock(mutex_);
    if (!available_) return false;
    auto next = std::find_if(wanted_.begin(), wanted_.end(), [&](const std::string& n) { return !sounds_.count(n); });
    if (next == wanted_.end()) {
      allMade_ = true;
      return false;
    }
    name = *next;
  }
  // One sound a call, made outside the lock: the game plays on meanwhile.
  // The music plays all the time: kept as it is, read without unpacking (unpacking it cost
  // the mixing thread about 0.04 % of a core, more than its 2 MiB are worth). The effects,
  // a few at a time now and then, are kept packed.
  auto s = std::make_shared<const art::PackedSound>(name == "BGM" ? art::PackedSound::plain(art::synthesizeMusic(rate_))
                                                                  : art::PackedSound::pack(art::synthesizeEffect(name, rate_)));
  std::lock_guard lock(mutex_);
  if (std::find(wanted_.begin(), wanted_.end(), name) == wanted_.end()) return true;  // no longer needed
  sounds_[name] = std::move(s);
  if (name == music_ && playing_) {
    wake();
    if (device_) SDL_LockAudioDevice(device_);
    startMusic();
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  return true;
}

void MixAudio::needEffects(bool needed) {
  {
    std::lock_guard lock(mutex_);
    if (needed) {
      if (effectUsers_++ == 0)
        for (const std::string& name : art::soundEffectNames()) want(name);
    } else if (effectUsers_ > 0 && --effectUsers_ == 0) {
      // Voices still sounding keep their own; the rest goes now.
      for (const std::string& name : art::soundEffectNames()) {
        std::erase(wanted_, name);
        if (auto it = sounds_.find(name); it != sounds_.end()) sounds_.erase(it);
      }
      allMade_ = std::all_of(wanted_.begin(), wanted_.end(), [&](const std::string& n) { return sounds_.count(n) > 0; });
    }
  }
  if (needed) keepMaking();
}

std::shared_ptr<const art::PackedSound> MixAudio::find(std::string_view clip) {
  auto it = sounds_.find(clip);
  if (it != sounds_.end() && it->second && !it->second->empty()) return it->second;
  const auto& fx = art::soundEffectNames();
  const bool known = clip == "BGM" || std::find(fx.begin(), fx.end(), clip) != fx.end();
  if (it == sounds_.end() && !known && std::find(unknown_.begin(), unknown_.end(), clip) == unknown_.end()) {
    unknown_.emplace_back(clip);  // reported once
    Log::error("no sound named \"" + std::string(clip) + "\"");
  }
  return nullptr;
}

void MixAudio::wake() {
  if (available_ && !offline_ && !device_ && !openDevice(false)) Log::info(std::string("the audio device cannot be opened again (") + SDL_GetError() + ")");
}

void MixAudio::playOneShot(std::string_view clip, float volume) {
  if (!available_ || volume <= 0) return;
  std::unique_lock lock(mutex_);
  std::shared_ptr<const art::PackedSound> s = find(clip);
  if (!s) {
    // An effect asked for by a scene that did not say it needs them: made from now on.
    const auto& fx = art::soundEffectNames();
    if (effectUsers_ == 0 && std::find(fx.begin(), fx.end(), clip) != fx.end() && std::find(wanted_.begin(), wanted_.end(), clip) == wanted_.end()) {
      for (const std::string& name : fx) want(name);
      lock.unlock();
      keepMaking();
    }
    return;
  }
  wake();
  if (!device_ && !offline_) return;
  if (device_) SDL_LockAudioDevice(device_);
  // A free voice, else the one nearest its end.
  Voice* v = &voices_[1];
  for (std::size_t i = 1; i < std::size(voices_); ++i) {
    Voice& c = voices_[i];
    if (!c.sound) {
      v = &c;
      break;
    }
    if (c.sound->frames() - c.read.frame() < v->sound->frames() - v->read.frame()) v = &c;
  }
  start(*v, std::move(s), int(std::clamp(volume, 0.f, 1.f) * 256), false, 0);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void MixAudio::start(Voice& v, std::shared_ptr<const art::PackedSound> s, int volume, bool loop, int fade) {
  v.sound = std::move(s);
  v.read.reset(v.sound.get());
  v.volume = volume;
  v.loop = loop;
  v.paused = false;
  v.fade = fade;
  v.fadeAt = 0;
}

void MixAudio::startMusic() {
  // From the start, faded in: a restart in the middle of the loop does not click.
  if (auto s = find(music_)) start(voices_[0], std::move(s), kMusicVolume, true, 1);
}

void MixAudio::playMusic(std::string_view clip) {
  std::lock_guard lock(mutex_);
  music_ = clip;
  playing_ = true;
  if (!available_ || !find(music_)) return;  // starts when it is made (an unknown name is reported)
  wake();
  if (device_) SDL_LockAudioDevice(device_);
  startMusic();
  if (device_) SDL_UnlockAudioDevice(device_);
}

void MixAudio::pauseMusic() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  if (device_) SDL_LockAudioDevice(device_);
  Voice& v = voices_[0];
  if (v.sound && !v.paused) {
    if (!device_ && !offline_) v.paused = true, v.fade = 0;
    else if (v.fade >= 0) {
      v.fadeAt = v.fade > 0 ? kFadeFrames - v.fadeAt : 0;  // from where a fade-in had got to
      v.fade = -1;
    }
  }
  if (device_) SDL_UnlockAudioDevice(device_);
}

void MixAudio::resumeMusic() {
  std::lock_guard lock(mutex_);
  if (music_.empty()) return;
  playing_ = true;
  if (!available_ || !find(music_)) return;
  wake();
  if (device_) SDL_LockAudioDevice(device_);
  Voice& v = voices_[0];
  if (!v.sound) {
    startMusic();
  } else if (v.paused || v.fade < 0) {
    v.fadeAt = v.fade < 0 ? kFadeFrames - v.fadeAt : 0;
    v.paused = false;
    v.fade = 1;
  }
  if (device_) SDL_UnlockAudioDevice(device_);
}

bool MixAudio::anythingPlays() const {
  for (const Voice& v : voices_)
    if (v.sound && !v.paused) return true;
  return false;
}

void MixAudio::mix(void* out, int frames) {
  const std::size_t n = std::size_t(std::max(frames, 0)) * 2;
  if (acc_.size() < n) acc_.resize(n);
  std::fill(acc_.begin(), acc_.begin() + std::ptrdiff_t(n), 0);
  bool any = false;
  for (Voice& v : voices_) {
    if (!v.sound || v.paused) continue;
    any = true;
    std::size_t i = 0;
    while (i < n && v.sound && !v.paused) {
      std::size_t left = 0;  // samples unpacked ahead of the voice
      const std::int16_t* src = v.read.next(left);
      if (left < 2) {  // at its end
        if (!v.loop || v.read.frame() == 0) {
          v.sound = nullptr;
          break;
        }
        v.read.reset(v.sound.get());
        continue;
      }
      if (v.fade != 0) {  // a frame at a time while fading
        const int g = v.volume * (v.fade > 0 ? v.fadeAt : kFadeFrames - v.fadeAt) / kFadeFrames;
        acc_[i] += src[0] * g / 256;
        acc_[i + 1] += src[1] * g / 256;
        v.read.advance(2);
        i += 2;
        if (++v.fadeAt >= kFadeFrames) {
          v.paused = v.fade < 0;  // faded out: it goes on from here when resumed
          v.fade = 0;
          v.fadeAt = 0;
        }
        continue;
      }
      // Steady: as far as the buffer or the unpacked block goes, in one run.
      const std::size_t run = std::min(n - i, left & ~std::size_t(1));
      std::int32_t* dst = acc_.data() + i;
      // 16 by 16 bits into 32: the widening multiply vector units have.
      const std::int16_t g = std::int16_t(v.volume);
      for (std::size_t k = 0; k < run; ++k) dst[k] += std::int32_t(src[k]) * g / 256;
      v.read.advance(run);
      i += run;
    }
  }
  // Clamped to 16 bits (in floats the sums, far below 2^24, are exact: the same clamp).
  if (float_) {
    float* o = static_cast<float*>(out);
    for (std::size_t i = 0; i < n; ++i) o[i] = std::min(std::max(float(acc_[i]), -32768.f), 32767.f) / 32768.f;
  } else {
    std::int16_t* o = static_cast<std::int16_t*>(out);
    std::size_t i = 0;
#ifdef __SSE2__
    for (; i + 8 <= n; i += 8) {  // a saturating pack is the clamp
      const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc_.data() + i));
      const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc_.data() + i + 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_packs_epi32(lo, hi));
    }
#endif
    for (; i < n; ++i) o[i] = std::int16_t(std::clamp(acc_[i], -32768, 32767));
  }
  // Nothing sounding for a while: the keeper closes the device.
  if (any) {
    silentBuffers_ = 0;
  } else if (closeAfter_ > 0 && double(++silentBuffers_) * frames >= closeAfter_ * rate_ && !closeAsked_.exchange(true)) {
    keeperWake_.release();
  }
}

void MixAudio::closeWhenSilent() {
  for (;;) {
    keeperWake_.acquire();
    if (quit_) return;
    std::lock_guard lock(mutex_);
    if (!device_) continue;
    // Something may have started since the callback asked: then the device stays, and the
    // callback asks again after the next silence.
    SDL_LockAudioDevice(device_);
    const bool silent = !anythingPlays();
    SDL_UnlockAudioDevice(device_);
    if (silent) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
    }
    closeAsked_ = false;
  }
}

void MixAudio::callback(void* self, Uint8* stream, int len) {
  auto* a = static_cast<MixAudio*>(self);
  a->mix(stream, len / (a->float_ ? 8 : 4));
}

}  // namespace gf
