// The sound service: plays on SDL's dummy audio device, closes it while nothing plays and opens
// it again for the next sound, and without any device runs silent, says so once, and still
// keeps the music's state for the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/Sounds.h"
#include "platform/Log.h"
#include "platform/sdl/MixAudio.h"

namespace gf {
namespace {

TEST(MixAudio, PlaysEveryEffectAndTheMusicOnADevice) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  Log::clear();
  MixAudio audio;
  audio.playMusic("BGM");  // asked for before the sounds exist: starts when they do
  audio.needEffects(true);
  if (!audio.open()) GTEST_SKIP() << "no dummy audio driver";
  audio.waitUntilReady();
  EXPECT_TRUE(audio.ready());
  EXPECT_TRUE(audio.musicPlaying());
  for (const std::string& name : art::soundEffectNames()) audio.playOneShot(name, 0.8f);
  EXPECT_FALSE(Log::contains("no sound named"));
  audio.playOneShot("NOSUCHFX");
  audio.playOneShot("NOSUCHFX");
  int lines = 0;
  for (const auto& l : Log::lines()) lines += l.text.find("NOSUCHFX") != std::string::npos;
  EXPECT_EQ(lines, 1) << "an unknown clip is reported once";
  audio.pauseMusic();
  EXPECT_FALSE(audio.musicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.musicPlaying());
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// Nothing playing: no audio thread wakes for buffers of silence. The next sound opens the device
// again at the rate the sounds were made for.
TEST(MixAudio, ClosesTheDeviceWhileNothingPlaysAndOpensItForTheNextSound) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  MixAudio audio;
  audio.setCloseAfter(0.1);
  if (!audio.open()) GTEST_SKIP() << "no dummy audio driver";
  audio.needEffects(true);
  audio.waitUntilReady();
  const int rate = audio.rate();
  auto waitFor = [&](bool open) {
    for (int i = 0; i < 300 && audio.deviceOpen() != open; ++i) SDL_Delay(10);
    return audio.deviceOpen() == open;
  };
  EXPECT_TRUE(waitFor(false)) << "no music and no effect: the device closes";
  audio.playOneShot("DROPFX");
  EXPECT_TRUE(audio.deviceOpen()) << "an effect opens it at once";
  EXPECT_EQ(audio.rate(), rate);
  EXPECT_TRUE(waitFor(false)) << "and it closes again after the effect";
  audio.playMusic("BGM");
  EXPECT_TRUE(audio.deviceOpen());
  SDL_Delay(300);
  EXPECT_TRUE(audio.deviceOpen()) << "the music keeps it open";
  audio.pauseMusic();
  EXPECT_TRUE(waitFor(false)) << "paused music does not";
  audio.resumeMusic();
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_TRUE(audio.musicPlaying());
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// The mixer's own output, in both formats it writes: the music fades out when paused and in
// when resumed, so that neither step clicks; an effect adds on top and ends.
TEST(MixAudio, PausingAndResumingTheMusicFadesWithoutAStep) {
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats ? "32-bit float" : "16-bit");
    MixAudio audio;
    audio.openWithoutDevice(48000, floats);
    audio.needEffects(true);
    audio.waitUntilReady();
    audio.playMusic("BGM");
    const int frames = 4096;
    std::vector<float> out(frames * 2);
    std::vector<std::int16_t> out16(frames * 2);
    auto mix = [&] {
      if (floats) {
        audio.mix(out.data(), frames);
      } else {
        audio.mix(out16.data(), frames);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = float(out16[i]) / 32768.f;
      }
    };
    auto largestStep = [&] {
      float m = 0;
      for (std::size_t i = 2; i < out.size(); ++i) m = std::max(m, std::abs(out[i] - out[i - 2]));
      return m;
    };
    mix();
    const float inside = largestStep();
    EXPECT_GT(inside, 0) << "the music sounds";
    for (float v : out) EXPECT_LE(std::abs(v), 1.f);
    audio.pauseMusic();
    mix();
    EXPECT_LE(largestStep(), inside * 1.2f) << "no step at the pause";
    EXPECT_EQ(out[out.size() - 1], 0) << "silent once faded out";
    audio.resumeMusic();
    mix();
    EXPECT_EQ(out[0], 0) << "it comes back from silence";
    EXPECT_LE(largestStep(), inside * 1.2f);
    EXPECT_NE(out[out.size() - 1], 0);
    audio.pauseMusic();
    mix();
    mix();
    audio.playOneShot("MATCHFX");
    mix();
    EXPECT_NE(out[200], 0) << "an effect over paused music";
    for (int i = 0; i < 20; ++i) mix();
    EXPECT_EQ(out[0], 0) << "and it ends";
  }
}

// What the device gets is the synthesized sound, sample for sample: the music at three
// quarters once faded in, on through its loop's seam into its start, and an effect alone at
// full volume, at the rates devices ask for and in both formats.
TEST(MixAudio, TheDeviceGetsTheSynthesizedSamplesExactly) {
  constexpr int kFade = 256, kFrames = 4096;
  // Each rate once; the two formats share the mixing and differ only in the last step.
  for (const auto& [rate, floats] : {std::pair{22050, false}, std::pair{44100, true}, std::pair{48000, false}}) {
    const art::Sound music = art::synthesizeMusic(rate);
    {
      SCOPED_TRACE(std::to_string(rate) + (floats ? " Hz, float" : " Hz, 16-bit"));
      MixAudio audio;
      audio.openWithoutDevice(rate, floats);
      audio.needEffects(true);
      audio.waitUntilReady();
      std::vector<float> f(kFrames * 2);
      std::vector<std::int16_t> i16(kFrames * 2);
      auto mix = [&](std::size_t k) -> double {  // sample k of the next buffer, in 16-bit units
        if (k == 0) floats ? audio.mix(f.data(), kFrames) : audio.mix(i16.data(), kFrames);
        return floats ? double(f[k]) * 32768 : double(i16[k]);
      };
      ASSERT_EQ(music.samples.size() % 2, 0u);
      audio.playMusic("BGM");
      // Past the fade-in, through the end of the loop and a buffer into its start again
      // (only every 7th buffer is compared whole away from the seam: the samples are the same
      // arithmetic everywhere).
      const std::size_t total = music.samples.size() + std::size_t(kFrames) * 2;
      std::size_t wrong = 0;
      for (std::size_t at = 0; at < total; at += std::size_t(kFrames) * 2) {
        const std::size_t buffer = at / (std::size_t(kFrames) * 2);
        const bool look = buffer % 7 == 0 || at + std::size_t(kFrames) * 4 >= music.samples.size();
        for (std::size_t k = 0; k < std::size_t(kFrames) * 2; ++k) {
          const double got = mix(k);
          if (!look || at + k < std::size_t(kFade) * 2) continue;
          const int want = music.samples[(at + k) % music.samples.size()] * 192 / 256;
          wrong += got != double(want);
        }
      }
      EXPECT_EQ(wrong, 0u) << "music samples off";
      audio.pauseMusic();
      for (int k = 0; k < 2; ++k) mix(0);  // faded out
      for (const std::string& name : {std::string("MATCHFX"), std::string("SPECIALMATCH"), std::string("GAMEOVER")}) {
        SCOPED_TRACE(name);
        const art::Sound fx = art::synthesizeEffect(name, rate);
        audio.playOneShot(name);
        std::size_t off = 0;
        for (std::size_t at = 0; at < fx.samples.size(); at += std::size_t(kFrames) * 2)
          for (std::size_t k = 0; k < std::size_t(kFrames) * 2; ++k)
            off += mix(k) != (at + k < fx.samples.size() ? double(fx.samples[at + k]) : 0.0);
        EXPECT_EQ(off, 0u);
      }
    }
  }
}

// The effects exist only while a scene needs them: the music is made without them, a level
// and the next one share them, the last one gone takes them, a voice still sounding keeps its
// own to the end; an effect asked for by a scene that said nothing is made from then on.
TEST(MixAudio, EffectsExistWhileAScenePlaysThem) {
  MixAudio audio;
  audio.openWithoutDevice(22050, false);
  audio.playMusic("BGM");
  audio.waitUntilReady();
  EXPECT_TRUE(audio.has("BGM"));
  EXPECT_FALSE(audio.has("MATCHFX")) << "no scene needs them yet";
  audio.needEffects(true);
  audio.waitUntilReady();
  for (const std::string& name : art::soundEffectNames()) EXPECT_TRUE(audio.has(name)) << name;
  audio.needEffects(true);   // the next level comes ...
  audio.needEffects(false);  // ... before the last one goes
  EXPECT_TRUE(audio.has("MATCHFX"));
  audio.pauseMusic();
  std::vector<std::int16_t> out(4096 * 2);
  for (int i = 0; i < 2; ++i) audio.mix(out.data(), 4096);  // the music faded out
  audio.playOneShot("GAMEOVER");
  audio.mix(out.data(), 4096);
  audio.needEffects(false);
  EXPECT_FALSE(audio.has("GAMEOVER"));
  EXPECT_TRUE(audio.has("BGM"));
  int sounding = 0;
  for (int i = 0; i < 12; ++i) {
    audio.mix(out.data(), 4096);
    sounding += out[100] != 0;
  }
  EXPECT_GE(sounding, 3) << "the effect played on after its scene went";
  EXPECT_EQ(out[0], 0) << "and ended";
  audio.playOneShot("DROPFX");  // a scene that did not say
  audio.waitUntilReady();
  EXPECT_TRUE(audio.has("DROPFX"));
  Log::clear();
  audio.playOneShot("NOSUCHFX");
  EXPECT_TRUE(Log::contains("no sound named")) << "an unknown name is still reported";
}

TEST(MixAudio, WithoutADeviceTheGameRunsSilentAndSaysSo) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  Log::clear();
  MixAudio audio;
  EXPECT_FALSE(audio.open());
  EXPECT_TRUE(Log::contains("the game runs silent"));
  audio.playOneShot("MATCHFX");  // nothing happens, nothing fails
  EXPECT_FALSE(audio.musicPlaying());
  audio.resumeMusic();
  EXPECT_FALSE(audio.musicPlaying()) << "no music was ever asked for";
  audio.playMusic("BGM");
  EXPECT_TRUE(audio.musicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.musicPlaying());
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace gf
