/*
 * Plays bot games of a level on background threads and turns the results into win counts, stars,
 * times left and a fitted time limit. Rating and fitting each have their own thread and cancel
 * flag, so either can run or stop without the other. Both write under the one mutex, and callers
 * read copies through figures() and fit(). A new job stops its predecessor before clearing the
 * results, and the destructor stops both, so no worker outlives the object it writes to.
 */
#include "editor/Rating.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "sim/Trials.h"

namespace gf::editor {
namespace {
constexpr int kMinTime = 30;  // as the calibration tool: no level is given less
}

// Sorts a copy, since timeLeft keeps the order in which games ended. Losses count as 0 and pull
// the median down: 0, 40, 10, 20 gives (10 + 20) / 2 = 15.
double BotFigures::medianTimeLeft() const {
  if (timeLeft.empty()) return 0;
  std::vector<double> v = timeLeft;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::optional<int> fittedTimeLimit(const std::vector<std::optional<double>>& goalTimes, double wantedWinRate) {
  if (goalTimes.empty()) return std::nullopt;
  std::vector<double> done;
  for (const auto& t : goalTimes)
    if (t) done.push_back(*t);
  std::sort(done.begin(), done.end());
  // The rank is taken over all games, unmet ones included: 60 games at 0.5 give rank 30. The 1e-9
  // absorbs rounding, as 0.55 * 100 comes out just above 55 and would otherwise give rank 56. A
  // share of 0 still takes rank 1.
  const std::size_t rank = std::max<std::size_t>(1, std::size_t(std::ceil(wantedWinRate * double(goalTimes.size()) - 1e-9)));
  // With 4 goals met in 10 games and a share of 0.5, rank 5 has no time to point at.
  if (rank > done.size()) return std::nullopt;
  return std::max(kMinTime, int(std::ceil(done[rank - 1] + 1)));
}

Rater::~Rater() { cancel(); }

void Rater::stopRating() {
  // The flag goes up before the join, or the join would wait for the remaining games. m_ must not
  // be held here, because the worker's callback takes it.
  if (ratingCancel_) ratingCancel_->store(true);
  if (rating_.joinable()) rating_.join();
  ratingCancel_.reset();
}

void Rater::stopFit() {
  if (fitCancel_) fitCancel_->store(true);
  if (fitting_.joinable()) fitting_.join();
  fitCancel_.reset();
}

void Rater::cancel() {
  stopRating();
  stopFit();
  // A cancelled worker can leave its running flag up, so both are lowered here, after the joins.
  std::lock_guard lock(m_);
  figures_.running = false;
  fit_.running = false;
}

void Rater::wait() {
  if (rating_.joinable()) rating_.join();
  if (fitting_.joinable()) fitting_.join();
}

void Rater::start(const LevelData& level, const LevelSceneSetup& scene, std::uint64_t revision, RatingOptions options) {
  stopRating();
  {
    std::lock_guard lock(m_);
    figures_ = {};
    figures_.revision = revision;
    figures_.running = true;
    figures_.greedy.planned = options.greedyGames;
    figures_.random.planned = options.randomGames;
  }
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  ratingCancel_ = cancel;
  auto trial = std::make_shared<std::vector<sim::TrialLevel>>();
  LevelSceneSetup setup = scene;
  setup.windows = true;  // the level manager decides won or lost
  trial->push_back({level.file, level, setup});
  rating_ = std::thread([this, cancel, trial, options] {
    const auto begun = std::chrono::steady_clock::now();
    for (const char* bot : {"greedy", "random"}) {
      if (cancel->load()) break;
      sim::TrialsOptions o;
      o.bot = bot;
      o.trials = std::string(bot) == "greedy" ? options.greedyGames : options.randomGames;
      if (o.trials <= 0) continue;
      o.jobs = options.jobs;
      o.quietLog = true;
      o.cancel = cancel.get();
      // Long enough for any level to end by its own clock.
      o.until = std::max(60.0, double(trial->front().data.goals.TimeGiven) + 60);
      o.onGame = [this, cancel, bot, begun](int, int, const sim::TrialGame& g) {
        std::lock_guard lock(m_);
        // Tested under the lock, so that a game ending after the cancel adds nothing.
        if (cancel->load()) return;
        BotFigures& f = std::string(bot) == "greedy" ? figures_.greedy : figures_.random;
        ++f.played;
        f.wins += g.won;
        f.reshuffled += g.reshuffled;
        ++f.stars[std::size_t(std::clamp(g.won ? g.stars : 0, 0, 3))];
        f.timeLeft.push_back(g.won ? g.timeLeft : 0);
        if (figures_.secondsToFirstGame < 0)
          figures_.secondsToFirstGame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
      };
      sim::runTrials(*trial, o);
    }
    std::lock_guard lock(m_);
    if (!cancel->load()) figures_.running = false;
  });
}

void Rater::fitTime(const LevelData& level, const LevelSceneSetup& scene, double wantedWinRate, int games, int cap) {
  stopFit();
  {
    std::lock_guard lock(m_);
    fit_ = {};
    fit_.running = true;
    fit_.wantedWinRate = wantedWinRate;
    fit_.planned = games;
    fit_.cap = cap;
  }
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  fitCancel_ = cancel;
  auto trial = std::make_shared<std::vector<sim::TrialLevel>>();
  LevelData data = level;
  // Time to spare, and the end as short as it gets: what is measured is when the goal is met.
  data.goals.isTimerGame = true;
  data.goals.TimeGiven = float(cap);
  data.goals.specialTheLeftovers = false;
  data.goals.popSpecialsBeforeEnd = false;
  LevelSceneSetup setup = scene;
  setup.windows = true;
  trial->push_back({level.file, std::move(data), setup});
  fitting_ = std::thread([this, cancel, trial, games, cap, wantedWinRate] {
    sim::TrialsOptions o;
    o.bot = "greedy";
    o.trials = games;
    o.quietLog = true;
    o.cancel = cancel.get();
    o.until = cap + 60;
    o.onGame = [this, cancel](int, int, const sim::TrialGame&) {
      std::lock_guard lock(m_);
      if (!cancel->load()) ++fit_.played;
    };
    const auto rows = sim::runTrials(*trial, o);
    if (cancel->load() || rows.empty()) return;
    // A win with 255 s left under a cap of 300 met the goal at 45 s. Losses stay in as empty
    // entries, so that they count in the share.
    std::vector<std::optional<double>> times;
    for (const sim::TrialGame& g : rows[0].each)
      times.push_back(g.won ? std::optional<double>(cap - g.timeLeft) : std::nullopt);
    std::lock_guard lock(m_);
    fit_.timeGiven = fittedTimeLimit(times, wantedWinRate);
    fit_.done = true;
    fit_.running = false;
  });
}

RatingFigures Rater::figures() const {
  std::lock_guard lock(m_);
  return figures_;
}

TimeFit Rater::fit() const {
  std::lock_guard lock(m_);
  return fit_;
}

}  // namespace gf::editor
