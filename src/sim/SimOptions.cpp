/*
 * Turns the simulator's arguments into a SimArgs in one pass from left to right, and holds the
 * usage text. Flags are set on the spot, an argument without leading dashes is the level, and any
 * other known option takes the argument after it. The first problem ends the pass with a one-line
 * error. File names are stored as given; nothing is opened here.
 */
#include "sim/SimOptions.h"


#include <cstdio>

#include "platform/NumberText.h"
#include "platform/TextClip.h"
#include "sim/Bot.h"

namespace gf::sim {
namespace {
// Whole text must be the number: "12abc" and "" are refused.
bool parseSeconds(const std::string& s, double& out) { return parseReal(s, out); }
// Whole numbers go through "%.0f" because "%g" would show the limit of 1000000 as "1e+06";
// fractions keep "%g", so 0.001 reads "0.001". The cast needs a value that fits a long long, as
// both limits do.
std::string secondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, s == double(static_cast<long long>(s)) ? "%.0f" : "%g", s);
  return buf;
}
}  // namespace

// Only the list of bot names is built at run time. The defaults, the bots' descriptions and their
// pauses are fixed text, so a change to those has to be repeated here.
std::string simUsage() {
  return "usage: gemfall-sim LEVEL.json [--seed N] [--input FILE] [--bot " + botNames() +
         "] [--think SECONDS] [--until SECONDS] [--trace FILE] [--board-every SECONDS] [--grid]\n"
         "                 [--check-quiet]\n"
         "       gemfall-sim --trials N LEVEL.json... (many games with a bot; see --trials 1 --help)\n"
         "Plays a level without a screen on the simulated clock and prints a one-line JSON summary.\n"
         "  --seed N               the random seed (default: from the clock; the summary shows it)\n"
         "  --input FILE           timed drags, one per line: TIME X Y LEFT|RIGHT|UP|DOWN\n"
         "  --bot NAME             who else plays: none (default) or random (a random possible move\n"
         "                         each time the board has settled) or greedy (the move that looks best)\n"
         "  --think SECONDS        the bot's pause once the board has settled (greedy: 1, random: 0)\n"
         "  --until SECONDS        simulated seconds to play (default 120)\n"
         "  --trace FILE           one JSON object per line for every event of play\n"
         "  --board-every SECONDS  also write the whole board to the trace this often\n"
         "  --grid                 print the board's corners and cell centres instead of playing\n"
         "  --check-quiet          name every routine whose quiet wait was not quiet (exit 3): the\n"
         "                         game's frame loop would have run it late\n"
         "See docs/simulator.md.";
}

SimArgs parseSimArgs(const std::vector<std::string>& args) {
  SimArgs r;
  SimOptions& o = r.options;
  // Returns a copy of the result so far, so options read before the bad argument, help among them,
  // stay set beside the error.
  auto fail = [&](std::string text) {
    if (r.error.empty()) r.error = std::move(text);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Does not end the pass: later arguments are still read and may still set an error.
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--grid") {
      o.grid = true;
      continue;
    }
    if (a == "--check-quiet") {
      o.checkQuiet = true;
      continue;
    }
    // Tests the start of the argument only. A single dash does not make an option, so "-x" is
    // taken as a level file.
    if (a.rfind("--", 0) != 0) {
      if (!o.level.empty()) return fail("only one level file can be played, got " + quoteText(o.level) + " and " + quoteText(a));
      o.level = a;
      continue;
    }
    // Every option takes one value.
    static const char* const kOptions[] = {"--seed", "--input", "--bot", "--think", "--until", "--trace", "--board-every"};
    bool known = false;
    for (const char* k : kOptions) known = known || a == k;
    // Checked before looking for a value, so a mistyped last option is called unknown rather than
    // short of a value.
    if (!known) return fail("unknown option " + quoteText(a) + " (try --help)");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // Taken as it stands, whatever it starts with: "--think -1" gets as far as the range check and
    // is refused with the range.
    const std::string& v = args[++i];
    if (a == "--seed") {
      std::uint64_t s = 0;
      if (!parseSeed(v, s)) return fail("--seed expects " + std::string(kSeedExpected) + ", got " + quoteText(v));
      // Kept as an optional so that seed 0 counts as given; runSimCommand turns to the clock only
      // when there is none.
      o.seed = s;
    } else if (a == "--input") {
      o.input = v;
    } else if (a == "--bot") {
      if (!isBotName(v)) return fail("--bot expects one of " + botNames() + ", got " + quoteText(v));
      o.bot = v;
    } else if (a == "--think") {
      double s = 0;
      if (!parseSeconds(v, s) || s < 0 || s > kMaxSimSeconds)
        return fail("--think expects seconds from 0 to " + secondsText(kMaxSimSeconds) + ", got " + quoteText(v));
      // An explicit 0 is not the same as no option: it overrides the bot's own pause.
      o.think = s;
    } else if (a == "--until") {
      // 0 is allowed: the run then ends in its first step, after delivering what is due at time 0.
      double s = 0;
      if (!parseSeconds(v, s) || s < 0 || s > kMaxSimSeconds)
        return fail("--until expects seconds from 0 to " + secondsText(kMaxSimSeconds) + ", got " + quoteText(v));
      o.until = s;
    } else if (a == "--trace") {
      o.trace = v;
    } else if (a == "--board-every") {
      double s = 0;
      // Each dump is due a whole step after the last: a step too small to move the clock
      // would never end.
      if (!parseSeconds(v, s) || s < kMinBoardEvery || s > kMaxSimSeconds)
        return fail("--board-every expects seconds from " + secondsText(kMinBoardEvery) + " to " + secondsText(kMaxSimSeconds) +
                    ", got " + quoteText(v));
      o.boardEvery = s;
    }
  }
  // Help needs no level, so "--help" alone is not an error.
  if (!o.help && o.level.empty()) return fail("no level file given (try --help)");
  return r;
}

}  // namespace gf::sim
