/*
 * Checks which clips the audio player sends to the output, and how the sound buttons mirror and
 * toggle its state. The silent output only records clip names and whether music is on, so no sound
 * device is needed. Cooldowns run on engine time, which the tests advance by hand with frame().
 */
#include <gtest/gtest.h>

#include "fx/AudioPlayer.h"
#include "fx/FXToggle.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace gf;

namespace {
struct Fixture {
  Engine e;
  // The reference points into the engine, so e has to be declared before it. The cast throws if
  // the engine's output is not the silent one.
  SilentAudio& out = dynamic_cast<SilentAudio&>(e.audio());
  AudioPlayer* ap = nullptr;
  Fixture() {
    Log::setEcho(false);
    auto& o = e.create("GameManagerPanel");
    ap = &o.add<AudioPlayer>();
  }
  ~Fixture() { Log::setEcho(true); }
  int played(const std::string& clip) const { return int(std::count(out.played.begin(), out.played.end(), clip)); }
};
}  // namespace

TEST(Audio, CooledDownSoundsPlayOncePerHundredthOfASecondEach) {
  Fixture f;
  for (int i = 0; i < 20; ++i) f.ap->playSound(PlayFx::DROPFX);
  EXPECT_EQ(f.played("DROPFX"), 1);
  f.ap->playSound(PlayFx::ROCKP);  // its own flag
  EXPECT_EQ(f.played("ROCKP"), 1);
  // 0.005 s is still inside the cooldown of 0.01 s; the next frame brings the total to 0.011 s and
  // the sound plays again.
  f.e.frame(0.005);
  f.ap->playSound(PlayFx::DROPFX);
  EXPECT_EQ(f.played("DROPFX"), 1);
  f.e.frame(0.006);
  f.ap->playSound(PlayFx::DROPFX);
  EXPECT_EQ(f.played("DROPFX"), 2);
  for (int i = 0; i < 5; ++i) f.ap->playSound(PlayFx::MATCHFX);
  EXPECT_EQ(f.played("MATCHFX"), 5) << "sounds without a cooldown always play";
}

TEST(Audio, EachEffectPlaysItsOwnClipOrNothing) {
  Fixture f;
  // Three ways to get silence: an effect whose clip is empty, and two numbers that belong to no
  // effect.
  f.ap->specialMatchSoundFx.clear();
  f.ap->playSound(PlayFx::SPECIALMATCH);
  f.ap->playSound(15);
  f.ap->playSound(-1);
  EXPECT_TRUE(f.out.played.empty());
  f.ap->playSound(PlayFx::TREASURECOLLECTED);
  f.ap->playSound(2);
  EXPECT_EQ(f.out.played, (std::vector<std::string>{"TREASURECOLLECTED", "SWITCHFX"}));
  EXPECT_STREQ(playFxName(PlayFx::SHADEDP), "SHADEDP");
}

TEST(Audio, EffectsOffLeavesTheMusicPlaying) {
  Fixture f;
  EXPECT_EQ(f.out.music, "BGM");
  EXPECT_TRUE(f.out.musicPlaying());
  f.ap->toggleFX();
  f.ap->playSound(PlayFx::MATCHFX);
  EXPECT_TRUE(f.out.played.empty());
  EXPECT_TRUE(f.out.musicPlaying());
  f.ap->toggleBGM();
  EXPECT_FALSE(f.out.musicPlaying());
  f.ap->toggleBGM();
  EXPECT_TRUE(f.out.musicPlaying());
}

TEST(Audio, SoundButtonsShowTheirStateAndToggleIt) {
  for (bool withMusic : {true, false}) {
    Engine e;
    Log::setEcho(false);
    // Built outside the scene, so that the music clip can be emptied before the player joins it.
    // The player goes in before the buttons because the toggle looks it up and is broken without
    // one.
    auto gmObj = std::make_unique<SceneObject>("GameManagerPanel");
    auto& ap = gmObj->add<AudioPlayer>();
    if (!withMusic) ap.bgm.clear();
    e.root().addChild(std::move(gmObj));
    auto buttons = std::make_unique<SceneObject>("Sound Buttons");
    SceneObject* faces[4];
    const char* names[] = {"FX Button on", "FX Button off", "Music Button on", "Music Button off"};
    for (int i = 0; i < 4; ++i) {
      faces[i] = &buttons->createChild(names[i]);
      faces[i]->add<FXTracker>(soundButtonType(i));
    }
    auto& toggle = buttons->add<FXToggle>();
    e.root().addChild(std::move(buttons));
    ASSERT_FALSE(toggle.isScriptBroken);
    EXPECT_TRUE(faces[0]->activeSelf());
    EXPECT_FALSE(faces[1]->activeSelf());
    // Without a music clip neither music face is shown, not even the off one.
    EXPECT_EQ(faces[2]->activeSelf(), withMusic);
    EXPECT_FALSE(faces[3]->activeSelf());
    // A click on a face passes through the toggle to the player, and the faces are then switched
    // to match.
    faces[0]->get<FXTracker>()->onPointerClick();
    EXPECT_FALSE(ap.enableSoundFX);
    EXPECT_FALSE(faces[0]->activeSelf());
    EXPECT_TRUE(faces[1]->activeSelf());
    faces[1]->get<FXTracker>()->onPointerClick();
    EXPECT_TRUE(ap.enableSoundFX);
    Log::setEcho(true);
  }
}

TEST(Audio, SoundButtonsWithoutAPlayerAreBrokenAndSayWhy) {
  Engine e;
  Log::setEcho(false);
  Log::clear();
  auto& t = e.create("Sound Buttons").add<FXToggle>();
  EXPECT_TRUE(t.isScriptBroken);
  EXPECT_TRUE(Log::contains("Cannot find game manager script! revise the FXtoggle script!"));
  t.slaveClick(soundButtonType::FX_ON);  // does nothing, does not crash
  Log::setEcho(true);
}
