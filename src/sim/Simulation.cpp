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

bool readyForMove(const GameManager& gm) {
  return gm.awaitsMove();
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

Simulation::Simulation(const LevelData& level, const SimSetup& setup)
    : setup_(setup), engine_(std::make_unique<Engine>()), botRandom_(setup.seed ^ 0x5bd1e9955bd1e995ULL) {
  summary_.seed = setup_.seed;
  Engine& engine = *engine_;
  Engine::Scope scope(engine);
  engine.baseSeed = setup_.seed;
  if (setup_.traceLine || setup_.checkQuietWaits) {
    engine.trace.sink([this](const TraceEvent& e) {
      ++events_;
      if (!setup_.traceLine) return;
      setup_.traceLine(traceLine(e));
      // Each time the board settles, the trace shows it whole.
      if (e.ev == "stable" && gm_) setup_.traceLine(traceLine(TraceEvent{e.t, "board", {{"rows", gm_->boardRows()}}}));
    });
  }
  if (setup_.checkQuietWaits)
    engine.scheduler.checkQuietWaits([this] {
      std::uint64_t h = events_ * 0x9e3779b97f4a7c15ULL ^ engine_->tweens.made();
      if (gm_)
        for (const std::string& row : gm_->boardRows()) h = h * 1099511628211ULL ^ std::hash<std::string>{}(row);
      return h;
    });
  LevelSceneSetup scene = setup_.scene;
  scene.presentation = false;  // nothing is drawn: the plain effects, no pop-ups
  registerLevelScene(engine, "Level", std::make_shared<LevelData>(level), scene);
  engine.loadSceneNow("Level");
  gm_ = findGameManager(engine);
  if (!gm_) {
    summary_.error = level.file + ": the level scene has no GameManager";
    done_ = true;
    return;
  }

  // The level's end: the level manager decides won or lost (and, for a win, the stars) as the
  // end windows open. The run ends there. (The simulator's engine has no data folder, so a
  // won level never touches a player's profile.)
  if (LevelManager* lm = LevelManager::Instance()) {
    auto win = lm->showWin;
    lm->showWin = [win, this](int star, int score) {
      summary_.result = "won";
      summary_.stars = star;
      if (win) win(star, score);
    };
    auto loss = lm->showLoss;
    lm->showLoss = [loss, this] {
      summary_.result = "lost";
      if (loss) loss();
    };
  }

  if (setup_.onSceneStart) setup_.onSceneStart(*gm_);

  start_ = engine.scheduler.time();
  if (setup_.boardEvery > 0) nextBoard_ = setup_.boardEvery;
}

Simulation::~Simulation() {
  // The sink goes first: it reaches this run's members, and the scene's last events are not
  // the run's.
  engine_->trace.sink(nullptr);
}

double Simulation::now() const { return engine_->scheduler.time() - start_; }

bool Simulation::step() {
  if (done_) return false;
  Engine& engine = *engine_;
  Engine::Scope scope(engine);  // the drags and the bot call into this game from outside its frames
  GameManager* gm = gm_;
  const double t = now();
  while (nextDrag_ < setup_.drags.size() && setup_.drags[nextDrag_].time <= t + kEps) {
    const TimedDrag& d = setup_.drags[nextDrag_++];
    drag(*gm, d.x, d.y, d.dir, "input");
  }
  const bool ready = setup_.bot && readyForMove(*gm);
  if (ready && !wasReady_) readySince_ = t;
  wasReady_ = ready;
  const double thinkUntil = setup_.bot ? readySince_ + setup_.bot->think : 0;
  if (ready && t + kEps >= botReadyAt_ && t + kEps >= thinkUntil) {
    if (auto m = setup_.bot->chooseMove(*gm, botRandom_)) {
      drag(*gm, m->x, m->y, m->dir, "bot");
      // The swap and a possible take-back run their course before the bot looks again.
      botReadyAt_ = t + 2.0 * gm->gemSwitchSpeed + kFrame;
    }
  }
  while (nextBoard_ <= t + kEps) {
    if (Trace::enabled()) Trace::emit("board", {{"rows", gm->boardRows()}});
    nextBoard_ += setup_.boardEvery;
  }
  if (t + kEps >= setup_.until || !summary_.result.empty() ||
      (setup_.stop && setup_.stop->load(std::memory_order_relaxed))) {
    finish();
    return false;
  }

  double stop = setup_.until;
  if (nextDrag_ < setup_.drags.size()) stop = std::min(stop, setup_.drags[nextDrag_].time);
  if (setup_.bot && botReadyAt_ > t) stop = std::min(stop, botReadyAt_);
  if (ready && thinkUntil > t) stop = std::min(stop, thinkUntil);
  stop = std::min(stop, nextBoard_);
  const double dt = engine.step(kFrame, std::max(stop - t, 0.0));
  // Nothing of the game is due any more: the clock still goes on to the next drag, board
  // dump or the end, so that every drag is delivered and the run lasts as asked.
  if (!std::isfinite(dt)) engine.frame(std::max(stop - t, 0.0));
  return true;
}

void Simulation::finish() {
  done_ = true;
  summary_.score = gm_->score();
  summary_.moves = gm_->moves();
  summary_.maxCombo = gm_->maxCombo();
  summary_.simSeconds = now();
  summary_.brokenQuietWaits = engine_->scheduler.brokenQuietWaits();
  if (const auto* wc = gm_->object().get<WinningConditions>()) summary_.endReason = wc->endReason;
  if (const LevelManager* lm = LevelManager::Instance()) summary_.timeLeft = lm->currentTime;
}

SimSummary simulate(const LevelData& level, const SimSetup& setup) {
  Simulation run(level, setup);
  while (run.step()) {
  }
  return run.summary();
}

}  // namespace gf::sim
