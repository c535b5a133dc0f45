#pragma once
// The scene's random source. Its own generator and range reductions, so that a seed gives
// the same game on every compiler and standard library.
#include <cstdint>

namespace gf {

class Random {
public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint64_t next();                // 64 random bits
  int range(int minInclusive, int maxExclusive);  // uniform; returns min when the range is empty
  float range(float minInclusive, float maxInclusive);  // uniform real in the closed range
  double unit();                       // uniform in [0, 1]

private:
  std::uint64_t seed_ = 0;
  std::uint64_t s_[4] = {};
};

}  // namespace gf
