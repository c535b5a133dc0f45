#include "art/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gf::art {
namespace {

constexpr double kTau = 6.283185307179586;

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// A mono float track that notes are added into; positions wrap when `loop` is set, so that a
// looping track's tails ring on into its start.
struct Track {
  int rate;
  std::vector<float> left, right;
  bool loop = false;
  Track(int r, double seconds, bool l = false) : rate(r), left(std::size_t(seconds * r) + 1, 0), right(left.size(), 0), loop(l) {}
  void add(std::size_t i, float v, float pan = 0) {
    if (loop) i %= left.size();
    else if (i >= left.size()) return;
    left[i] += v * (1 - pan) * 0.5f * 2;
    right[i] += v * (1 + pan) * 0.5f * 2;
  }
  std::size_t at(double t) const { return std::size_t(std::max(0.0, t) * rate); }
};

struct Noise {
  std::uint32_t s = 0x12345678u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.f - 1.f;
  }
};

enum class Wave { Sine, Triangle, Square, Saw };
float osc(Wave w, double phase) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return float(std::sin(kTau * p));
    case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Square: return p < 0.5 ? 0.7f : -0.7f;
    case Wave::Saw: return float(2 * p - 1) * 0.7f;
  }
  return 0;
}

// A note: a wave whose pitch may glide from f0 to f1, with an attack and an exponential decay.
struct Note {
  Wave wave = Wave::Sine;
  double start = 0, length = 0.2;
  double f0 = 440, f1 = -1;  // f1 < 0: no glide
  float gain = 0.5f, attack = 0.004f, decay = 8;  // decay: 1/s of the exponential
  float pan = 0;
  float vibrato = 0;  // depth in semitones at 5.5 Hz
};

void play(Track& t, const Note& n) {
  // Recurrences instead of exp and pow per sample: the envelope and the glide are geometric.
  const std::size_t a = t.at(n.start), len = std::size_t(n.length * t.rate);
  const double dt = 1.0 / t.rate;
  const double glide = n.f1 > 0 ? std::pow(n.f1 / n.f0, 1.0 / double(std::max<std::size_t>(len, 1))) : 1.0;
  const double fall = std::exp(-double(n.decay) * dt);
  const double vib = n.vibrato * std::log(2.0) / 12;  // semitones to a frequency factor, to first order
  const double vibStep = kTau * 5.5 * dt;
  double phase = 0, f = n.f0, env = 1, vibPhase = 0;
  const std::size_t attack = std::size_t(double(n.attack) * t.rate), tail = std::size_t(0.01 * t.rate);
  for (std::size_t k = 0; k < len; ++k) {
    double fk = f;
    if (vib > 0) {
      fk *= 1 + vib * std::sin(vibPhase);
      vibPhase += vibStep;
    }
    phase += fk * dt;
    f *= glide;
    double e = env;
    env *= fall;
    if (k < attack) e *= double(k) / double(attack);
    if (len - k < tail) e *= double(len - k) / double(tail);  // no click at the end
    t.add(a + k, osc(n.wave, phase) * float(e) * n.gain, n.pan);
  }
}

// Noise through a low-pass whose cutoff glides, with a decay.
void noise(Track& t, double start, double length, float gain, float cut0, float cut1, float decay, bool highPass = false, std::uint32_t seed = 1) {
  Noise nz;
  nz.s ^= seed * 2654435761u;
  const std::size_t a = t.at(start), len = std::size_t(length * t.rate);
  const double glide = std::pow(double(cut1) / cut0, 1.0 / double(std::max<std::size_t>(len, 1)));
  const double fall = std::exp(-double(decay) / t.rate);
  const std::size_t attack = std::size_t(0.003 * t.rate), tail = std::size_t(0.01 * t.rate);
  double cut = cut0, env = 1;
  float y = 0;
  for (std::size_t k = 0; k < len; ++k) {
    const float kk = float(std::min(1.0, kTau * cut / t.rate));  // the one-pole's step, to first order
    cut *= glide;
    const float x = nz.next();
    y += kk * (x - y);
    double e = env;
    env *= fall;
    if (k < attack) e *= double(k) / double(attack);
    if (len - k < tail) e *= double(len - k) / double(tail);
    t.add(a + k, (highPass ? x - y : y) * float(e) * gain);
  }
}

Sound finish(const Track& t, float peak) {
  float m = 1e-6f;
  for (std::size_t i = 0; i < t.left.size(); ++i) m = std::max({m, std::abs(t.left[i]), std::abs(t.right[i])});
  const float k = peak / m;
  Sound s;
  s.rate = t.rate;
  s.channels = 2;
  s.samples.resize(t.left.size() * 2);
  for (std::size_t i = 0; i < t.left.size(); ++i) {
    s.samples[i * 2] = std::int16_t(std::lround(std::clamp(t.left[i] * k, -1.f, 1.f) * 32767));
    s.samples[i * 2 + 1] = std::int16_t(std::lround(std::clamp(t.right[i] * k, -1.f, 1.f) * 32767));
  }
  return s;
}

}  // namespace

const std::vector<std::string>& soundEffectNames() {
  static const std::vector<std::string> kNames = {"MATCHFX", "SPECIALMATCH", "SWITCHFX", "DROPFX", "BADMOVEFX", "ARROWFX", "STAR", "RAINBOW",
                                                  "GAMEOVER", "ROCKP", "LOCKP", "ICEP", "SHADEDP", "CONVERTSPEC", "TREASURECOLLECTED"};
  return kNames;
}

namespace {
Sound effectAtFullScale(std::string_view name, int rate);
}

// Effects overlap (a cascade lands pieces 0.01 s apart, a match plays over a swap) and play
// over the music: the mixer adds them up, and recorded in a level at their full scale they
// clipped. Each effect keeps its own loudness against the others, 10 dB down in all: any
// two at their peaks over the music at its peak stay below full scale.
constexpr float kEffectHeadroom = 0.32f;

Sound synthesizeEffect(std::string_view name, int rate) {
  Sound s = effectAtFullScale(name, rate);
  for (auto& v : s.samples) v = std::int16_t(std::lround(float(v) * kEffectHeadroom));
  return s;
}

namespace {
Sound effectAtFullScale(std::string_view name, int rate) {
  rate = std::clamp(rate, 8000, 192000);
  if (name == "MATCHFX") {  // a bright two-tone pling
    Track t(rate, 0.35);
    play(t, {Wave::Sine, 0, 0.35, midi(88), -1, 0.6f, 0.002f, 11});
    play(t, {Wave::Sine, 0.0, 0.3, midi(95), -1, 0.3f, 0.002f, 14});
    play(t, {Wave::Triangle, 0, 0.12, midi(76), -1, 0.25f, 0.001f, 30});
    return finish(t, 0.8f);
  }
  if (name == "SPECIALMATCH") {  // a quick rising arpeggio with shimmer
    Track t(rate, 0.75);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) {
      play(t, {Wave::Triangle, k * 0.06, 0.45, midi(notes[k]), -1, 0.45f, 0.003f, 7, float(k - 2) * 0.2f});
      play(t, {Wave::Sine, k * 0.06, 0.45, midi(notes[k] + 12), -1, 0.2f, 0.003f, 9, float(2 - k) * 0.2f, 0.15f});
    }
    return finish(t, 0.85f);
  }
  if (name == "SWITCHFX") {  // a soft whoosh
    Track t(rate, 0.2);
    noise(t, 0, 0.2, 0.9f, 400, 4000, 9, false, 3);
    play(t, {Wave::Sine, 0, 0.16, 500, 900, 0.15f, 0.01f, 12});
    return finish(t, 0.6f);
  }
  if (name == "DROPFX") {  // a little wooden tock
    Track t(rate, 0.14);
    play(t, {Wave::Sine, 0, 0.14, 420, 160, 0.9f, 0.001f, 30});
    noise(t, 0, 0.02, 0.3f, 3000, 1500, 100, false, 5);
    return finish(t, 0.55f);
  }
  if (name == "BADMOVEFX") {  // a buzzy "uh-uh" going down
    Track t(rate, 0.34);
    play(t, {Wave::Square, 0, 0.14, midi(57), -1, 0.35f, 0.005f, 6});
    play(t, {Wave::Square, 0.16, 0.18, midi(53), -1, 0.35f, 0.005f, 6});
    return finish(t, 0.55f);
  }
  if (name == "ARROWFX") {  // a laser zap sweeping down
    Track t(rate, 0.32);
    play(t, {Wave::Saw, 0, 0.32, 2200, 260, 0.5f, 0.002f, 6});
    play(t, {Wave::Square, 0, 0.3, 1100, 130, 0.2f, 0.002f, 8, 0.3f});
    return finish(t, 0.7f);
  }
  if (name == "STAR") {  // a boom
    Track t(rate, 0.8);
    noise(t, 0, 0.8, 1.0f, 2500, 120, 5, false, 7);
    play(t, {Wave::Sine, 0, 0.5, 110, 40, 0.9f, 0.002f, 6});
    return finish(t, 0.9f);
  }
  if (name == "RAINBOW") {  // a magic upward glissando with a twinkle
    Track t(rate, 1.1);
    for (int k = 0; k < 4; ++k) play(t, {Wave::Sine, k * 0.05, 0.9, midi(60 + k * 7), midi(84 + k * 7), 0.22f, 0.05f, 3, float(k % 2 ? 0.5 : -0.5), 0.3f});
    for (int k = 0; k < 8; ++k) play(t, {Wave::Sine, 0.3 + k * 0.07, 0.25, midi(96 + (k * 5) % 12), -1, 0.12f, 0.002f, 14, float(k % 3 - 1) * 0.6f});
    return finish(t, 0.8f);
  }
  if (name == "GAMEOVER") {  // a short falling tune
    Track t(rate, 1.7);
    const int notes[] = {79, 76, 72, 67};
    for (int k = 0; k < 4; ++k) {
      const double len = k == 3 ? 0.9 : 0.3;
      play(t, {Wave::Triangle, k * 0.26, len, midi(notes[k]), -1, 0.5f, 0.01f, k == 3 ? 2.5f : 4});
      play(t, {Wave::Sine, k * 0.26, len, midi(notes[k] - 12), -1, 0.3f, 0.01f, k == 3 ? 2.5f : 4});
    }
    return finish(t, 0.8f);
  }
  if (name == "ROCKP") {  // gravel crunching
    Track t(rate, 0.45);
    for (int k = 0; k < 6; ++k) noise(t, k * 0.05, 0.13, 0.8f - float(k) * 0.08f, 600, 180, 22, false, 11 + std::uint32_t(k));
    play(t, {Wave::Sine, 0, 0.2, 140, 70, 0.5f, 0.001f, 18});
    return finish(t, 0.75f);
  }
  if (name == "LOCKP") {  // a metallic clank: bell partials that do not agree
    Track t(rate, 0.5);
    const double f = 620;
    const double partials[] = {1, 2.76, 5.4, 8.93};
    for (int k = 0; k < 4; ++k) play(t, {Wave::Sine, 0, 0.5, f * partials[k], -1, 0.4f / float(k + 1), 0.001f, 7 + 4.f * float(k)});
    noise(t, 0, 0.03, 0.4f, 6000, 3000, 60, true, 13);
    return finish(t, 0.7f);
  }
  if (name == "ICEP") {  // glass cracking: a sharp hiss and high glints
    Track t(rate, 0.4);
    noise(t, 0, 0.25, 0.8f, 9000, 5000, 14, true, 17);
    play(t, {Wave::Sine, 0.0, 0.3, midi(100), -1, 0.25f, 0.001f, 16, -0.4f});
    play(t, {Wave::Sine, 0.05, 0.3, midi(104), -1, 0.2f, 0.001f, 16, 0.4f});
    play(t, {Wave::Sine, 0.1, 0.25, midi(98), -1, 0.15f, 0.001f, 18});
    return finish(t, 0.7f);
  }
  if (name == "SHADEDP") {  // a bubbly bloop going up
    Track t(rate, 0.24);
    play(t, {Wave::Sine, 0, 0.22, 380, 950, 0.8f, 0.005f, 10, 0, 0});
    play(t, {Wave::Triangle, 0, 0.2, 760, 1900, 0.15f, 0.005f, 14});
    return finish(t, 0.6f);
  }
  if (name == "CONVERTSPEC") {  // two bells: ting-ting
    Track t(rate, 0.55);
    play(t, {Wave::Sine, 0, 0.4, midi(91), -1, 0.5f, 0.001f, 9, -0.3f});
    play(t, {Wave::Sine, 0, 0.4, midi(91) * 2.4, -1, 0.15f, 0.001f, 14, -0.3f});
    play(t, {Wave::Sine, 0.12, 0.42, midi(96), -1, 0.5f, 0.001f, 8, 0.3f});
    play(t, {Wave::Sine, 0.12, 0.42, midi(96) * 2.4, -1, 0.15f, 0.001f, 13, 0.3f});
    return finish(t, 0.75f);
  }
  if (name == "TREASURECOLLECTED") {  // a coin: a short note and a long higher one
    Track t(rate, 0.42);
    play(t, {Wave::Square, 0, 0.07, midi(88), -1, 0.35f, 0.001f, 2});
    play(t, {Wave::Square, 0.07, 0.35, midi(95), -1, 0.35f, 0.001f, 7});
    play(t, {Wave::Sine, 0.07, 0.35, midi(107), -1, 0.15f, 0.001f, 9});
    return finish(t, 0.65f);
  }
  return {};
}

}  // namespace

Sound synthesizeMusic(int rate) {
  rate = std::clamp(rate, 8000, 192000);
  // Eight bars at 112 beats a minute over C - Am - F - G, twice; a light marimba arpeggio,
  // a soft pad, a round bass, brushed hats and a bell tune the second time round.
  const double beat = 60.0 / 112;
  const int bars = 8;
  Track t(rate, bars * 4 * beat, true);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int melody[8][8] = {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
                            {76, 0, 79, 0, 84, 0, 81, 79}, {76, 0, 72, 0, 74, 0, 76, 0}, {77, 0, 76, 0, 72, 0, 69, 0}, {71, 0, 74, 0, 79, 0, 0, 0}};
  for (int bar = 0; bar < bars; ++bar) {
    const int* ch = chords[bar % 4];
    const double b0 = bar * 4 * beat;
    // Pad: the triad, slow to speak.
    for (int k = 0; k < 3; ++k) {
      play(t, {Wave::Triangle, b0, 4 * beat, midi(ch[k]), -1, 0.05f, 0.35f, 0.25f, float(k - 1) * 0.5f, 0.08f});
    }
    // Bass on one and three.
    for (int b : {0, 2}) play(t, {Wave::Sine, b0 + b * beat, 1.6 * beat, midi(ch[0] - 24), -1, 0.35f, 0.01f, 2.2f});
    play(t, {Wave::Sine, b0 + 3.5 * beat, 0.5 * beat, midi(ch[0] - 17), -1, 0.2f, 0.01f, 4});
    // Arpeggio in eighths.
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      const int n = ch[pattern[e]] + 12 + (e == 5 ? 12 : 0);
      play(t, {Wave::Sine, b0 + e * beat / 2, beat * 0.9, midi(n), -1, 0.16f, 0.002f, 6, e % 2 ? 0.35f : -0.35f});
      play(t, {Wave::Sine, b0 + e * beat / 2, beat * 0.3, midi(n) * 4, -1, 0.03f, 0.001f, 30, e % 2 ? 0.35f : -0.35f});
    }
    // Soft kick and hats.
    for (int b : {0, 2}) play(t, {Wave::Sine, b0 + b * beat, 0.18, 120, 45, 0.3f, 0.001f, 14});
    for (int e = 0; e < 8; ++e)
      if (e % 2) noise(t, b0 + e * beat / 2, 0.06, e == 7 ? 0.05f : 0.035f, 9000, 7000, 50, true, std::uint32_t(bar * 8 + e));
    // The tune.
    for (int e = 0; e < 8; ++e)
      if (const int n = melody[bar][e]) {
        play(t, {Wave::Sine, b0 + e * beat / 2, beat * 1.4, midi(n), -1, 0.17f, 0.004f, 2.5f, 0.1f, 0.12f});
        play(t, {Wave::Sine, b0 + e * beat / 2, beat * 0.8, midi(n) * 3, -1, 0.03f, 0.002f, 6, 0.1f});
      }
  }
  return finish(t, 0.45f);
}

}  // namespace gf::art
