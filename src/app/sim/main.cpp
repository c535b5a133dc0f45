// gemfall-sim: plays a level without a screen on the simulated clock and prints a one-line
// JSON summary. See docs/simulator.md; the command itself is in sim/SimCommand.h.
#include <iostream>
#include <string>
#include <vector>

#include "sim/SimCommand.h"

int main(int argc, char** argv) {
  return gf::sim::runSimCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
