/*
 * Reads the fields of a JSON object into variables the caller owns and turns the first problem
 * into one line of text. The error lives in LevelReader and is shared: once set, field() returns
 * null for each ObjectReader built on it, so later reads leave their outputs alone. The typed
 * reads go through field(), which also notes the key; finish() compares the object's keys with
 * those notes, so it must come after the last read. An ObjectReader holds a pointer to the JSON
 * value and a reference to the LevelReader, and both must outlive it.
 */
#include "scenes/LevelReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/TextClip.h"

namespace gf {
namespace {
using nlohmann::json;

std::string numberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string quoted(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q += '"';
  q += s;
  q += '"';
  return q;
}
}  // namespace

void LevelReader::fail(std::string_view path, std::string_view expected, const json* found) {
  std::string text = "expected " + std::string(expected);
  text += found ? ", found " + describe(*found) : ", but it is missing";
  failWith(path, text);
}

// An empty path stands for the whole document and is left out. The ": " after the file name keeps
// error_ non-empty, which is what failed() tests, even if every argument is empty.
void LevelReader::failWith(std::string_view path, std::string_view text) {
  if (failed()) return;
  error_ = file_ + ": ";
  if (!path.empty()) error_ += std::string(path) + ": ";
  error_ += text;
}

std::string LevelReader::describe(const json& v) {
  std::string s;
  switch (v.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::null: return "null";
    default: s = v.dump(); break;
  }
  return clipText(s, 40);
}

// One row serves the whole table: after pass i, row[j] is the distance from the first i letters of
// a to the first j of b. Swapped letters count as two edits, so "szie" is 2 from "size".
int nameDistance(std::string_view a, std::string_view b) {
  // Case-insensitive Levenshtein distance: "boardwidth" is one slip from "boardWidth".
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  std::vector<int> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = int(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diag = row[0];
    row[0] = int(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten: this old value is the diagonal for the next column.
      const int up = row[j];
      const int cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + cost});
      diag = up;
    }
  }
  return row[b.size()];
}

ObjectReader::ObjectReader(LevelReader& reader, const json& value, std::string path)
    : reader_(reader), path_(std::move(path)) {
  if (reader_.failed()) return;
  if (!value.is_object()) {
    reader_.fail(path_, "an object of fields ({ ... })", &value);
    return;
  }
  object_ = &value;
}

std::string ObjectReader::pathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Does not note the key, so a field asked for only here is still refused by finish().
bool ObjectReader::has(std::string_view key) const { return object_ && object_->contains(key); }

const json* ObjectReader::field(std::string_view key) {
  // Noted even when the field is absent, so that finish() can suggest it for a misspelt one.
  known_.emplace_back(key);
  if (!ok()) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

const json* ObjectReader::take(std::string_view key) { return field(key); }

void ObjectReader::boolean(std::string_view key, bool& out) {
  const json* v = field(key);
  if (!v) return;
  if (!v->is_boolean()) return reader_.fail(pathOf(key), "true or false", v);
  out = v->get<bool>();
}

void ObjectReader::boolean(std::string_view key, std::optional<bool>& out) {
  bool b = out.value_or(false);
  // Presence is asked separately, because afterwards an absent field and a value of false look
  // alike; an absent one must leave `out` unset.
  const bool present = has(key);
  boolean(key, b);
  if (present && !reader_.failed()) out = b;
}

void ObjectReader::integer(std::string_view key, int& out, int lo, int hi) {
  const json* v = field(key);
  if (!v) return;
  const std::string expected = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  if (!v->is_number_integer()) return reader_.fail(pathOf(key), expected, v);
  // Read wide first: a huge value must be refused, not wrapped into range.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    // Negative bounds must not be cast, as they would become huge: with lo = -5 the cast would
    // refuse 3. So a negative hi refuses at once, and lo counts only when positive.
    if (hi < 0 || u > std::uint64_t(hi) || (lo > 0 && u < std::uint64_t(lo))) return reader_.fail(pathOf(key), expected, v);
    out = int(u);
    return;
  }
  const auto i = v->get<std::int64_t>();
  if (i < lo || i > hi) return reader_.fail(pathOf(key), expected, v);
  out = int(i);
}

void ObjectReader::integer(std::string_view key, std::optional<int>& out, int lo, int hi) {
  int i = out.value_or(lo);
  const bool present = has(key);
  integer(key, i, lo, hi);
  if (present && !reader_.failed()) out = i;
}

void ObjectReader::number(std::string_view key, float& out, double lo, double hi, bool loOpen, bool hiOpen) {
  const json* v = field(key);
  if (!v) return;
  std::string expected = "a number ";
  expected += loOpen ? "greater than " + numberText(lo) : "from " + numberText(lo);
  // With bounds 0 and 1000 and loOpen set, this gives "a number greater than 0 and at most 1000".
  expected += hiOpen ? " and less than " + numberText(hi) : (loOpen ? " and at most " : " to ") + numberText(hi);
  if (!v->is_number()) return reader_.fail(pathOf(key), expected, v);
  const double d = v->get<double>();
  const bool inRange = std::isfinite(d) && (loOpen ? d > lo : d >= lo) && (hiOpen ? d < hi : d <= hi);
  if (!inRange) return reader_.fail(pathOf(key), expected, v);
  out = float(d);
}

void ObjectReader::text(std::string_view key, std::string& out) {
  const json* v = field(key);
  if (!v) return;
  if (!v->is_string()) return reader_.fail(pathOf(key), "a text in double quotes", v);
  out = v->get<std::string>();
}

void ObjectReader::failChoice(std::string_view key, std::vector<std::string_view> names, const json& v) {
  std::string expected = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Three names read as "a", "b" or "c": the last takes " or ", the others a comma.
    if (i) expected += i + 1 == names.size() ? " or " : ", ";
    expected += quoted(names[i]);
  }
  reader_.fail(pathOf(key), expected, &v);
}

void ObjectReader::finish() {
  if (!ok()) return;
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    if (std::find(known_.begin(), known_.end(), it.key()) != known_.end()) continue;
    std::string text = "unknown field";
    std::string_view best;
    // Distances 0 to 2 pass; 0 means only the case differs. On a tie the name read first wins.
    int bestDistance = 3;  // only close slips are worth a hint
    for (const auto& k : known_) {
      // The distance is at least the difference in length: a long name is never close, and
      // is not compared letter by letter (a 1 MiB name would take seconds).
      const std::size_t a = it.key().size(), b = k.size();
      if ((a > b ? a - b : b - a) >= std::size_t(bestDistance)) continue;
      const int d = nameDistance(it.key(), k);
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    if (!best.empty()) text += " (did you mean \"" + std::string(best) + "\"?)";
    reader_.failWith(pathOf(clipText(it.key())), text);
    return;
  }
}

}  // namespace gf
