/*
 * Turns the text of a drag script into a list of timed drags, stopping at the first bad line.
 * loadInputScript reads the file up to a size limit and hands its bytes to parseInputScript;
 * checkBoard is a separate step, because the parser does not know the board's size. Failures come
 * back as text in `error`, and drags read before a bad line stay in the list, so check `error`
 * first.
 */
#include "sim/InputScript.h"

#include <sstream>

#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "platform/TextClip.h"

namespace gf::sim {

const char* dragName(SwitchedWith dir) {
  switch (dir) {
    case SwitchedWith::LEFT: return "LEFT";
    case SwitchedWith::RIGHT: return "RIGHT";
    case SwitchedWith::UP: return "UP";
    case SwitchedWith::DOWN: return "DOWN";
  }
  return "?";
}

InputScript parseInputScript(std::string_view text, std::string_view file) {
  InputScript s;
  s.file = std::string(file);
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  double last = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    // The first word is never empty, so its first character can be read. A # only starts a comment
    // at the head of a line; a note after a drag breaks the count of four words.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string where = s.file + ":" + std::to_string(lineNo) + ": ";
    TimedDrag d;
    d.line = lineNo;
    bool dirOk = false;
    if (w.size() == 4)
      for (SwitchedWith dir : {SwitchedWith::LEFT, SwitchedWith::RIGHT, SwitchedWith::UP, SwitchedWith::DOWN})
        if (w[3] == dragName(dir)) {
          d.dir = dir;
          dirOk = true;
        }
    const bool timeOk = parseReal(w[0], d.time) && d.time >= 0;
    if (w.size() != 4 || !timeOk || !parseWhole(w[1], d.x) || !parseWhole(w[2], d.y) || !dirOk) {
      s.error = where + "expected TIME X Y DIR (seconds, the cell's column and row from 0, and LEFT, RIGHT, UP or DOWN), found " + quoteText(line);
      return s;
    }
    // Equal times pass, so several drags may share one moment.
    if (d.time < last) {
      s.error = where + "the time " + clipText(w[0]) + " is earlier than the line before; drags must be in time order";
      return s;
    }
    last = d.time;
    s.drags.push_back(d);
  }
  return s;
}

InputScript loadInputScript(const std::string& path) {
  FileRead file = readRegularFile(path, kInputFileLimit);
  if (!file.ok()) {
    InputScript s;
    s.file = path;
    s.error = path + ": " + file.error;
    return s;
  }
  return parseInputScript(*file.bytes, path);
}

// Reports only the first drag that is off the board, by its line in the script; an empty text
// means that all of them fit.
std::string InputScript::checkBoard(int boardWidth, int boardHeight) const {
  for (const TimedDrag& d : drags)
    if (d.x < 0 || d.y < 0 || d.x >= boardWidth || d.y >= boardHeight)
      return file + ":" + std::to_string(d.line) + ": the cell " + std::to_string(d.x) + " " + std::to_string(d.y) +
             " is off the " + std::to_string(boardWidth) + " x " + std::to_string(boardHeight) + " board";
  return {};
}

}  // namespace gf::sim
