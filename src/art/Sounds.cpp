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

Sound synthesizeMusic(int rate) {
  rate = std::clamp(rate, 8000, 192000);
  constexpr float kPeak = 0.45f;
  constexpr std::size_t kWindow = 8192;
  // Twice through the same notes: once for the loudest sample, once to write.
  float m = 1e-6f, k = 0;
  Sound s;
  s.rate = rate;
  s.channels = 2;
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
    if (pass == 1) s.samples.assign(t.size * 2, 0);
    auto out = [&](float l, float r, std::size_t i) {
      if (pass == 0) {
        m = std::max({m, std::abs(l), std::abs(r)});
      } else {
        s.samples[i * 2] = std::int16_t(std::lround(std::clamp(l * k, -1.f, 1.f) * 32767));
        s.samples[i * 2 + 1] = std::int16_t(std::lround(std::clamp(r * k, -1.f, 1.f) * 32767));
      }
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
      for (std::size_t j = from; j < std::min(t.to, t.size); ++j) out(t.left[j - from], t.right[j - from], j);
    }
    for (std::size_t j = 0; j < t.head; ++j) out(t.headL[j], t.headR[j], j);
    if (pass == 0) k = kPeak / m;
  }
  return s;
}

}  // namespace gf::art
