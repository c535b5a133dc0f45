#pragma once
// The whole gemfall-sim command, apart from main(): arguments in, the summary line on `out`,
// a one-line message on `err` for anything unusable. Returns the exit code: 0 after a run
// (and for --help), 2 for bad arguments, a level file that does not validate, an input file
// that cannot be used, or a trace file that cannot be written.
#include <iosfwd>
#include <string>
#include <vector>

namespace gf::sim {

int runSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gf::sim
