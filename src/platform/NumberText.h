#pragma once
// Numbers typed by a person or a tool: command-line options of the game and the simulator,
// the simulator's timed drags. The whole text must be the number ("12abc", " 12" and "" are
// refused), and the result is the same on every standard library: floating-point
// std::from_chars is missing from some (libc++, as the Android NDK ships it), and strtod
// follows the C locale's decimal point.
//
//   parseWhole  [-]digits, within the range of the integer type
//   parseSeed   a random seed: 0 to 2^64 - 1
//   parseReal   [-]digits[.digits][e|E[+|-]digits], ".5" and "5." too; never inf or nan,
//               nor a value beyond the range of double (1e309) or lost below it (1e-400)
#include <cstddef>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace gf {

template <class T>
bool parseWhole(std::string_view s, T& out) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using U = std::make_unsigned_t<T>;
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    if constexpr (std::is_unsigned_v<T>) return false;
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  // The largest magnitude allowed: max for positive numbers, one more for negative ones.
  const U limit = negative ? U(U(std::numeric_limits<T>::max()) + 1) : U(std::numeric_limits<T>::max());
  U v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    const U digit = U(c - '0');
    if (v > (limit - digit) / 10) return false;
    v = U(v * 10 + digit);
  }
  out = negative ? T(U(0) - v) : T(v);
  return true;
}

inline bool parseReal(std::string_view s, double& out) {
  // Checks the form and gathers up to 19 significant digits: m x 10^e.
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  std::uint64_t m = 0;
  int digits = 0;     // significant digits kept in m
  bool dropped = false;  // a non-zero digit did not fit in m
  int e = 0;
  int seen = 0;       // digits of the mantissa, leading zeros included
  auto take = [&](char c, bool fraction) {
    ++seen;
    if (digits == 0 && c == '0') {
      if (fraction) --e;
      return;
    }
    if (digits < 19) {
      m = m * 10 + std::uint64_t(c - '0');
      ++digits;
      if (fraction) --e;
    } else {
      dropped = dropped || c != '0';
      if (!fraction) ++e;
    }
  };
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) take(s[i], false);
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) take(s[i], true);
  if (seen == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    if (i == s.size()) return false;
    long x = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      if (x < 100000) x = x * 10 + (s[i] - '0');
    e += int(expNegative ? -x : x);
  }
  if (i != s.size()) return false;
  if (m == 0) {
    out = negative ? -0.0 : 0.0;
    return true;
  }
  // Exact: m and 10^|e| are both exact doubles, so one multiplication or division rounds
  // correctly (the usual fast path of decimal conversion).
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double v = 0;
  if (!dropped && m <= (std::uint64_t(1) << 53) && e >= -22 && e <= 22) {
    v = e < 0 ? double(m) / kPowers[-e] : double(m) * kPowers[e];
  } else {
    // Rarer forms (many digits, large exponents) go through the classic locale's reading,
    // which rounds correctly and refuses what overflows or underflows.
    std::istringstream in{std::string(negative ? s.substr(1) : s)};
    in.imbue(std::locale::classic());
    in >> v;
    if (in.fail()) return false;
  }
  if (!(v == v) || v > std::numeric_limits<double>::max() || v < std::numeric_limits<double>::min()) return false;
  out = negative ? -v : v;
  return true;
}

// A random seed, as the game and the simulator both take it.
inline constexpr std::string_view kSeedExpected = "a whole number from 0 to 18446744073709551615";
inline bool parseSeed(std::string_view s, std::uint64_t& out) { return parseWhole(s, out); }

}  // namespace gf
