// The synthesized sounds: all fifteen effects exist, are short, audible and unclipped, no two
// sound alike, and the music loops without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "art/Sounds.h"

namespace gf::art {
namespace {

struct Features {
  double seconds = 0, peak = 0, rms = 0;
  double crossings = 0;  // zero crossings per second: how high it sounds
  double centre = 0;     // where the loudness sits in time, 0..1: a blip, a swell
  double spread = 0;     // how long the loud part lasts, in seconds
  double irregular = 0;  // spread of the gaps between zero crossings: a tone 0, a hiss near 1
};

Features features(const Sound& s) {
  Features f;
  f.seconds = s.seconds();
  const std::size_t n = s.samples.size() / 2;
  double sum = 0, weighted = 0, weightedSq = 0;
  int cross = 0;
  std::size_t lastCross = 0;
  double gapSum = 0, gapSq = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = (s.samples[i * 2] + s.samples[i * 2 + 1]) / 65536.0;
    f.peak = std::max(f.peak, std::abs(v));
    sum += v * v;
    const double t = double(i) / s.rate;
    weighted += v * v * t;
    weightedSq += v * v * t * t;
    if (i > 0 && ((s.samples[(i - 1) * 2] < 0) != (s.samples[i * 2] < 0))) {
      if (cross > 0) {
        const double gap = double(i - lastCross);
        gapSum += gap;
        gapSq += gap * gap;
      }
      ++cross;
      lastCross = i;
    }
  }
  if (cross > 2) {
    const double mean = gapSum / (cross - 1);
    f.irregular = std::sqrt(std::max(0.0, gapSq / (cross - 1) - mean * mean)) / mean;
  }
  f.rms = std::sqrt(sum / double(n));
  const double mean = weighted / sum;
  f.centre = mean / f.seconds;
  f.spread = std::sqrt(std::max(0.0, weightedSq / sum - mean * mean));
  f.crossings = cross / f.seconds;
  return f;
}

TEST(Sounds, EveryEffectIsShortAudibleAndUnclipped) {
  ASSERT_EQ(soundEffectNames().size(), 15u);
  for (const std::string& name : soundEffectNames()) {
    SCOPED_TRACE(name);
    const Sound s = synthesizeEffect(name, 44100);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.samples.size() % 2, 0u);
    const Features f = features(s);
    EXPECT_GT(f.seconds, 0.05);
    EXPECT_LT(f.seconds, 2.0);
    EXPECT_GT(f.rms, 0.02);
    EXPECT_LT(f.peak, 0.999);
    // It fades out rather than stopping with a click.
    EXPECT_LT(std::abs(s.samples[s.samples.size() - 2]), 600);
  }
  EXPECT_TRUE(synthesizeEffect("NOSUCHFX").samples.empty());
}

TEST(Sounds, NoTwoEffectsSoundAlike) {
  std::vector<Features> f;
  for (const std::string& name : soundEffectNames()) f.push_back(features(synthesizeEffect(name, 22050)));
  auto ratio = [](double a, double b) { return std::max(a, b) / std::max(std::min(a, b), 1e-9); };
  for (std::size_t a = 0; a < f.size(); ++a)
    for (std::size_t b = a + 1; b < f.size(); ++b) {
      SCOPED_TRACE(soundEffectNames()[a] + " vs " + soundEffectNames()[b]);
      // Apart in pitch, in tone against noise, in length or in the shape of their loudness.
      const bool apart = ratio(f[a].crossings, f[b].crossings) > 1.3 || std::abs(f[a].irregular - f[b].irregular) > 0.25 || ratio(f[a].seconds, f[b].seconds) > 1.3 ||
                         ratio(f[a].spread, f[b].spread) > 1.4 || std::abs(f[a].centre - f[b].centre) > 0.12;
      EXPECT_TRUE(apart);
    }
}

TEST(Sounds, TheMusicLoopsWithoutAClick) {
  const Sound m = synthesizeMusic(22050);
  const Features f = features(m);
  EXPECT_GT(f.seconds, 8);
  EXPECT_LT(f.seconds, 40);
  EXPECT_GT(f.rms, 0.03);
  EXPECT_LT(f.peak, 0.6);  // room for the effects on top
  // The step from the last sample back to the first is no bigger than the steps inside.
  double biggest = 0;
  for (std::size_t i = 2; i < m.samples.size(); ++i) biggest = std::max(biggest, double(std::abs(m.samples[i] - m.samples[i - 2])));
  for (int ch = 0; ch < 2; ++ch) {
    const double wrap = std::abs(m.samples[std::size_t(ch)] - m.samples[m.samples.size() - 2 + std::size_t(ch)]);
    EXPECT_LE(wrap, biggest * 0.5);
  }
}

TEST(Sounds, SynthesisIsRepeatable) {
  EXPECT_EQ(synthesizeEffect("ROCKP", 22050).samples, synthesizeEffect("ROCKP", 22050).samples);
  EXPECT_EQ(synthesizeEffect("MATCHFX", 8000).rate, 8000);
}

}  // namespace
}  // namespace gf::art

namespace gf::art {
namespace {
// Recorded in a level, a cascade's landings and matches overlapped over the music and the
// sum clipped: effects now leave room for each other.
TEST(Sounds, TwoEffectsOverTheMusicStayBelowFullScale) {
  std::vector<double> peaks;
  for (const std::string& name : soundEffectNames()) {
    const Sound s = synthesizeEffect(name, 22050);
    int p = 0;
    for (auto v : s.samples) p = std::max(p, std::abs(int(v)));
    peaks.push_back(p / 32768.0);
  }
  std::sort(peaks.rbegin(), peaks.rend());
  const Sound m = synthesizeMusic(22050);
  int mp = 0;
  for (auto v : m.samples) mp = std::max(mp, std::abs(int(v)));
  const double music = 0.75 * mp / 32768.0;  // the mixer plays the music at three quarters
  EXPECT_LT(peaks[0] + peaks[1] + music, 1.0);  // the two loudest, at their peaks, at the music's
}
}  // namespace
}  // namespace gf::art

namespace gf::art {
namespace {
// Packing keeps every sample: signals that predict well and badly (white noise at full scale
// takes the escape codes), the extremes of 16 bits, channels alike and apart, and lengths
// around the block size; the music packed as it is made is the music made whole.
TEST(PackedSound, GivesBackExactlyTheSamplesPacked) {
  struct Case {
    const char* what;
    std::size_t frames;
    std::function<std::int16_t(std::size_t, int)> sample;  // frame, channel
  };
  std::uint32_t seed = 7;
  auto noise = [&](std::size_t, int) {
    seed = seed * 1664525u + 1013904223u;
    return std::int16_t(seed >> 16);
  };
  const Case cases[] = {
      {"one frame", 1, [](std::size_t, int c) { return std::int16_t(c ? -5 : 9); }},
      {"silence", 3000, [](std::size_t, int) { return std::int16_t(0); }},
      {"a sine, the same in both", 1023, [](std::size_t i, int) { return std::int16_t(std::lround(20000 * std::sin(double(i) * 0.05))); }},
      {"two sines", 1025, [](std::size_t i, int c) { return std::int16_t(std::lround(30000 * std::sin(double(i) * (c ? 0.31 : 0.02)))); }},
      {"full-scale square", 2048, [](std::size_t i, int c) { return std::int16_t((i / 3 + std::size_t(c)) % 2 ? 32767 : -32768); }},
      {"white noise", 2500, noise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sound s;
    s.rate = 22050;
    for (std::size_t i = 0; i < c.frames; ++i) s.samples.push_back(c.sample(i, 0)), s.samples.push_back(c.sample(i, 1));
    for (const bool plain : {false, true}) {  // packed, or kept as it is
      SCOPED_TRACE(plain ? "plain" : "packed");
      const PackedSound p = plain ? PackedSound::plain(s) : PackedSound::pack(s);
      EXPECT_EQ(p.frames(), c.frames);
      EXPECT_EQ(p.unpacked().samples, s.samples);
      // Read a block at a time, as the mixer does, in uneven steps.
      PackedSound::Reader r;
      r.reset(&p);
      std::vector<std::int16_t> read;
      std::size_t n = 0;
      for (const std::int16_t* q = r.next(n); n > 0; q = r.next(n)) {
        const std::size_t step = std::min<std::size_t>(n, 2 * (1 + read.size() % 700));
        read.insert(read.end(), q, q + step);
        r.advance(step);
      }
      EXPECT_EQ(read, s.samples);
      EXPECT_EQ(r.frame(), c.frames);
    }
  }
  for (const int rate : {22050, 48000}) {
    SCOPED_TRACE(rate);
    const PackedSound p = synthesizePackedMusic(rate);
    EXPECT_EQ(p.rate, rate);
    EXPECT_EQ(p.unpacked().samples, synthesizeMusic(rate).samples);
  }
}
}  // namespace
}  // namespace gf::art
