#include "sim/Simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/GameManager.h"
#include "goals/WinningConditions.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "progress/LevelManager.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"

namespace gf::sim {
namespace {
// Times in traces and summaries are rounded to the microsecond: exact enough to order events,
// and free of the last-digit noise of sums of frame times.
double micro(double t) { return std::round(t * 1e6) / 1e6; }

constexpr double kEps = 1e-9;
constexpr double kFrame = 1.0 / 60;

// Removes the trace sink when the run ends, however it ends (before what it captures goes).
struct SinkGuard {
  Engine& engine;
  ~SinkGuard() { engine.trace.sink(nullptr); }
};

bool readyForMove(const GameManager& gm) {
  return gm.checkedPossibleMove && !gm.isCheckingPossibleMoves && gm.canMove && !gm.isPause && !gm.isGameOver;
}

void drag(GameManager& gm, int x, int y, SwitchedWith dir, const char* by) {
  if (Trace::enabled()) Trace::emit("drag", {{"cell", {x, y}}, {"dir", dragName(dir)}, {"by", by}});
  gm.draggedFromHere({x, y}, dir);
}
}  // namespace

std::string traceLine(const TraceEvent& e) {
  nlohmann::ordered_json j;
  j["t"] = micro(e.t);
  j["ev"] = e.ev;
  if (e.data.is_object()) {
    for (auto it = e.data.begin(); it != e.data.end(); ++it) j[it.key()] = *it;
  } else if (!e.data.is_null()) {
    j["data"] = e.data;
  }
  return j.dump();
}

nlohmann::ordered_json SimSummary::toJson() const {
  nlohmann::ordered_json j;
  j["seed"] = seed;
  j["score"] = score;
  j["moves"] = moves;
  j["maxCombo"] = maxCombo;
  j["simSeconds"] = micro(simSeconds);
  if (!result.empty()) {
    j["result"] = result;
    j["won"] = result == "won";
    if (result == "won") j["stars"] = stars;
    j["timeLeft"] = micro(timeLeft);
    j["endReason"] = endReason.empty() ? "none" : endReason;
  }
  return j;
}

SimSummary simulate(const LevelData& level, const SimSetup& setup) {
  SimSummary summary;
  summary.seed = setup.seed;

  Engine engine;
  engine.baseSeed = setup.seed;
  GameManager* gm = nullptr;
  SinkGuard guard{engine};
  if (setup.traceLine) {
    engine.trace.sink([&](const TraceEvent& e) {
      setup.traceLine(traceLine(e));
      // Each time the board settles, the trace shows it whole.
      if (e.ev == "stable" && gm) setup.traceLine(traceLine(TraceEvent{e.t, "board", {{"rows", gm->boardRows()}}}));
    });
  }
  LevelSceneSetup scene = setup.scene;
  scene.presentation = false;  // nothing is drawn: the plain effects, no pop-ups
  registerLevelScene(engine, "Level", std::make_shared<LevelData>(level), scene);
  engine.loadSceneNow("Level");
  gm = findGameManager(engine);
  if (!gm) {
    summary.error = level.file + ": the level scene has no GameManager";
    return summary;
  }

  // The level's end: the level manager decides won or lost (and, for a win, the stars) as the
  // end windows open. The run ends there. (The simulator's engine has no data folder, so a
  // won level never touches a player's profile.)
  if (LevelManager* lm = LevelManager::Instance()) {
    auto win = lm->showWin;
    lm->showWin = [win, &summary](int star, int score) {
      summary.result = "won";
      summary.stars = star;
      if (win) win(star, score);
    };
    auto loss = lm->showLoss;
    lm->showLoss = [loss, &summary] {
      summary.result = "lost";
      if (loss) loss();
    };
  }

  if (setup.onSceneStart) setup.onSceneStart(*gm);

  const double start = engine.scheduler.time();
  auto now = [&] { return engine.scheduler.time() - start; };
  // The bot's own random source: its choices never shift the game's draws.
  Random botRandom(setup.seed ^ 0x5bd1e9955bd1e995ULL);
  double botReadyAt = 0;
  bool wasReady = false;
  double readySince = 0;  // when the board last became ready for a move
  std::size_t nextDrag = 0;
  const double inf = std::numeric_limits<double>::infinity();
  double nextBoard = setup.boardEvery > 0 ? setup.boardEvery : inf;

  for (;;) {
    const double t = now();
    while (nextDrag < setup.drags.size() && setup.drags[nextDrag].time <= t + kEps) {
      const TimedDrag& d = setup.drags[nextDrag++];
      drag(*gm, d.x, d.y, d.dir, "input");
    }
    const bool ready = setup.bot && readyForMove(*gm);
    if (ready && !wasReady) readySince = t;
    wasReady = ready;
    const double thinkUntil = setup.bot ? readySince + setup.bot->think : 0;
    if (ready && t + kEps >= botReadyAt && t + kEps >= thinkUntil) {
      if (auto m = setup.bot->chooseMove(*gm, botRandom)) {
        drag(*gm, m->x, m->y, m->dir, "bot");
        // The swap and a possible take-back run their course before the bot looks again.
        botReadyAt = t + 2.0 * gm->gemSwitchSpeed + kFrame;
      }
    }
    while (nextBoard <= t + kEps) {
      if (Trace::enabled()) Trace::emit("board", {{"rows", gm->boardRows()}});
      nextBoard += setup.boardEvery;
    }
    if (t + kEps >= setup.until || !summary.result.empty()) break;
    if (setup.stop && setup.stop->load(std::memory_order_relaxed)) break;

    double stop = setup.until;
    if (nextDrag < setup.drags.size()) stop = std::min(stop, setup.drags[nextDrag].time);
    if (setup.bot && botReadyAt > t) stop = std::min(stop, botReadyAt);
    if (ready && thinkUntil > t) stop = std::min(stop, thinkUntil);
    stop = std::min(stop, nextBoard);
    const double dt = engine.step(kFrame, std::max(stop - t, 0.0));
    // Nothing of the game is due any more: the clock still goes on to the next drag, board
    // dump or the end, so that every drag is delivered and the run lasts as asked.
    if (!std::isfinite(dt)) engine.frame(std::max(stop - t, 0.0));
  }

  summary.score = gm->score();
  summary.moves = gm->moves();
  summary.maxCombo = gm->maxCombo();
  summary.simSeconds = now();
  if (const auto* wc = gm->object().get<WinningConditions>()) summary.endReason = wc->endReason;
  if (const LevelManager* lm = LevelManager::Instance()) summary.timeLeft = lm->currentTime;
  return summary;
}

}  // namespace gf::sim
