// The editor's rating: the trials code's games, in the background, cancelled by a newer
// rating; and the fitted time limit of the calibration tool.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/EditorModel.h"
#include "editor/Rating.h"
#include "sim/Trials.h"

namespace gf::editor {
namespace {
namespace fs = std::filesystem;

LevelData levelFile(const char* name) {
  std::optional<EditorModel> m = openForEditing((fs::path(GEMFALL_SOURCE_DIR) / "levels" / name).string(), nullptr);
  EXPECT_TRUE(m);
  EXPECT_TRUE(m->validation().ok());
  return *m->validation().level;
}

TEST(EditorRating, FiguresAreTheTrialsOfTheSameSeeds) {
  const LevelData level = levelFile("classic/002.json");
  Rater rater;
  RatingOptions o;
  o.greedyGames = 6;
  o.randomGames = 3;
  o.jobs = 3;
  rater.start(level, {2, ModeGame::Classic, true}, 7, o);
  rater.wait();
  const RatingFigures f = rater.figures();
  EXPECT_FALSE(f.running);
  EXPECT_EQ(f.revision, 7u);
  ASSERT_EQ(f.greedy.played, 6);
  ASSERT_EQ(f.random.played, 3);
  EXPECT_GE(f.secondsToFirstGame, 0);
  EXPECT_EQ(f.greedy.stars[0] + f.greedy.stars[1] + f.greedy.stars[2] + f.greedy.stars[3], 6);

  sim::TrialsOptions t;
  t.trials = 6;
  t.jobs = 2;
  t.until = level.goals.TimeGiven + 60;
  const auto rows = sim::runTrials({{"l", level, {2, ModeGame::Classic, true}}}, t);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(f.greedy.wins, rows[0].wins);
  EXPECT_EQ(f.greedy.reshuffled, rows[0].reshuffled);
  EXPECT_DOUBLE_EQ(f.greedy.medianTimeLeft(), rows[0].medianTimeLeft);
}

TEST(EditorRating, ANewRatingCancelsTheOldOne) {
  const LevelData slow = levelFile("classic/070.json");
  const LevelData quick = levelFile("classic/001.json");
  Rater rater;
  RatingOptions many;
  many.greedyGames = 400;
  many.jobs = 2;
  rater.start(slow, {}, 1, many);
  RatingOptions few;
  few.greedyGames = 2;
  few.randomGames = 0;
  few.jobs = 2;
  rater.start(quick, {}, 2, few);  // the first run stops at its games' next step
  rater.wait();
  const RatingFigures f = rater.figures();
  EXPECT_EQ(f.revision, 2u);
  EXPECT_EQ(f.greedy.planned, 2);
  EXPECT_EQ(f.greedy.played, 2);
  EXPECT_FALSE(f.running);
  // Cancelling leaves nothing running.
  rater.start(slow, {}, 3, many);
  rater.cancel();
  EXPECT_FALSE(rater.figures().running);
  EXPECT_LT(rater.figures().greedy.played, 400);
}

TEST(EditorRating, TheFittedTimeIsTheCalibrationToolsQuantile) {
  struct Case {
    std::vector<std::optional<double>> times;
    double rate;
    std::optional<int> limit;
  };
  const Case cases[] = {
      {{40.0, 50.0, 60.0, 70.0}, 0.5, 51},         // the second of four, plus one
      {{40.0, 50.0, 60.0, 70.0}, 1.0, 71},
      {{40.0, std::nullopt, 60.0, 70.0}, 0.5, 61}, // a game that never met it counts as slowest
      {{40.0, std::nullopt, std::nullopt, std::nullopt}, 0.5, std::nullopt},
      {{3.0, 4.0}, 0.9, 30},                       // never under 30 s
      {{100.2}, 0.5, 102},                          // whole seconds, rounded up, plus one
      {{}, 0.5, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(fittedTimeLimit(c.times, c.rate), c.limit);
}

TEST(EditorRating, FittingTheTimeOfALevel) {
  const LevelData level = levelFile("classic/002.json");
  Rater rater;
  rater.fitTime(level, {2, ModeGame::Classic, true}, 0.5, 6);
  rater.wait();
  const TimeFit fit = rater.fit();
  EXPECT_TRUE(fit.done);
  EXPECT_EQ(fit.played, 6);
  ASSERT_TRUE(fit.timeGiven);
  EXPECT_GE(*fit.timeGiven, 30);
  EXPECT_LE(*fit.timeGiven, 301);
}

}  // namespace
}  // namespace gf::editor
