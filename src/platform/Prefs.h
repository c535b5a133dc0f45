#pragma once
// The key-value settings store of integers, backed by a small text file in the data folder
// ("key=value" per line).
#include <map>
#include <string>
#include <string_view>

namespace gf {

class DataFolder;

class Prefs {
public:
  explicit Prefs(const DataFolder* folder = nullptr, std::string fileName = "settings.txt");
  bool has(std::string_view key) const;
  int get(std::string_view key, int fallback = 0) const;
  void set(std::string_view key, int value);
  void remove(std::string_view key);
  bool save() const;  // writes the file (a no-op without a folder)
  void load();        // reads it again, forgetting unsaved changes

private:
  const DataFolder* folder_;
  std::string fileName_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace gf
