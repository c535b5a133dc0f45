#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace gf {
namespace {
std::deque<LogLine>& store() {
  static std::deque<LogLine> lines;
  return lines;
}
// Lines may come from the audio thread as well as the game's: one lock around the store.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
bool& echo() {
  static bool on = true;
  return on;
}
thread_local bool quietHere = false;
void add(bool error, std::string_view text) {
  if (quietHere) return;
  std::lock_guard guard(lock());
  auto& s = store();
  s.push_back({error, std::string(text)});
  if (s.size() > Log::kKeep) s.pop_front();
  if (echo()) std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", int(text.size()), text.data());
}
}  // namespace

void Log::info(std::string_view text) { add(false, text); }
void Log::error(std::string_view text) { add(true, text); }
const std::deque<LogLine>& Log::lines() { return store(); }
bool Log::contains(std::string_view text) {
  std::lock_guard guard(lock());
  for (const auto& l : store())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
void Log::clear() {
  std::lock_guard guard(lock());
  store().clear();
}
void Log::setEcho(bool on) { echo() = on; }
void Log::setQuietOnThisThread(bool quiet) { quietHere = quiet; }

}  // namespace gf
