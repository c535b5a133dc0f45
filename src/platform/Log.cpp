/*
 * Normal and error lines meet in add, which drops them on a quiet thread and otherwise keeps them,
 * then echoes them and writes them to the file as set. The store, the echo switches, the sink and
 * the file share one state behind one lock. The quiet flag belongs to each thread and needs no
 * lock.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace gf {
namespace {
struct State {
  std::deque<LogLine> lines;
  bool echo = true;
  bool echoInfo = true;
  std::FILE* file = nullptr;
  Log::Sink sink = nullptr;  // echoed lines go there instead of stderr
  ~State() {
    if (file) std::fclose(file);
  }
};
State& state() {
  static State s;
  return s;
}
// Lines may come from the audio thread as well as the game's: one lock around the store.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
thread_local bool quietHere = false;
void add(bool error, std::string_view text) {
  if (quietHere) return;
  // Held until the line is out everywhere, so the sink must not log: the mutex is not recursive.
  std::lock_guard guard(lock());
  State& s = state();
  s.lines.push_back({error, std::string(text)});
  // With 500 lines kept, the 501st pushes out the oldest.
  if (s.lines.size() > Log::kKeep) s.lines.pop_front();
  const char* mark = error ? "error: " : "";
  if (s.echo && (error || s.echoInfo)) {
    if (s.sink) s.sink(error, text);
    else std::fprintf(stderr, "%s%.*s\n", mark, int(text.size()), text.data());
  }
  // Outside the echo test: the file gets normal lines even when their echo is off.
  if (s.file) std::fprintf(s.file, "%s%.*s\n", mark, int(text.size()), text.data());
}
}  // namespace

void Log::info(std::string_view text) { add(false, text); }
void Log::error(std::string_view text) { add(true, text); }
const std::deque<LogLine>& Log::lines() { return state().lines; }
bool Log::contains(std::string_view text) {
  std::lock_guard guard(lock());
  for (const auto& l : state().lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
void Log::clear() {
  std::lock_guard guard(lock());
  state().lines.clear();
}
void Log::setEcho(bool on) {
  std::lock_guard guard(lock());
  state().echo = on;
}
void Log::setQuietOnThisThread(bool quiet) { quietHere = quiet; }
void Log::setEchoInfo(bool on) {
  std::lock_guard guard(lock());
  state().echoInfo = on;
}
bool Log::setFile(const std::filesystem::path& file) {
  std::lock_guard guard(lock());
  State& s = state();
  // Closed before the new one is opened, so a failed open leaves no file at all.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (file.empty()) return true;
  s.file = std::fopen(file.c_str(), "w");
  if (!s.file) return false;
  // Line by line, so that the file holds everything up to a crash.
  std::setvbuf(s.file, nullptr, _IOLBF, 0);
  return true;
}
void Log::setSink(Sink sink) {
  std::lock_guard guard(lock());
  state().sink = sink;
}

}  // namespace gf
