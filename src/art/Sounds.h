#pragma once
// The game's sounds, synthesized at start from a few oscillators, noise and envelopes: the
// fifteen effects (each with its own character: a pling, a whoosh, a zap, a boom, a clank, a
// crack ...) and a looping music track whose end runs seamlessly into its start.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gf::art {

struct Sound {
  int rate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;  // interleaved
  double seconds() const { return samples.empty() ? 0 : double(samples.size()) / channels / rate; }
};

const std::vector<std::string>& soundEffectNames();
Sound synthesizeEffect(std::string_view name, int rate = 44100);  // empty for unknown names
Sound synthesizeMusic(int rate = 44100);

}  // namespace gf::art
