// The sound service: plays on SDL's dummy audio device, and without any device runs silent,
// says so once, and still keeps the music's state for the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include "art/Sounds.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace gf {
namespace {

TEST(SdlAudio, PlaysEveryEffectAndTheMusicOnADevice) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  Log::clear();
  SdlAudio audio;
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

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentAndSaysSo) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  Log::clear();
  SdlAudio audio;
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
