#pragma once
// Strict reading of one JSON document into plain structs, for level files.
//
// Every read names its field, so a refusal can say exactly where it is: the first fault found
// becomes the one message of the whole read ("FILE: PATH: expected WHAT, found VALUE"), and
// every later read is skipped. Nothing here throws.
//
// A section of the file is read with an ObjectReader: one call per known field, then
// finish(), which refuses any field that was not asked for. New sections (panels, layout,
// goals, ...) are read the same way, so they get the same messages for free.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gf {

class LevelReader {
public:
  explicit LevelReader(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Records the refusal (only the first one counts). `found` may be null (field missing).
  void fail(std::string_view path, std::string_view expected, const nlohmann::json* found = nullptr);
  // A refusal whose whole text after "FILE: PATH: " is given.
  void failWith(std::string_view path, std::string_view text);

  // A short, one-line rendering of a JSON value for messages.
  static std::string describe(const nlohmann::json& v);

private:
  std::string file_;
  std::string error_;
};

// Reads the fields of one JSON object. If the value is not an object, the reader fails at
// once and every read is a no-op.
class ObjectReader {
public:
  ObjectReader(LevelReader& reader, const nlohmann::json& value, std::string path);

  bool ok() const { return object_ != nullptr && !reader_.failed(); }
  LevelReader& reader() const { return reader_; }
  const std::string& path() const { return path_; }
  std::string pathOf(std::string_view key) const;
  bool has(std::string_view key) const;

  // Each leaves `out` unchanged when the field is absent (so it keeps its default).
  void boolean(std::string_view key, bool& out);
  void integer(std::string_view key, int& out, int lo, int hi);
  void integer(std::string_view key, std::optional<int>& out, int lo, int hi);
  void boolean(std::string_view key, std::optional<bool>& out);
  // A number in [lo, hi]; `loOpen` makes the lower bound exclusive, `hiOpen` the upper one.
  void number(std::string_view key, float& out, double lo, double hi, bool loOpen = false, bool hiOpen = false);
  void text(std::string_view key, std::string& out);
  // A text that must be one of `names`; stores the matching value.
  template <class T>
  void choice(std::string_view key, T& out, std::initializer_list<std::pair<std::string_view, T>> names);
  // The raw value of a field (nested sections, arrays), marked as known; null when absent.
  const nlohmann::json* take(std::string_view key);

  // Refuses the first field that no read asked for, suggesting the nearest known name.
  void finish();

private:
  const nlohmann::json* field(std::string_view key);  // marks the key known
  void failChoice(std::string_view key, std::vector<std::string_view> names, const nlohmann::json& v);

  LevelReader& reader_;
  const nlohmann::json* object_ = nullptr;
  std::string path_;
  std::vector<std::string> known_;
};

template <class T>
void ObjectReader::choice(std::string_view key, T& out, std::initializer_list<std::pair<std::string_view, T>> names) {
  const nlohmann::json* v = field(key);
  if (!v) return;
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    for (const auto& [name, value] : names)
      if (s == name) {
        out = value;
        return;
      }
  }
  std::vector<std::string_view> list;
  for (const auto& n : names) list.push_back(n.first);
  failChoice(key, std::move(list), *v);
}

// Edit distance between two names, for "did you mean" hints.
int nameDistance(std::string_view a, std::string_view b);

}  // namespace gf
