#include "platform/Log.h"

#include <cstdio>

namespace gf {
namespace {
std::deque<LogLine>& store() {
  static std::deque<LogLine> lines;
  return lines;
}
bool& echo() {
  static bool on = true;
  return on;
}
void add(bool error, std::string_view text) {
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
  for (const auto& l : store())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
void Log::clear() { store().clear(); }
void Log::setEcho(bool on) { echo() = on; }

}  // namespace gf
