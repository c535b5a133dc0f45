/*
 * Runs the gemfall-sim command from its arguments to its exit code. A trials command is handed
 * over whole; otherwise the arguments are parsed, the level is loaded, and either the board's grid
 * is printed or one game is played through simulate(). The drags are checked against this level's
 * board and the trace file is opened before play starts, so a refusal there costs no game.
 */
#include "sim/SimCommand.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>

#include "layout/GridReport.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "sim/InputScript.h"
#include "sim/SimOptions.h"
#include "sim/Simulation.h"
#include "sim/Trials.h"

namespace gf::sim {

int runSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto refuse = [&err](const std::string& message) {
    err << "gemfall-sim: " << message << '\n';
    return 2;
  };
  // Asked first because parseSimArgs does not know --trials and would refuse it as an unknown
  // option.
  if (isTrialsCommand(args)) return runTrialsCommand(args, out, err);
  const SimArgs parsed = parseSimArgs(args);
  // Comes before the error check, so "--help --bogus" still prints the usage, while "--bogus
  // --help" is refused: parsing stops at the first bad argument.
  if (parsed.options.help) {
    out << simUsage() << '\n';
    return 0;
  }
  if (!parsed.ok()) return refuse(parsed.error);
  const SimOptions& o = parsed.options;

  const LevelLoad level = loadLevel(o.level);
  if (!level.ok()) return refuse(level.error);
  if (o.grid) {
    const GameSettings& g = level.level->gameManager;
    GridShape shape;
    shape.boardWidth = g.boardWidth;
    shape.boardHeight = g.boardHeight;
    shape.size = g.size;
    shape.paddingPercentage = g.paddingPercentage;
    for (const std::string& line : gridReport(shape)) out << line << '\n';
    return 0;
  }

  SimSetup setup;
  setup.until = o.until;
  setup.boardEvery = o.boardEvery;
  setup.checkQuietWaits = o.checkQuiet;
  setup.scene = levelPlaceOf(o.level).setup;
  setup.seed = o.seed ? *o.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  if (!o.input.empty()) {
    InputScript input = loadInputScript(o.input);
    if (!input.ok()) return refuse(input.error);
    const GameSettings& g = level.level->gameManager;
    const std::string offBoard = input.checkBoard(g.boardWidth, g.boardHeight);
    if (!offBoard.empty()) return refuse(offBoard);
    setup.drags = std::move(input.drags);
  }
  const std::unique_ptr<Bot> bot = makeBot(o.bot);
  if (bot && o.think) bot->think = *o.think;
  // The setup holds a plain pointer, so `bot` has to outlive simulate().
  setup.bot = bot.get();

  std::ofstream trace;
  if (!o.trace.empty()) {
    trace.open(o.trace, std::ios::binary | std::ios::trunc);
    if (!trace) return refuse(o.trace + ": cannot be opened for writing");
    setup.traceLine = [&trace](const std::string& line) { trace << line << '\n'; };
  }

  const SimSummary summary = simulate(*level.level, setup);
  if (!summary.error.empty()) return refuse(summary.error);
  if (trace.is_open()) {
    // Closing flushes what is still buffered, and an earlier failed write leaves the stream
    // failed, so one check afterwards covers the whole trace.
    trace.close();
    if (!trace) return refuse(o.trace + ": could not be written completely");
  }
  out << summary.toJson().dump() << std::endl;
  for (const auto& [name, times] : summary.brokenQuietWaits)
    err << "gemfall-sim: " << name << " did something " << times << (times == 1 ? " time" : " times")
        << " after a quiet wait nothing had touched\n";
  return summary.brokenQuietWaits.empty() ? 0 : 3;
}

}  // namespace gf::sim
