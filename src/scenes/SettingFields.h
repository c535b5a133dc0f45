#pragma once
// A table of the single-value settings of one level-file section: per field its name in
// the file, the member of the section's struct it is read into (whose initializer is its
// default), and the values allowed. The loader reads a section by walking its table, so
// every field gets the reader's standard messages ("expected a whole number from 1 to 48,
// found 65"); the editor finds a field's default and range in the same table.
//
// The tables are kGameSettingFields (scenes/LevelFile.h) and kGoalSettingFields
// (scenes/GoalsFile.h). Fields are read in table order, which decides which of two faults
// a file is refused for, and which name an unknown field is likely a slip of.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "scenes/LevelReader.h"

namespace gf {

// The values a number may take: from lo to hi, each end included unless said open.
struct SettingRange {
  double lo = 0, hi = 0;
  bool loOpen = false, hiOpen = false;
  // Greater than lo, at most hi.
  static constexpr SettingRange above(double lo, double hi) { return {lo, hi, true, false}; }
  // From lo, less than hi.
  static constexpr SettingRange below(double lo, double hi) { return {lo, hi, false, true}; }
  // The whole numbers inside: the smallest and the largest.
  long long lowestWhole() const;
  long long highestWhole() const;
};

// A list of nine whole numbers, one per colour (R G B Y P O W C K).
using ColourCounts = std::array<int, 9>;

template <class S>
struct SettingField {
  // What the field holds, and so how it is read: true/false, a whole number, a number, one
  // of the gravity names ("UP" "DOWN" "LEFT" "RIGHT"), a text, or one count per colour.
  using Member = std::variant<bool S::*, int S::*, float S::*, Gravity S::*, std::string S::*, ColourCounts S::*>;
  std::string_view name;
  Member member;
  SettingRange range{};  // whole numbers, numbers and each colour's count
};

// The names of the gravities in a level file, in the order of Gravity's values.
inline constexpr std::array<std::string_view, 4> kGravityNames{"UP", "DOWN", "LEFT", "RIGHT"};

// Reads one table's fields from a section (absent fields keep what `out` holds).
template <class S>
void readSettingFields(ObjectReader& r, std::span<const SettingField<S>> fields, S& out);

// The field called `name`; null when the table has none.
template <class S>
const SettingField<S>* findSettingField(std::span<const SettingField<S>> fields, std::string_view name) {
  for (const SettingField<S>& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// A value of the field as the file writes it (a gravity by its name).
template <class S>
nlohmann::json settingJson(const SettingField<S>& f, const S& from) {
  return std::visit(
      [&](auto member) -> nlohmann::json {
        const auto& v = from.*member;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Gravity>) return std::string(kGravityNames[std::size_t(v)]);
        else return v;
      },
      f.member);
}

// The default of the field, as the file writes it.
template <class S>
nlohmann::json settingDefault(const SettingField<S>& f) {
  return settingJson(f, S{});
}

// ---- Reading, one kind of value at a time -------------------------------------------------
namespace settingread {
void value(ObjectReader& r, std::string_view key, bool& out, const SettingRange&);
void value(ObjectReader& r, std::string_view key, int& out, const SettingRange& range);
void value(ObjectReader& r, std::string_view key, float& out, const SettingRange& range);
void value(ObjectReader& r, std::string_view key, Gravity& out, const SettingRange&);
void value(ObjectReader& r, std::string_view key, std::string& out, const SettingRange&);
void value(ObjectReader& r, std::string_view key, ColourCounts& out, const SettingRange& range);
}  // namespace settingread

template <class S>
void readSettingFields(ObjectReader& r, std::span<const SettingField<S>> fields, S& out) {
  for (const SettingField<S>& f : fields)
    std::visit([&](auto member) { settingread::value(r, f.name, out.*member, f.range); }, f.member);
}

}  // namespace gf
