#pragma once
// The engine's debug log: normal and error lines, kept in memory (the last few hundred),
// echoed to stderr and, once a file is given, written to it. Tests read the lines back.
//
// The game keeps stderr for errors: it turns the echo of normal lines off unless asked to be
// verbose, and writes every line to a log file in its data folder.
#include <deque>
#include <filesystem>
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
  // Whether normal lines are echoed too (on by default); errors are echoed whenever the echo
  // is on.
  static void setEchoInfo(bool echo);
  // Every line from now on also goes to this file, emptied first; an empty path closes it.
  // False (and no file) when it cannot be opened.
  static bool setFile(const std::filesystem::path& file);
  // Where echoed lines go instead of stderr (a phone's system log); nullptr: stderr again.
  using Sink = void (*)(bool error, std::string_view text);
  static void setSink(Sink sink);
  static constexpr std::size_t kKeep = 500;
};

}  // namespace gf
