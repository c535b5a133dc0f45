#pragma once
// The simulator's command line, read into plain options. Kept apart from main() so that the
// tests and later front ends (many trials over many levels) share one reading of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gf::sim {

// The longest play the simulator's options accept, in simulated seconds (11 days; a level
// lasts an hour at most), and the shortest step between two board dumps.
inline constexpr double kMaxSimSeconds = 1e6;
inline constexpr double kMinBoardEvery = 0.001;

struct SimOptions {
  std::string level;                  // the level file
  std::optional<std::uint64_t> seed;  // none: drawn from the clock (and printed)
  std::string input;                  // timed drags, or empty
  std::string bot = "none";
  std::optional<double> think;        // the bot's pause once the board has settled; none: its own
  double until = 120;                 // simulated seconds to play
  std::string trace;                  // JSON-lines trace file, or empty
  double boardEvery = 0;              // seconds between board dumps in the trace; 0: none
  bool grid = false;                  // print the board's guide geometry instead of playing
  bool checkQuiet = false;            // report quiet waits that were not (SimSetup::checkQuietWaits)
  bool help = false;
};

struct SimArgs {
  SimOptions options;
  std::string error;  // one line; set when the arguments cannot be used
  bool ok() const { return error.empty(); }
};

// `args` excludes the program name.
SimArgs parseSimArgs(const std::vector<std::string>& args);
std::string simUsage();

}  // namespace gf::sim
