/*
 * Plays many seeded games of each level on a pool of threads and reduces them to one table row per
 * level. runTrialsCommand checks the arguments and loads every level, then runTrials spreads the
 * games over its workers, each game going through play() with its own bot and setup. Workers share
 * two counters and write to result slots of their own; the rows are built only after all threads
 * have joined. The order in which games finish therefore does not affect the table.
 */
#include "sim/Trials.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <ostream>
#include <thread>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/TextClip.h"
#include "sim/Bot.h"
#include "sim/SimOptions.h"
#include "sim/Simulation.h"

namespace gf::sim {
namespace {
using Game = TrialGame;

// Takes its own copy because it sorts. An even count gives the mean of the middle two: 0, 0, 2, 3
// gives 1. No values give 0, which is what a level with no game played shows.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs on a worker thread. The bot is made anew for each game, so games share none, and it lives
// in this function because the setup only points to it.
Game play(const TrialLevel& level, const TrialsOptions& o, std::uint64_t seed) {
  Game g;
  std::unique_ptr<Bot> bot = makeBot(o.bot);
  if (bot && o.think) bot->think = *o.think;
  SimSetup setup;
  setup.seed = seed;
  setup.until = o.until;
  setup.scene = level.scene;
  setup.bot = bot.get();
  setup.stop = o.cancel;
  // Only the reshuffle is wanted from the trace; the line is formed anyway, which is cheap
  // next to the play itself.
  setup.traceLine = [&g](const std::string& line) {
    // Matches the text exactly as traceLine() writes it, compact and without spaces; a change to
    // that format would leave every game counted as free of reshuffles.
    if (!g.reshuffled && line.find(R"("ev":"reshuffle")") != std::string::npos) g.reshuffled = true;
  };
  const SimSummary s = simulate(level.data, setup);
  g.ended = !s.result.empty();
  g.won = s.result == "won";
  // A game that was lost or ran out of time scores 0 stars and 0 seconds left, and both zeros go
  // into the medians.
  g.stars = g.won ? s.stars : 0;
  g.score = s.score;
  g.timeLeft = g.won ? s.timeLeft : 0;
  return g;
}

bool parseNumber(const std::string& s, double& out) { return parseReal(s, out); }

// What one run may ask for: every game's result is kept until the table is printed.
constexpr int kMaxTrials = 1000000;
// Bounds the --jobs option only; runTrials itself limits the threads to the number of games.
constexpr int kMaxJobs = 256;

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}
}  // namespace

// Lays all games out as one list, level after level, so a single counter can deal them out. A
// cancelled run still counts through the list to its end, just without playing, which is what lets
// the wait below finish.
std::vector<LevelTrials> runTrials(const std::vector<TrialLevel>& levels, const TrialsOptions& o,
                                   const std::function<void(int, int)>& progress) {
  // With no trials the total is 0 and no worker enters its loop, so the division by perLevel is
  // never reached.
  const int perLevel = std::max(o.trials, 0);
  const int total = perLevel * int(levels.size());
  std::vector<Game> games(static_cast<std::size_t>(total));
  // Chars rather than vector<bool>, whose elements share bytes: workers marking neighbouring games
  // at once would then race.
  std::vector<char> played(static_cast<std::size_t>(total), 0);
  std::atomic<int> next{0}, done{0};
  auto cancelled = [&o] { return o.cancel && o.cancel->load(std::memory_order_relaxed); };
  std::mutex m;
  std::condition_variable allDone;
  auto worker = [&] {
    if (o.quietLog) Log::setQuietOnThisThread(true);
    // fetch_add gives each index to exactly one worker, so the result slots need no lock.
    for (int i; (i = next.fetch_add(1)) < total;) {
      // With 3 games per level, i = 7 is level 2, game 1, played with seed o.seed + 1. Every level
      // thus meets the same seeds.
      const int level = i / perLevel, k = i % perLevel;
      if (!cancelled()) {
        games[std::size_t(i)] = play(levels[std::size_t(level)], o, o.seed + std::uint64_t(k));
        // Asked again because a cancel during play may have cut the game short; its result is then
        // neither counted nor reported.
        if (!cancelled()) {
          played[std::size_t(i)] = 1;
          // Called without a lock, so several workers may be in it at once.
          if (o.onGame) o.onGame(level, k, games[std::size_t(i)]);
        }
      }
      // Only the worker that brings the count to the total gets in here. Notifying under the lock
      // keeps the signal from falling between the waiter's check and its sleep.
      if (done.fetch_add(1) + 1 == total) {
        std::lock_guard lock(m);
        allDone.notify_all();
      }
    }
  };
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  // 8 cores and 3 games make 3 threads. The inner max keeps the upper bound at 1 or more when
  // there are no games, as clamp requires.
  const int jobs = std::clamp(o.jobs > 0 ? o.jobs : cores, 1, std::max(total, 1));
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  // The progress report is about real time, not the games' clocks.
  for (std::unique_lock lock(m); done.load() < total;) {
    // Wakes at least every 200 ms to report, or at once when the last game is done. The lock is
    // held during progress(), which can hold up only the worker finishing the last game.
    allDone.wait_for(lock, std::chrono::milliseconds(200), [&] { return done.load() >= total; });
    if (progress && done.load() < total) progress(done.load(), total);
  }
  // Needed even though every game is done: a worker may still be leaving its loop, and destroying
  // an unjoined thread ends the program.
  for (auto& t : threads) t.join();

  std::vector<LevelTrials> rows;
  for (std::size_t l = 0; l < levels.size(); ++l) {
    LevelTrials r;
    r.level = levels[l].name;
    std::vector<double> stars, scores, left;
    for (int k = 0; k < perLevel; ++k) {
      // Games skipped or cut short by a cancel leave gaps, so r.games can be less than perLevel,
      // and rates and medians cover only what was played.
      if (!played[l * std::size_t(perLevel) + std::size_t(k)]) continue;
      const Game& g = games[l * std::size_t(perLevel) + std::size_t(k)];
      r.each.push_back(g);
      ++r.games;
      r.wins += g.won;
      r.ended += g.ended;
      r.reshuffled += g.reshuffled;
      stars.push_back(g.stars);
      scores.push_back(g.score);
      left.push_back(g.timeLeft);
    }
    r.medianStars = median(stars);
    r.medianScore = median(scores);
    r.medianTimeLeft = median(left);
    rows.push_back(r);
  }
  return rows;
}

bool isTrialsCommand(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--trials") != args.end();
}

std::string trialsUsage() {
  return "usage: gemfall-sim --trials N LEVEL.json... [--bot " + botNames() +
         "] [--think SECONDS] [--until SECONDS] [--seed N] [--jobs N]\n"
         "Plays N games (seeds N, N+1, ...) of each level with a bot, on every core, and prints one row per\n"
         "level: games, win rate, median stars, score and time left, and the share of games with a reshuffle.\n"
         "  --bot NAME        who plays (default greedy)\n"
         "  --think SECONDS   the bot's pause once the board has settled (greedy: 1)\n"
         "  --until SECONDS   simulated seconds at most per game (default 600)\n"
         "  --seed N          the first seed (default 1)\n"
         "  --jobs N          games at once (default: one per core)";
}

int runTrialsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto refuse = [&err](const std::string& message) {
    err << "gemfall-sim: " << message << '\n';
    return 2;
  };
  TrialsOptions o;
  bool trialsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Found only where an option may stand: in "--trials --help" it would be read as the number of
    // games, hence the hint "--trials 1 --help".
    if (a == "--help" || a == "-h") {
      out << trialsUsage() << '\n';
      return 0;
    }
    if (a.rfind("--", 0) != 0) {
      o.levels.push_back(a);
      continue;
    }
    static const char* const kOptions[] = {"--trials", "--bot", "--think", "--until", "--seed", "--jobs"};
    if (std::find_if(std::begin(kOptions), std::end(kOptions), [&](const char* k) { return a == k; }) == std::end(kOptions))
      return refuse("unknown option " + quoteText(a) + " with --trials (try --trials 1 --help)");
    if (i + 1 >= args.size()) return refuse(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--trials") {
      if (!parseWhole(v, o.trials) || o.trials < 1 || o.trials > kMaxTrials)
        return refuse("--trials expects a number of games from 1 to " + std::to_string(kMaxTrials) + ", got " + quoteText(v));
      trialsGiven = true;
    } else if (a == "--bot") {
      // "none" is a valid bot name elsewhere, but here no input file could supply moves in its
      // place.
      if (!isBotName(v) || v == "none") return refuse("--bot expects a player with --trials, one of " + botNames() + " but none, got " + quoteText(v));
      o.bot = v;
    } else if (a == "--think") {
      double s = 0;
      if (!parseNumber(v, s) || s < 0 || s > kMaxSimSeconds)
        return refuse("--think expects seconds from 0 to " + fixed(kMaxSimSeconds, 0) + ", got " + quoteText(v));
      o.think = s;
    } else if (a == "--until") {
      double s = 0;
      if (!parseNumber(v, s) || s <= 0 || s > kMaxSimSeconds)
        return refuse("--until expects seconds, more than 0 and at most " + fixed(kMaxSimSeconds, 0) + ", got " + quoteText(v));
      o.until = s;
    } else if (a == "--seed") {
      if (!parseSeed(v, o.seed)) return refuse("--seed expects " + std::string(kSeedExpected) + ", got " + quoteText(v));
    } else if (a == "--jobs") {
      if (!parseWhole(v, o.jobs) || o.jobs < 1 || o.jobs > kMaxJobs)
        return refuse("--jobs expects a number from 1 to " + std::to_string(kMaxJobs) + ", got " + quoteText(v));
    }
  }
  if (!trialsGiven) return refuse("--trials needs a number of games");
  if (o.levels.empty()) return refuse("no level file given (try --trials 1 --help)");
  // Multiplied in 64 bits: 1000000 games of 3000 levels would overflow an int. The limit also
  // keeps the int total in runTrials within range.
  if (std::uint64_t(o.trials) * o.levels.size() > std::uint64_t(kMaxTrials))
    return refuse("at most " + std::to_string(kMaxTrials) + " games in one run: " + std::to_string(o.trials) + " of " +
                  std::to_string(o.levels.size()) + " levels are too many");

  std::vector<TrialLevel> levels;
  for (const std::string& path : o.levels) {
    LevelLoad l = loadLevel(path);
    if (!l.ok()) return refuse(l.error);
    // Every level is loaded before the first game, so a bad file at the end of the list is refused
    // before any play.
    levels.push_back({path, std::move(*l.level), levelPlaceOf(path).setup});
  }

  // A thousand games would echo a thousand copies of every log line; the table is the report.
  Log::setEcho(false);
  // A run that takes a while says how far it is, one line every few seconds.
  auto lastShown = std::chrono::steady_clock::now();
  // runTrials calls this on the calling thread, so lastShown and err need no lock.
  auto progress = [&](int done, int total) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown < std::chrono::seconds(5)) return;
    lastShown = now;
    err << "gemfall-sim: " << done << " of " << total << " games played" << std::endl;
  };
  const std::vector<LevelTrials> rows = runTrials(levels, o, progress);
  Log::setEcho(true);

  // Starts at the length of the heading "level"; longer names widen the column.
  std::size_t width = 5;
  for (const auto& r : rows) width = std::max(width, r.level.size());
  auto pad = [](std::string s, std::size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
  };
  auto right = [](std::string s, std::size_t n) {
    if (s.size() < n) s.insert(0, n - s.size(), ' ');
    return s;
  };
  // The heading's spacing matches the widths 5, 4, 5, 7, 8 and 11 used in the rows below, so they
  // have to change together.
  out << pad("level", width) << "  games  won%  stars    score  timeLeft  reshuffled%\n";
  for (const auto& r : rows)
    out << pad(r.level, width) << "  " << right(std::to_string(r.games), 5) << "  " << right(fixed(100 * r.winRate(), 0), 4)
        << "  " << right(fixed(r.medianStars, 1), 5) << "  " << right(fixed(r.medianScore, 0), 7) << "  "
        << right(fixed(r.medianTimeLeft, 1), 8) << "  " << right(fixed(100 * r.reshuffleShare(), 0), 11) << '\n';
  return 0;
}

}  // namespace gf::sim
