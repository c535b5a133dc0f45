#include "art/Sounds.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

// A note being rendered: it can stop at any sample and go on later (the music is made a
// piece at a time), with the same arithmetic as in one go.
struct NoteRun {
  // Recurrences instead of exp and pow per sample: the envelope and the glide are geometric.
  NoteRun(const Note& note, int rate, std::size_t at) : n(note), a(at), len(std::size_t(note.length * rate)) {
    dt = 1.0 / rate;
    glide = n.f1 > 0 ? std::pow(n.f1 / n.f0, 1.0 / double(std::max<std::size_t>(len, 1))) : 1.0;
    fall = std::exp(-double(n.decay) * dt);
    vib = n.vibrato * std::log(2.0) / 12;  // semitones to a frequency factor, to first order
    vibStep = kTau * 5.5 * dt;
    f = n.f0;
    attack = std::size_t(double(n.attack) * rate);
    tail = std::size_t(0.01 * rate);
  }
  // Adds its samples before `until` (an index into the track) that are not added yet.
  template <class T>
  void run(T& t, std::size_t until) {
    for (; k < len && a + k < until; ++k) {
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
  Note n;
  std::size_t a, len, k = 0, attack = 0, tail = 0;
  double dt = 0, glide = 1, fall = 1, vib = 0, vibStep = 0, phase = 0, f = 0, env = 1, vibPhase = 0;
};

void play(Track& t, const Note& n) { NoteRun(n, t.rate, t.at(n.start)).run(t, std::size_t(-1)); }

// Noise through a low-pass whose cutoff glides, with a decay; like a note, resumable.
struct NoiseRun {
  NoiseRun(int rate, std::size_t at, double length, float g, float cut0, float cut1, float decay, bool high, std::uint32_t seed)
      : a(at), len(std::size_t(length * rate)), gain(g), highPass(high), rate_(rate) {
    nz.s ^= seed * 2654435761u;
    glide = std::pow(double(cut1) / cut0, 1.0 / double(std::max<std::size_t>(len, 1)));
    fall = std::exp(-double(decay) / rate);
    attack = std::size_t(0.003 * rate);
    tail = std::size_t(0.01 * rate);
    cut = cut0;
  }
  template <class T>
  void run(T& t, std::size_t until) {
    for (; k < len && a + k < until; ++k) {
      const float kk = float(std::min(1.0, kTau * cut / rate_));  // the one-pole's step, to first order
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
  Noise nz;
  std::size_t a, len, k = 0, attack = 0, tail = 0;
  float gain;
  bool highPass;
  int rate_;
  double glide = 1, fall = 1, cut = 0, env = 1;
  float y = 0;
};

void noise(Track& t, double start, double length, float gain, float cut0, float cut1, float decay, bool highPass = false, std::uint32_t seed = 1) {
  NoiseRun(t.rate, t.at(start), length, gain, cut0, cut1, decay, highPass, seed).run(t, std::size_t(-1));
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

namespace {
// A looping track made a piece at a time: the full track exists only as 16-bit samples, never
// as the two float channels (six bytes more a frame) that the sum needs. The start of the
// track, where the tails of its last notes ring on, is kept in floats to the end.
struct PieceTrack {
  int rate;
  std::size_t size, head, from = 0, to = 0;  // the window now summed: [from, to)
  std::vector<float> headL, headR, left, right;
  PieceTrack(int r, double seconds, std::size_t headFrames, std::size_t window)
      : rate(r), size(std::size_t(seconds * r) + 1), head(std::min(headFrames, size)), headL(head, 0), headR(head, 0), left(window), right(window) {}
  void add(std::size_t i, float v, float pan = 0) {
    if (i >= size) i %= size;  // as a looping Track does
    float* l;
    float* r;
    if (i < head) l = &headL[i], r = &headR[i];
    else l = &left[i - from], r = &right[i - from];
    *l += v * (1 - pan) * 0.5f * 2;
    *r += v * (1 + pan) * 0.5f * 2;
  }
  std::size_t at(double t) const { return std::size_t(std::max(0.0, t) * rate); }
};

// The music's notes and hisses, handed over in the order they are written.
template <class NoteFn, class HissFn>
double composeMusic(NoteFn&& note, HissFn&& hiss) {
  // Eight bars at 112 beats a minute over C - Am - F - G, twice; a light marimba arpeggio,
  // a soft pad, a round bass, brushed hats and a bell tune the second time round.
  const double beat = 60.0 / 112;
  const int bars = 8;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int melody[8][8] = {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
                            {76, 0, 79, 0, 84, 0, 81, 79}, {76, 0, 72, 0, 74, 0, 76, 0}, {77, 0, 76, 0, 72, 0, 69, 0}, {71, 0, 74, 0, 79, 0, 0, 0}};
  for (int bar = 0; bar < bars; ++bar) {
    const int* ch = chords[bar % 4];
    const double b0 = bar * 4 * beat;
    // Pad: the triad, slow to speak.
    for (int k = 0; k < 3; ++k) {
      note({Wave::Triangle, b0, 4 * beat, midi(ch[k]), -1, 0.05f, 0.35f, 0.25f, float(k - 1) * 0.5f, 0.08f});
    }
    // Bass on one and three.
    for (int b : {0, 2}) note({Wave::Sine, b0 + b * beat, 1.6 * beat, midi(ch[0] - 24), -1, 0.35f, 0.01f, 2.2f});
    note({Wave::Sine, b0 + 3.5 * beat, 0.5 * beat, midi(ch[0] - 17), -1, 0.2f, 0.01f, 4});
    // Arpeggio in eighths.
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      const int n = ch[pattern[e]] + 12 + (e == 5 ? 12 : 0);
      note({Wave::Sine, b0 + e * beat / 2, beat * 0.9, midi(n), -1, 0.16f, 0.002f, 6, e % 2 ? 0.35f : -0.35f});
      note({Wave::Sine, b0 + e * beat / 2, beat * 0.3, midi(n) * 4, -1, 0.03f, 0.001f, 30, e % 2 ? 0.35f : -0.35f});
    }
    // Soft kick and hats.
    for (int b : {0, 2}) note({Wave::Sine, b0 + b * beat, 0.18, 120, 45, 0.3f, 0.001f, 14});
    for (int e = 0; e < 8; ++e)
      if (e % 2) hiss(b0 + e * beat / 2, 0.06, e == 7 ? 0.05f : 0.035f, 9000, 7000, 50, true, std::uint32_t(bar * 8 + e));
    // The tune.
    for (int e = 0; e < 8; ++e)
      if (const int n = melody[bar][e]) {
        note({Wave::Sine, b0 + e * beat / 2, beat * 1.4, midi(n), -1, 0.17f, 0.004f, 2.5f, 0.1f, 0.12f});
        note({Wave::Sine, b0 + e * beat / 2, beat * 0.8, midi(n) * 3, -1, 0.03f, 0.002f, 6, 0.1f});
      }
  }
  return bars * 4 * beat;
}
}  // namespace

namespace {
// Makes the music's 16-bit samples and hands them to `put(first, samples, frames)` a window
// at a time: [head, end) in order, then the head [0, head), where the tails of the last
// notes come back round.
template <class Put>
void makeMusic(int rate, Put&& put) {
  rate = std::clamp(rate, 8000, 192000);
  constexpr float kPeak = 0.45f;
  constexpr std::size_t kWindow = 8192;
  // Twice through the same notes: once for the loudest sample, once to write.
  float m = 1e-6f, k = 0;
  std::vector<std::int16_t> out;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<NoteRun> notes;
    std::vector<NoiseRun> hisses;
    std::vector<std::pair<bool, std::size_t>> order;  // note or hiss, in the order they were written
    double seconds = 0;
    std::size_t ends = 0;
    seconds = composeMusic(
        [&](const Note& n) {
          notes.emplace_back(n, rate, std::size_t(std::max(0.0, n.start) * rate));
          order.emplace_back(true, notes.size() - 1);
          ends = std::max(ends, notes.back().a + notes.back().len);
        },
        [&](double start, double length, float gain, float cut0, float cut1, float decay, bool high, std::uint32_t seed) {
          hisses.emplace_back(rate, std::size_t(std::max(0.0, start) * rate), length, gain, cut0, cut1, decay, high, seed);
          order.emplace_back(false, hisses.size() - 1);
          ends = std::max(ends, hisses.back().a + hisses.back().len);
        });
    const std::size_t size = std::size_t(seconds * rate) + 1;
    // The head: whatever rings past the end comes back there.
    PieceTrack t(rate, seconds, std::max<std::size_t>(ends > size ? ends - size : 0, 1), kWindow);
    auto emit = [&](const float* l, const float* r, std::size_t first, std::size_t count) {
      if (pass == 0) {
        for (std::size_t j = 0; j < count; ++j) m = std::max({m, std::abs(l[j]), std::abs(r[j])});
        return;
      }
      out.resize(count * 2);
      for (std::size_t j = 0; j < count; ++j) {
        out[j * 2] = std::int16_t(std::lround(std::clamp(l[j] * k, -1.f, 1.f) * 32767));
        out[j * 2 + 1] = std::int16_t(std::lround(std::clamp(r[j] * k, -1.f, 1.f) * 32767));
      }
      put(first, out.data(), count, t.size);
    };
    // Window by window: each note adds what falls in it, in the order the notes were written,
    // so every sample is the same sum as in one go. The windows run past the end for the tails.
    for (std::size_t from = t.head; from < std::max(t.size, ends); from += kWindow) {
      t.from = from;
      t.to = from + kWindow;
      std::fill(t.left.begin(), t.left.end(), 0.f);
      std::fill(t.right.begin(), t.right.end(), 0.f);
      for (const auto& [isNote, i] : order) {
        if (isNote) {
          if (notes[i].a < t.to && notes[i].k < notes[i].len) notes[i].run(t, t.to);
        } else if (hisses[i].a < t.to && hisses[i].k < hisses[i].len) {
          hisses[i].run(t, t.to);
        }
      }
      if (from < t.size) emit(t.left.data(), t.right.data(), from, std::min(t.to, t.size) - from);
    }
    emit(t.headL.data(), t.headR.data(), 0, t.head);
    if (pass == 0) k = kPeak / m;
  }
}
}  // namespace

Sound synthesizeMusic(int rate) {
  Sound s;
  s.rate = std::clamp(rate, 8000, 192000);
  s.channels = 2;
  makeMusic(rate, [&](std::size_t first, const std::int16_t* samples, std::size_t frames, std::size_t total) {
    if (s.samples.empty()) s.samples.assign(total * 2, 0);
    std::copy(samples, samples + frames * 2, s.samples.begin() + std::ptrdiff_t(first * 2));
  });
  return s;
}

PackedSound synthesizePackedMusic(int rate) {
  PackedSound p;
  p.rate = std::clamp(rate, 8000, 192000);
  // The windows come in order, the head last: it goes before them.
  makeMusic(rate, [&](std::size_t first, const std::int16_t* samples, std::size_t frames, std::size_t) {
    p.append(samples, frames, first == 0);
  });
  p.shrink();
  return p;
}

// ---- packing ----------------------------------------------------------------------------
namespace {
constexpr int kPartition = 256;  // residuals sharing a Rice parameter
constexpr int kEscape = 32;      // this many zeros: the value follows in kRawBits
constexpr int kRawBits = 20;     // an order-3 residual of 16-bit samples, zigzagged, fits

struct BitWriter {
  std::vector<std::uint8_t>& out;
  std::uint64_t acc = 0;
  int n = 0;
  void put(std::uint32_t v, int k) {  // k <= 32
    if (k == 0) return;
    acc = (acc << k) | (std::uint64_t(v) & ((std::uint64_t(1) << k) - 1));
    n += k;
    while (n >= 8) {
      n -= 8;
      out.push_back(std::uint8_t(acc >> n));
    }
  }
  void flush() {
    if (n > 0) out.push_back(std::uint8_t(acc << (8 - n)));
    n = 0, acc = 0;
  }
};

// Reads 64 bits at a time from the top; the data ends in sixteen spare bytes, so a refill
// never looks past it.
struct BitReader {
  const std::uint8_t* p;
  std::uint64_t buf = 0;  // the next bits, from the top
  int n = 0;              // how many of them are read in
  void refill() {  // at least 56 bits in buf after it
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    buf |= w >> n;
    p += (63 - n) >> 3;
    n |= 56;
  }
  std::uint32_t bits(int k) {  // 0 <= k <= 32, after a refill that leaves room
    const auto v = std::uint32_t((buf >> 1) >> (63 - k));
    buf <<= k;
    n -= k;
    return v;
  }
  // A Rice code with parameter k (see packChannel): at most 53 bits, one refill.
  std::uint32_t rice(int k) {
    refill();
    const int z = buf >> 32 == 0 ? kEscape : __builtin_clzll(buf);
    if (z >= kEscape) {
      buf <<= kEscape;
      n -= kEscape;
      return bits(kRawBits);
    }
    buf <<= z + 1;
    n -= z + 1;
    return (std::uint32_t(z) << k) | bits(k);
  }
};

std::int32_t predict(int order, const std::int32_t* x) {  // x points at the sample predicted
  switch (order) {
    case 1: return x[-1];
    case 2: return 2 * x[-1] - x[-2];
    case 3: return 3 * x[-1] - 3 * x[-2] + x[-3];
    default: return 0;
  }
}
std::uint32_t zigzag(std::int32_t v) { return v < 0 ? std::uint32_t(-2 * std::int64_t(v) - 1) : std::uint32_t(2 * v); }
std::int32_t unzigzag(std::uint32_t u) { return (u & 1) ? -std::int32_t(u >> 1) - 1 : std::int32_t(u >> 1); }

std::size_t riceBits(const std::uint32_t* u, std::size_t n, int k) {
  std::size_t bits = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t q = u[i] >> k;
    bits += q < std::uint32_t(kEscape) ? q + 1 + std::size_t(k) : kEscape + kRawBits;
  }
  return bits;
}

// A channel's stream: its order (2 bits), as many first samples as the order (16 bits each),
// then for each stretch of kPartition samples of the block (counted from the block's start,
// so that two channels' stretches line up) that holds residuals, its Rice parameter (5 bits)
// and their codes.
void packChannel(BitWriter& w, const std::int32_t* x, std::size_t n) {
  // The order whose residuals are smallest over the block.
  int best = 0;
  std::uint64_t bestSum = ~std::uint64_t(0);
  for (int o = 0; o <= 3 && std::size_t(o) <= n; ++o) {
    std::uint64_t sum = 0;
    for (std::size_t i = std::size_t(o); i < n; ++i) sum += zigzag(x[i] - predict(o, x + i));
    if (sum < bestSum) bestSum = sum, best = o;
  }
  w.put(std::uint32_t(best), 2);
  for (int i = 0; i < best; ++i) w.put(std::uint32_t(std::uint16_t(x[i])), 16);
  std::uint32_t u[kPartition];
  for (std::size_t p = 0; p < n; p += kPartition) {
    const std::size_t from = std::max(p, std::size_t(best)), end = std::min(n, p + kPartition);
    if (from >= end) continue;
    const std::size_t m = end - from;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < m; ++i) sum += u[i] = zigzag(x[from + i] - predict(best, x + from + i));
    int k = 0;
    while (k < 19 && (std::uint64_t(m) << (k + 1)) <= sum) ++k;  // about log2 of the mean
    std::size_t bits = riceBits(u, m, k);
    for (int c : {k - 1, k + 1})
      if (c >= 0 && c <= 20)
        if (const std::size_t b = riceBits(u, m, c); b < bits) bits = b, k = c;
    w.put(std::uint32_t(k), 5);
    for (std::size_t i = 0; i < m; ++i) {
      const std::uint32_t q = u[i] >> k;
      if (q < std::uint32_t(kEscape)) {
        w.put(1, int(q) + 1);  // q zeros, then a one
        w.put(u[i], k);
      } else {
        w.put(0, kEscape);
        w.put(u[i], kRawBits);
      }
    }
  }
}

// A channel being unpacked: its stream, order, first samples and residuals.
struct ChannelIn {
  BitReader r;
  int order = 0;
  std::int32_t x[PackedSound::kBlockFrames + 3] = {0, 0, 0};  // three before the first sample, for predict()
  std::uint32_t u[PackedSound::kBlockFrames];
  void begin(std::size_t n) {
    r.refill();
    order = int(r.bits(2));
    for (int i = 0; i < order && std::size_t(i) < n; ++i) {
      r.refill();
      x[3 + i] = std::int16_t(std::uint16_t(r.bits(16)));
    }
  }
  void finish(std::int16_t* out, std::size_t n) {  // into every other sample
    // A residual of order k is the k-th difference of the samples: k running sums give them
    // back, each a step of one addition (not the predictor's chain of three).
    const std::int32_t* y = x + 3;
    const std::size_t o = std::min<std::size_t>(std::size_t(order), n);
    for (std::size_t i = 0; i < o; ++i) out[i * 2] = std::int16_t(y[i]);
    auto e = [&](std::size_t i) { return unzigzag(u[i]); };
    switch (order) {
      case 0:
        for (std::size_t i = 0; i < n; ++i) out[i * 2] = std::int16_t(e(i));
        break;
      case 1:
        for (std::int32_t v = y[0], i = 1; std::size_t(i) < n; ++i) out[std::size_t(i) * 2] = std::int16_t(v += e(std::size_t(i)));
        break;
      case 2: {
        std::int32_t v = y[1], d1 = y[1] - y[0];
        for (std::size_t i = 2; i < n; ++i) {
          d1 += e(i);
          out[i * 2] = std::int16_t(v += d1);
        }
        break;
      }
      default: {
        std::int32_t v = y[2], d1 = y[2] - y[1], d2 = (y[2] - y[1]) - (y[1] - y[0]);
        for (std::size_t i = 3; i < n; ++i) {
          d2 += e(i);
          d1 += d2;
          out[i * 2] = std::int16_t(v += d1);
        }
        break;
      }
    }
  }
};

// The residuals of one channel, or of two side by side: a Rice code's length is known only
// once it is read, so one stream is a chain of dependent steps; two streams interleave.
void unpackResiduals(ChannelIn& a, ChannelIn* b, std::size_t n) {
  // The readers as locals, in registers: stored residuals cannot be taken for their state.
  BitReader ra = a.r, rb = b ? b->r : BitReader{};
  std::uint32_t* ua = a.u;
  std::uint32_t* ub = b ? b->u : nullptr;
  auto parameter = [](BitReader& r, int order, std::size_t p, std::size_t end) {
    if (std::max(p, std::size_t(order)) >= end) return 0;
    r.refill();
    return int(r.bits(5));
  };
  for (std::size_t p = 0; p < n; p += kPartition) {
    const std::size_t end = std::min(n, p + kPartition);
    const std::size_t sa = std::max(p, std::size_t(a.order));
    const int ka = parameter(ra, a.order, p, end);
    if (!b) {
      for (std::size_t i = sa; i < end; ++i) ua[i] = ra.rice(ka);
      continue;
    }
    const std::size_t sb = std::max(p, std::size_t(b->order));
    const int kb = parameter(rb, b->order, p, end);
    const std::size_t both = std::min(end, std::max(sa, sb));
    for (std::size_t i = sa; i < both; ++i) ua[i] = ra.rice(ka);
    for (std::size_t i = sb; i < both; ++i) ub[i] = rb.rice(kb);
    for (std::size_t i = both; i < end; ++i) {
      ua[i] = ra.rice(ka);
      ub[i] = rb.rice(kb);
    }
  }
  a.r = ra;
  if (b) b->r = rb;
}
}  // namespace

PackedSound PackedSound::pack(const Sound& s) {
  PackedSound p;
  p.rate = s.rate;
  if (s.channels == 2) {
    p.append(s.samples.data(), s.samples.size() / 2);
  } else if (s.channels == 1) {
    std::vector<std::int16_t> stereo(s.samples.size() * 2);
    for (std::size_t i = 0; i < s.samples.size(); ++i) stereo[i * 2] = stereo[i * 2 + 1] = s.samples[i];
    p.append(stereo.data(), s.samples.size());
  }
  p.shrink();
  return p;
}

PackedSound PackedSound::plain(Sound s) {
  PackedSound p;
  p.rate = s.rate;
  if (s.channels == 1) {
    p.plain_.resize(s.samples.size() * 2);
    for (std::size_t i = 0; i < s.samples.size(); ++i) p.plain_[i * 2] = p.plain_[i * 2 + 1] = s.samples[i];
  } else if (s.channels == 2) {
    p.plain_ = std::move(s.samples);
  }
  p.frames_ = p.plain_.size() / 2;
  return p;
}

void PackedSound::append(const std::int16_t* stereo, std::size_t frames, bool atFront) {
  constexpr std::size_t kSpare = 16;  // a reader holds up to eight bytes read in and looks eight ahead
  if (data_.size() >= kSpare) data_.resize(data_.size() - kSpare);
  std::vector<Block> made;
  std::int32_t l[kBlockFrames], r[kBlockFrames];
  for (std::size_t from = 0; from < frames; from += kBlockFrames) {
    const std::size_t n = std::min(kBlockFrames, frames - from);
    bool same = true;
    for (std::size_t i = 0; i < n; ++i) {
      l[i] = stereo[(from + i) * 2];
      r[i] = stereo[(from + i) * 2 + 1];
      same = same && l[i] == r[i];
    }
    // A byte of flags (one channel for both), then each channel's stream; of two, the first
    // one's length in two bytes before them.
    made.push_back({std::uint32_t(data_.size()), std::uint32_t(n)});
    data_.push_back(same ? 1 : 0);
    std::vector<std::uint8_t> first;
    BitWriter w{first};
    packChannel(w, l, n);
    w.flush();
    if (!same) data_.push_back(std::uint8_t(first.size() >> 8)), data_.push_back(std::uint8_t(first.size()));
    data_.insert(data_.end(), first.begin(), first.end());
    if (!same) {
      BitWriter w2{data_};
      packChannel(w2, r, n);
      w2.flush();
    }
  }
  data_.resize(data_.size() + kSpare, 0);
  blocks_.insert(atFront ? blocks_.begin() : blocks_.end(), made.begin(), made.end());
  frames_ += frames;
}

void PackedSound::decode(const Block& b, std::int16_t* stereo) const {
  const std::uint8_t* at = data_.data() + b.offset;
  const bool same = (at[0] & 1) != 0;
  thread_local ChannelIn in[2];  // 12 KB: not on the mixing thread's stack each time
  const std::size_t n = b.frames;
  if (same) {
    in[0].r = BitReader{at + 1};
    in[0].begin(n);
    unpackResiduals(in[0], nullptr, n);
    in[0].finish(stereo, n);
    for (std::size_t i = 0; i < n; ++i) stereo[i * 2 + 1] = stereo[i * 2];
    return;
  }
  const std::size_t firstBytes = (std::size_t(at[1]) << 8) | at[2];
  in[0].r = BitReader{at + 3};
  in[1].r = BitReader{at + 3 + firstBytes};
  in[0].begin(n);
  in[1].begin(n);
  unpackResiduals(in[0], &in[1], n);
  in[0].finish(stereo, n);
  in[1].finish(stereo + 1, n);
}

Sound PackedSound::unpacked() const {
  Sound s;
  s.rate = rate;
  s.channels = 2;
  if (!plain_.empty()) {
    s.samples = plain_;
    return s;
  }
  s.samples.resize(frames_ * 2);
  std::size_t at = 0;
  for (const Block& b : blocks_) {
    decode(b, s.samples.data() + at);
    at += std::size_t(b.frames) * 2;
  }
  return s;
}

void PackedSound::Reader::reset(const PackedSound* s) {
  s_ = s;
  block_ = at_ = have_ = frame_ = 0;
}

const std::int16_t* PackedSound::Reader::next(std::size_t& samples) {
  if (s_ && !s_->plain_.empty()) {  // no block to unpack: the rest of the sound
    samples = s_->plain_.size() - std::min(at_, s_->plain_.size());
    return s_->plain_.data() + std::min(at_, s_->plain_.size());
  }
  if (at_ >= have_) {
    if (!s_ || block_ >= s_->blocks_.size()) {
      samples = 0;
      return buf_;
    }
    const Block& b = s_->blocks_[block_++];
    s_->decode(b, buf_);
    at_ = 0;
    have_ = std::size_t(b.frames) * 2;
  }
  samples = have_ - at_;
  return buf_ + at_;
}

}  // namespace gf::art
