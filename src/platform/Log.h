#pragma once
// The engine's debug log: normal and error lines, kept in memory (the last few hundred) and
// echoed to stderr. Tests read the lines back.
#include <deque>
#include <string>
#include <string_view>

namespace gf {

struct LogLine {
  bool error = false;
  std::string text;
};

class Log {
public:
  static void info(std::string_view text);
  static void error(std::string_view text);
  static const std::deque<LogLine>& lines();  // read on the game's thread only
  static bool contains(std::string_view text);  // any kept line containing text
  static void clear();
  static void setEcho(bool echo);  // stderr echo, on by default
  // Lines of the calling thread are dropped, neither kept nor echoed (background bot games
  // beside a running game, whose log they would flood).
  static void setQuietOnThisThread(bool quiet);
  static constexpr std::size_t kKeep = 500;
};

}  // namespace gf
