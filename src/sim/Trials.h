#pragma once
// Many games of the same levels: `gemfall-sim --trials N LEVEL...` plays N seeds of each level
// with a bot and prints one row per level: the win rate, the median stars, score and time left,
// and the share of games that ran into a reshuffle (no move left).
//
// Games run side by side, one per thread, each with its own Engine; everything the core keeps
// per game (the current engine and scheduler, the trace sink, the level's managers) is
// per thread, so games never see each other.
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

namespace gf::sim {

// One game of a trial.
struct TrialGame {
  bool won = false, ended = false, reshuffled = false;
  int stars = 0, score = 0;
  double timeLeft = 0;  // of a win; 0 for a loss
};

struct TrialsOptions {
  int trials = 0;
  std::vector<std::string> levels;
  std::string bot = "greedy";
  std::optional<double> think;  // none: the bot's own pause
  double until = 600;           // simulated seconds at most per game
  std::uint64_t seed = 1;       // game i of every level plays seed + i
  int jobs = 0;                 // threads; 0: every core
  // Set from another thread: games not yet begun are not played, those under way stop at
  // their next step, and runTrials returns what was played (an editor that re-rates).
  const std::atomic<bool>* cancel = nullptr;
  // Each game as it ends, from the thread that played it: the level's index, the game's
  // index within the level, its result. Not called for games a cancel cut short.
  std::function<void(int level, int game, const TrialGame&)> onGame;
  bool quietLog = false;  // the games' log lines are dropped (Log::setQuietOnThisThread)
};

// The games of one level. Medians are over every game (a loss counts 0 stars and 0 s left).
struct LevelTrials {
  std::string level;
  int games = 0;
  int wins = 0;
  int ended = 0;  // games the level ended (won or lost) before `until`
  int reshuffled = 0;
  double medianStars = 0, medianScore = 0, medianTimeLeft = 0;
  std::vector<TrialGame> each;  // every game played, in seed order
  double winRate() const { return games ? double(wins) / games : 0; }
  double reshuffleShare() const { return games ? double(reshuffled) / games : 0; }
};

struct TrialLevel {
  std::string name;  // as given on the command line
  LevelData data;
  LevelSceneSetup scene;
};

// Plays every game; `progress(done, total)` is called from the calling thread now and then.
std::vector<LevelTrials> runTrials(const std::vector<TrialLevel>& levels, const TrialsOptions& options,
                                   const std::function<void(int done, int total)>& progress = {});

// The whole `--trials` command: arguments (without the program name) in, the table on `out`,
// progress and messages on `err`. Returns 0, or 2 for bad arguments or a level that does not
// validate.
int runTrialsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
bool isTrialsCommand(const std::vector<std::string>& args);  // "--trials" is among them
std::string trialsUsage();

}  // namespace gf::sim
