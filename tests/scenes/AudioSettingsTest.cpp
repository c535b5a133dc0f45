// The stored "Audio" and "Music" choices reach the level's sound player at launch and at
// every scene start, and the settings window's toggles are heard at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Toggle.h"
#include "scenes/LevelScene.h"
#include "ui/SettingWindow.h"
#include "ui/WindowManager.h"

using namespace gf;

namespace {

// R at [0, 0] swapped right makes a row of three Rs at the bottom.
constexpr const char* kLevel = R"({
  "gameManager": {"boardWidth": 4, "boardHeight": 3, "NumOfActiveType": 4},
  "board": ["B G Y B", "G Y B G", "R G R R"]
})";

// Loads one level with chosen stored settings into an engine whose sound output records the clips
// instead of playing them. The settings go in before the scene loads, because the level's
// AudioPlayer takes them over at scene start. The log's echo is off for as long as the object
// lives.
struct LevelWithSound {
  Engine engine;
  // Declared after engine, from which it is taken; the cast throws std::bad_cast if the engine's
  // output is of another type.
  SilentAudio& out = dynamic_cast<SilentAudio&>(engine.audio());

  explicit LevelWithSound(int audio, int music) {
    Log::setEcho(false);
    if (audio >= 0) engine.prefs().set("Audio", audio);
    if (music >= 0) engine.prefs().set("Music", music);
    const LevelLoad l = parseLevel(kLevel, "sound.json", isPieceKindName);
    EXPECT_TRUE(l.ok()) << l.error;
    registerLevelScene(engine, "Level", std::make_shared<LevelData>(*l.level));
    engine.loadSceneNow("Level");
  }
  ~LevelWithSound() { Log::setEcho(true); }
  // Looked up on each call, since a test may load the scene again and a kept reference could then
  // point at the old scene's player.
  AudioPlayer& player() { return *engine.find(PlexUtils::gmPanelName)->get<AudioPlayer>(); }
  GameManager& gm() { return *findGameManager(engine); }
  int played(const std::string& clip) const { return int(std::count(out.played.begin(), out.played.end(), clip)); }
  void run(double s) {
    // The 1e-9 absorbs rounding: twenty sums of 0.05 may end just below 1.0, and run(1.0) should
    // not play a 21st frame.
    for (double t = 0; t < s - 1e-9; t += 0.05) engine.frame(0.05);
  }
  // The player's swap of [0, 0] with its right neighbour, and the match it makes.
  void matchAtTheBottom() {
    run(0.5);
    // The bottom row R G R R becomes G R R R. The run before lets the scene start, and the one
    // after plays the swap and match out.
    gm().draggedFromHere({0, 0}, SwitchedWith::RIGHT);
    run(1.0);
  }
  void tap(const SceneObject& o) {
    // Going through the camera and the pointer reaches the toggle the way a player's tap would.
    const Vec2 at = engine.camera.worldToScreen(o.position());
    engine.pointerDown(at);
    engine.pointerUp(at);
  }
  SettingWindow& openSettings() {
    WindowManager::Instance()->ShowPopup(WindowName::Setting);
    engine.frame(1.0 / 60);
    return *SettingWindow::Instance();
  }
};

TEST(AudioSettings, StoredChoicesApplyAtEverySceneStart) {
  struct Case {
    int audio, music;  // -1: not stored
    bool effects, musicOn;
  } cases[] = {
      {-1, -1, true, true}, {1, 1, true, true}, {0, 0, false, false},
      {0, 1, false, true},  {1, 0, true, false}, {7, 2, false, false},  // only 1 is on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Audio " + std::to_string(c.audio) + " Music " + std::to_string(c.music));
    LevelWithSound level(c.audio, c.music);
    EXPECT_EQ(level.player().enableSoundFX, c.effects);
    EXPECT_EQ(level.player().enableMusic, c.musicOn);
    EXPECT_EQ(level.out.musicPlaying(), c.musicOn);
    level.matchAtTheBottom();
    // One swap and one match give exactly one clip each when effects are on.
    EXPECT_EQ(level.played("MATCHFX"), c.effects ? 1 : 0);
    EXPECT_EQ(level.played("SWITCHFX"), c.effects ? 1 : 0);
  }
}

TEST(AudioSettings, ANewSceneReadsTheStoreAgain) {
  LevelWithSound level(1, 1);
  ASSERT_TRUE(level.out.musicPlaying());
  level.engine.prefs().set("Audio", 0);
  // The running scene's player took both choices as on, so the stored zeros have to come in
  // through the reload.
  level.engine.prefs().set("Music", 0);
  level.out.pauseMusic();  // as the settings window would have
  level.engine.loadSceneNow("Level");
  EXPECT_FALSE(level.player().enableSoundFX);
  EXPECT_FALSE(level.player().enableMusic);
  EXPECT_FALSE(level.out.musicPlaying()) << "the reload must not start the music again";
}

TEST(AudioSettings, TheSoundToggleSilencesEffectsAndTheMusicToggleIsHeardAtOnce) {
  LevelWithSound level(-1, 0);
  ASSERT_FALSE(level.out.musicPlaying());
  SettingWindow& w = level.openSettings();
  ASSERT_TRUE(w.audio->isOn());
  level.tap(w.audio->object());
  EXPECT_FALSE(w.audio->isOn());
  EXPECT_FALSE(level.player().enableSoundFX);
  level.tap(w.music->object());  // music was stored off: turning it on starts it
  EXPECT_TRUE(level.out.musicPlaying());
  EXPECT_EQ(level.out.music, "BGM");
  level.tap(w.music->object());
  EXPECT_FALSE(level.out.musicPlaying());
  EXPECT_FALSE(level.player().enableMusic);
  w.OkClick();
  level.engine.frame(1.0 / 60);
  WindowManager::Instance()->ShowLastWindow();  // back to play
  level.run(1.5);
  // Drops any clips from the menu steps, so that the check covers just the swap and match made
  // after them.
  level.out.played.clear();
  level.matchAtTheBottom();
  // gtest evaluates the message only on failure, when played is not empty and front() is valid.
  EXPECT_TRUE(level.out.played.empty()) << level.out.played.front();
}

TEST(AudioSettings, TheMusicStartsAtLaunchOnlyWhenItIsOn) {
  // Here -1 leaves the key unset, which counts as on.
  for (int stored : {-1, 1, 0}) {
    Prefs prefs;
    if (stored >= 0) prefs.set("Music", stored);
    SilentAudio out;
    AudioPlayer::startMusicAtLaunch(out, prefs);
    EXPECT_EQ(out.musicPlaying(), stored != 0) << stored;
  }
}

}  // namespace
