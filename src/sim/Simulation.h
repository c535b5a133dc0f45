#pragma once
// Headless play of one level scene on the simulated clock: the engine jumps from one due
// routine to the next (frame by frame only while something animates), timed drags and a bot
// play through the same draggedFromHere path as the pointer, and every event of play can be
// written as one JSON line.
//
// Same level, same seed, same drags: the same game, event for event. A Simulation owns its
// Engine, and with it everything of its game (the context, the trace sink, the random source):
// runs may go side by side on threads, or in turn in one thread, each playing as it would alone.
#include <atomic>
#include <map>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Random.h"
#include "platform/Trace.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"
#include "sim/InputScript.h"

namespace gf {
class Engine;
class GameManager;
}

namespace gf::sim {

class Bot;

struct SimSetup {
  std::uint64_t seed = 1;
  double until = 120;      // simulated seconds since scene start
  double boardEvery = 0;   // a "board" event this often (0: only when the board settles)
  LevelSceneSetup scene;   // which level it is (Adventure levels draw their gravity)
  std::vector<TimedDrag> drags;
  Bot* bot = nullptr;      // not owned; none: only the drags play
  // Receives each trace line (without newline). None: no trace is made, and it costs nothing.
  std::function<void(const std::string&)> traceLine;
  // Called once the level scene has started, before the first step (tools and tests).
  std::function<void(GameManager&)> onSceneStart;
  // Set from another thread: the run ends at its next step, as if `until` had come.
  const std::atomic<bool>* stop = nullptr;
  // Hold every quiet wait to its word (SimSummary::brokenQuietWaits): a routine resumed from
  // a quiet wait nothing touched must leave the board, the trace and the tweens as they were.
  bool checkQuietWaits = false;
};

struct SimSummary {
  std::uint64_t seed = 0;
  int score = 0;
  int moves = 0;
  int maxCombo = 0;
  double simSeconds = 0;
  std::string result;  // "won" or "lost" once the level has ended; empty while it runs
  int stars = 0;       // of a win
  float timeLeft = 0;  // seconds left as the goals last reported them (what the stars come from)
  std::string endReason;  // the goal or limit that ended the level ("time", "score", "moves",
                          // "shaded", "collect", "treasure"); empty while it runs
  std::string error;  // the level could not be started
  std::map<std::string, int> brokenQuietWaits;  // with checkQuietWaits: routine -> times
  nlohmann::ordered_json toJson() const;
};

// One run, stepped by its owner. simulate() steps one to its end.
class Simulation {
public:
  Simulation(const LevelData& level, const SimSetup& setup);  // starts the level scene
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Delivers what is due (drags, the bot's move, board dumps), then advances the game to the
  // next thing due. False once the run has ended (or could not start); then summary() is final.
  bool step();
  const SimSummary& summary() const { return summary_; }
  Engine& engine() { return *engine_; }

private:
  double now() const;  // seconds since the scene started
  void finish();

  const SimSetup setup_;
  SimSummary summary_;
  std::unique_ptr<Engine> engine_;
  GameManager* gm_ = nullptr;
  double start_ = 0;
  // The bot's own random source: its choices never shift the game's draws.
  Random botRandom_;
  double botReadyAt_ = 0;
  bool wasReady_ = false;
  double readySince_ = 0;  // when the board last became ready for a move
  std::size_t nextDrag_ = 0;
  double nextBoard_ = std::numeric_limits<double>::infinity();
  bool done_ = false;
  std::uint64_t events_ = 0;  // trace events so far (with checkQuietWaits)
};

SimSummary simulate(const LevelData& level, const SimSetup& setup);

// One trace event as a JSON line: {"t": ..., "ev": ..., then the event's own fields}.
std::string traceLine(const TraceEvent& e);

}  // namespace gf::sim
