/*
 * Expands a seed into four state words, and draws every number from that state. The ranges and the
 * unit value all go through next(), so the order of calls decides the results.
 */
#include "platform/Random.h"

namespace gf {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // Four different inputs to a one-to-one mix: the words cannot all be zero, a state the generator
  // would never leave.
  for (auto& s : s_) s = splitmix(x);
}

// xoshiro256**
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int lo, int hi) {
  // An empty range uses up no draw.
  if (hi <= lo) return lo;
  // Widened first, as hi - lo can overflow an int.
  const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo));
  // Rejection keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 6 the remainder is 3, so the top 4 values are redrawn.
  std::uint64_t r;
  do r = next();
  while (r >= limit);
  return int(std::int64_t(lo) + std::int64_t(r % span));
}

// The top 53 bits fit a double exactly; all ones gives exactly 1.
double Random::unit() { return double(next() >> 11) / double((1ULL << 53) - 1); }

float Random::range(float lo, float hi) {
  const float v = lo + float((hi - lo) * unit());
  // Rounding may step one ulp outside; the range is closed, never wider.
  const float a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
  return v < a ? a : v > b ? b : v;
}

}  // namespace gf
