/*
 * Holds integer settings in a sorted map, filled from the text file at construction. Changes stay
 * in memory until save writes the whole map out. Without a folder the store works in memory alone.
 */
#include "platform/Prefs.h"

#include <charconv>
#include <sstream>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace gf {

Prefs::Prefs(const DataFolder* folder, std::string fileName) : folder_(folder), fileName_(std::move(fileName)) { load(); }

bool Prefs::has(std::string_view key) const { return values_.find(key) != values_.end(); }

int Prefs::get(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  // The fallback serves absent keys only; a stored 0 comes back as 0.
  return it == values_.end() ? fallback : it->second;
}

void Prefs::set(std::string_view key, int value) {
  // The file holds one key=value per line: such a key could not be read back.
  if (key.empty() || key.find_first_of("=\n\r") != std::string_view::npos) {
    Log::error("settings key \"" + std::string(key) + "\" is empty or holds '=' or a line break; not stored");
    return;
  }
  values_[std::string(key)] = value;
}

void Prefs::remove(std::string_view key) {
  // Found first, because map::erase takes no string_view before C++23.
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

bool Prefs::save() const {
  if (!folder_) return true;
  std::ostringstream out;
  for (const auto& [k, v] : values_) out << k << '=' << v << '\n';
  return folder_->writeAtomically(fileName_, out.str());
}

void Prefs::load() {
  // Emptied before reading, so a missing file leaves no settings.
  values_.clear();
  if (!folder_) return;
  auto text = folder_->read(fileName_);
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Blank lines count too, so the reported number matches a text editor's.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written on another system
    if (line.empty()) continue;
    const auto eq = line.find('=');
    int v = 0;
    const char* b = eq == std::string::npos ? nullptr : line.data() + eq + 1;
    const char* e = line.data() + line.size();
    // Parsing must stop exactly at the line's end: "a=12x" stops at the x and is refused.
    if (!b || eq == 0 || std::from_chars(b, e, v).ptr != e) {
      Log::error("settings file " + fileName_ + ": line " + std::to_string(lineNo) + " is not key=integer; ignored");
      continue;
    }
    // When a key appears twice, the later line wins.
    values_[line.substr(0, eq)] = v;
  }
}

}  // namespace gf
