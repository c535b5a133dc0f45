#pragma once
// How hard a level is, measured while it is edited: bot games of the level (the trials code,
// one game per thread on every core) in the background, with the figures so far readable at
// any time. Starting a new rating cancels the one under way: its games stop at their next
// step and its figures are dropped.
//
// A rating plays the greedy bot's games first (the figures a designer tunes by), then the
// random bot's (a floor: a level the random player wins is easy indeed). "Fit the time" plays
// the greedy bot with time to spare and answers the time limit at which it would win the
// chosen share of games, as tools/difficulty.py calibrate does for the game's levels.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

namespace gf::editor {

struct BotFigures {
  int planned = 0;  // games to play
  int played = 0;
  int wins = 0;
  int reshuffled = 0;
  std::array<int, 4> stars{};    // games ending with 0 (a loss), 1, 2 and 3 stars
  std::vector<double> timeLeft;  // each game's time left, in the order they ended (0: a loss)
  double winRate() const { return played ? double(wins) / played : 0; }
  double reshuffleShare() const { return played ? double(reshuffled) / played : 0; }
  double medianTimeLeft() const;
};

struct RatingFigures {
  std::uint64_t revision = 0;  // which state of the level they are of (0: none yet)
  bool running = false;
  BotFigures greedy, random;
  double secondsToFirstGame = -1;  // wall time from the start to the first game's end
};

struct RatingOptions {
  int greedyGames = 100;
  int randomGames = 40;
  int jobs = 0;  // threads; 0: every core
};

// The time limit that a fit found.
struct TimeFit {
  bool running = false;
  bool done = false;
  double wantedWinRate = 0.5;
  int played = 0, planned = 0;
  std::optional<int> timeGiven;  // none: the bot did not win that share within the cap
  int cap = 300;
};

class Rater {
public:
  Rater() = default;
  ~Rater();
  Rater(const Rater&) = delete;
  Rater& operator=(const Rater&) = delete;

  // Rates `level` (a copy is kept); `revision` tags the figures.
  void start(const LevelData& level, const LevelSceneSetup& scene, std::uint64_t revision, RatingOptions options = {});
  // Plays `games` greedy games with a time limit of `cap` seconds and the leftover
  // conversions off, and answers the smallest whole time limit (at least 30 s) within which
  // the bot met the goal in `wantedWinRate` of them (nearest rank), plus one second.
  void fitTime(const LevelData& level, const LevelSceneSetup& scene, double wantedWinRate, int games = 60, int cap = 300);
  void cancel();  // stops both; returns once their threads have ended
  void wait();    // until both have played every game (tools, tests, benchmarks)

  RatingFigures figures() const;
  TimeFit fit() const;

private:
  void stopRating();
  void stopFit();

  mutable std::mutex m_;
  RatingFigures figures_;
  TimeFit fit_;
  std::thread rating_, fitting_;
  std::shared_ptr<std::atomic<bool>> ratingCancel_, fitCancel_;
};

// The nearest-rank quantile of the goal times (none: never met) and the time limit it
// gives, as the calibration tool computes it.
std::optional<int> fittedTimeLimit(const std::vector<std::optional<double>>& goalTimes, double wantedWinRate);

}  // namespace gf::editor
