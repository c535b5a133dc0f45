// The sound service: plays on SDL's dummy audio device, closes it while nothing plays and opens
// it again for the next sound, and without any device runs silent, says so once, and still
// keeps the music's state for the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
