// The engine tells what happens through the interfaces of engine/GameEvents.h: a recording
// double in place of the level's sounds and effects hears each moment, and a level without
// them plays the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameEvents.h"
#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// One swap down at [2, 1] lines up the bottom row; no other line is on the board.
const std::vector<std::string> kOneSwapToALine = {
    "B G B",
    "G B R",
    "R R G",
};
// No swap makes a line.
const std::vector<std::string> kNoLine = {
    "R G B",
    "G B R",
    "B R G",
};

// One object stands in for both interfaces, so sounds and effects land in a single list in the
// order the engine calls them. That shared order is what lets a test ask which came first.
struct RecordingEvents : GameSounds, GameEffects {
  std::vector<std::string> heard;
  // The enum value is written as its number, so an entry can be found only by text that sound()
  // and effect() build in exactly the same form.
  void playSound(PlayFx fx) override { heard.push_back("sound " + std::to_string(int(fx))); }
  void doAnim(animType t, int x, int y) override {
    heard.push_back("effect " + std::to_string(int(t)) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void doAnim(int, int, SceneObject&) override { heard.push_back("lightning"); }
  void raysFrom(int x, int y) override { heard.push_back("rays from " + std::to_string(x) + "," + std::to_string(y)); }
  bool has(const std::string& what) const { return std::find(heard.begin(), heard.end(), what) != heard.end(); }
};

std::string sound(PlayFx fx) { return "sound " + std::to_string(int(fx)); }
std::string effect(animType t, int x, int y) {
  return "effect " + std::to_string(int(t)) + " at " + std::to_string(x) + "," + std::to_string(y);
}
}  // namespace

TEST(GameEvents, ALineIsHeardAsTheSwapTheMatchAndAnEffectOnEachCellCleared) {
  // The fixed seed makes the pieces that refill the cleared row the same on each run.
  auto game = TestLevel::fromRows(kOneSwapToALine).seed(3).build();
  RecordingEvents rec;
  game.gm().audioScript = &rec;
  game.gm().animScript = &rec;
  game.drag(2, 1, SwitchedWith::DOWN);
  ASSERT_TRUE(game.settle());
  ASSERT_FALSE(rec.heard.empty());
  // Only the first entry has a fixed place. The rest are looked up by presence, because refills
  // may add matches of their own after the first line.
  EXPECT_EQ(rec.heard.front(), sound(PlayFx::SWITCHFX));
  EXPECT_TRUE(rec.has(sound(PlayFx::MATCHFX)));
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(rec.has(effect(animType::GLOBALDESTROY, x, 0))) << "cell " << x;
  EXPECT_FALSE(rec.has(sound(PlayFx::BADMOVEFX)));
}

TEST(GameEvents, ASwapWithoutALineIsHeardAsTheSwapThenTheTakeBack) {
  auto game = TestLevel::fromRows(kNoLine).build();
  RecordingEvents rec;
  game.gm().audioScript = &rec;
  game.gm().animScript = &rec;
  game.drag(0, 0, SwitchedWith::RIGHT);
  game.advance(1);
  ASSERT_GE(rec.heard.size(), 2u);
  EXPECT_EQ(rec.heard[0], sound(PlayFx::SWITCHFX));
  EXPECT_EQ(rec.heard[1], sound(PlayFx::BADMOVEFX));
}

TEST(GameEvents, ALevelWithoutSoundsOrEffectsPlaysTheSameGame) {
  struct Outcome {
    std::vector<std::string> rows;
    int score = 0;
  };
  // The two runs differ only in whether the pointers are set to null. The check inside is an
  // EXPECT because a gtest ASSERT returns void and would not compile in a lambda that returns an
  // Outcome.
  auto play = [](bool withSoundsAndEffects) {
    auto game = TestLevel::fromRows(kOneSwapToALine).seed(3).build();
    if (!withSoundsAndEffects) {
      game.gm().audioScript = nullptr;
      game.gm().animScript = nullptr;
    }
    game.drag(2, 1, SwitchedWith::DOWN);
    EXPECT_TRUE(game.settle());
    return Outcome{game.rows(), game.gm().score()};
  };
  const Outcome heard = play(true);
  const Outcome silent = play(false);
  EXPECT_EQ(silent.rows, heard.rows);
  EXPECT_EQ(silent.score, heard.score);
  // Without this the comparison would also pass if neither run scored anything.
  EXPECT_GT(heard.score, 0);
}
