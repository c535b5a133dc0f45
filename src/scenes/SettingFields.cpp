/*
 * Reads one setting of a level-file section into its struct member, with one `value` overload per
 * kind of member, and works out which whole numbers a range contains. readSettingFields visits a
 * field's member pointer, and the member's type selects the overload. Most overloads pass the
 * range or the names on to the ObjectReader; the colour list is checked here, entry by entry.
 */
#include "scenes/SettingFields.h"

#include <cmath>

namespace gf {

// An open end moves one up only when it is itself whole: above 0 gives 1, and above 0.5 also gives
// 1.
long long SettingRange::lowestWhole() const {
  const double l = std::ceil(lo);
  return (long long)(loOpen && l == lo ? l + 1 : l);
}

// Mirrors lowestWhole: below 10 gives 9, and below 9.5 also gives 9.
long long SettingRange::highestWhole() const {
  const double h = std::floor(hi);
  return (long long)(hiOpen && h == hi ? h - 1 : h);
}

namespace settingread {
using nlohmann::json;

void value(ObjectReader& r, std::string_view key, bool& out, const SettingRange&) { r.boolean(key, out); }

void value(ObjectReader& r, std::string_view key, int& out, const SettingRange& range) {
  r.integer(key, out, int(range.lo), int(range.hi));
}

void value(ObjectReader& r, std::string_view key, float& out, const SettingRange& range) {
  r.number(key, out, range.lo, range.hi, range.loOpen, range.hiOpen);
}

void value(ObjectReader& r, std::string_view key, Gravity& out, const SettingRange&) {
  r.choice<Gravity>(key, out, {{kGravityNames[0], Gravity::UP}, {kGravityNames[1], Gravity::DOWN},
                               {kGravityNames[2], Gravity::LEFT}, {kGravityNames[3], Gravity::RIGHT}});
}

void value(ObjectReader& r, std::string_view key, std::string& out, const SettingRange&) { r.text(key, out); }

void value(ObjectReader& r, std::string_view key, ColourCounts& out, const SettingRange& range) {
  const json* v = r.take(key);
  // Without a value, or after an earlier failure, `out` keeps its defaults.
  if (!v || !r.ok()) return;
  LevelReader& reader = r.reader();
  const std::string from = "from " + std::to_string(int(range.lo)) + " up";
  const std::string expected = "a list of 9 whole numbers " + from + ", one per colour (R G B Y P O W C K)";
  if (!v->is_array() || v->size() != out.size()) return reader.fail(r.pathOf(key), expected, v);
  const json& list = *v;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_number_integer() || list[i].get<long long>() < (long long)range.lo ||
        list[i].get<long long>() > (long long)range.hi)
      return reader.fail(r.pathOf(key) + "[" + std::to_string(i) + "]", "a whole number " + from, &list[i]);
    out[i] = list[i].get<int>();
  }
}
}  // namespace settingread

}  // namespace gf
