#pragma once
// A replayable list of timed drags for the simulator, read from text: one drag per line,
//   TIME X Y DIR      e.g. "2.5 3 4 LEFT"
// TIME in seconds since the level scene started, [X, Y] the dragged cell (x from the left,
// y from the bottom, from 0), DIR one of LEFT RIGHT UP DOWN. Blank lines and lines starting
// with '#' are skipped. Times may repeat but never go backwards.
#include <string>
#include <string_view>
#include <vector>

#include "engine/PieceTracker.h"

namespace gf::sim {

struct TimedDrag {
  double time = 0;
  int x = 0, y = 0;
  SwitchedWith dir = SwitchedWith::LEFT;
  int line = 0;  // where it was written, for messages
};

struct InputScript {
  std::string file;
  std::vector<TimedDrag> drags;
  std::string error;  // one line, naming the file and the line; set when unusable
  bool ok() const { return error.empty(); }
  // Refuses drags from cells off a board of that size (an error naming the line), or "".
  std::string checkBoard(int boardWidth, int boardHeight) const;
};

InputScript parseInputScript(std::string_view text, std::string_view file);
InputScript loadInputScript(const std::string& path);

const char* dragName(SwitchedWith dir);

}  // namespace gf::sim
