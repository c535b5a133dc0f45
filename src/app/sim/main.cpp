// gemfall-sim: plays a level without a screen on the simulated clock and prints a one-line
// JSON summary. See docs/simulator.md.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "scenes/LevelScene.h"
#include "scenes/sim/Bot.h"
#include "scenes/sim/InputScript.h"
#include "scenes/sim/SimOptions.h"
#include "scenes/sim/Simulation.h"

namespace {
// Bad arguments, a bad level or an unusable file: the message, and exit code 2.
int refuse(const std::string& message) {
  std::fprintf(stderr, "gemfall-sim: %s\n", message.c_str());
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace gf;
  using namespace gf::sim;
  const SimArgs args = parseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (args.options.help) {
    std::puts(simUsage().c_str());
    return 0;
  }
  if (!args.ok()) return refuse(args.error);
  const SimOptions& o = args.options;

  const LevelLoad level = loadLevel(o.level);
  if (!level.ok()) return refuse(level.error);

  SimSetup setup;
  setup.until = o.until;
  setup.boardEvery = o.boardEvery;
  setup.seed = o.seed ? *o.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  if (!o.input.empty()) {
    InputScript input = loadInputScript(o.input);
    if (!input.ok()) return refuse(input.error);
    const std::string offBoard = input.checkBoard(level.level->gameManager.boardWidth, level.level->gameManager.boardHeight);
    if (!offBoard.empty()) return refuse(offBoard);
    setup.drags = std::move(input.drags);
  }
  std::unique_ptr<Bot> bot = makeBot(o.bot);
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
    trace.flush();
    if (!trace) return refuse(o.trace + ": could not be written completely");
  }
  std::cout << summary.toJson().dump() << std::endl;
  return 0;
}
