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

// A stereo 16-bit sound kept packed without loss, about a third of its size for the music:
// blocks of up to kBlockFrames frames, each channel (or one for both when they agree)
// predicted from its last samples by the polynomial of order 0 to 3 that fits the block
// best, the differences written in Rice codes. Read back a block at a time, in order:
// exactly the samples packed.
class PackedSound {
public:
  static constexpr std::size_t kBlockFrames = 1024;
  int rate = 44100;

  static PackedSound pack(const Sound& s);
  // Kept as it is and read without unpacking: for a sound that plays all the time (the
  // music), where unpacking would cost the mixing thread more than the memory is worth.
  static PackedSound plain(Sound s);
  // Packs `frames` interleaved stereo frames as the next blocks (at the end, or before all
  // the others: the blocks are independent of one another).
  void append(const std::int16_t* stereo, std::size_t frames, bool atFront = false);
  std::size_t frames() const { return frames_; }
  bool empty() const { return frames_ == 0; }
  void shrink() { data_.shrink_to_fit(), blocks_.shrink_to_fit(); }  // once made
  std::size_t bytes() const { return data_.capacity() + blocks_.capacity() * sizeof(Block) + plain_.capacity() * 2; }
  Sound unpacked() const;  // for tests and tools

  // Reads a packed sound from its start, a block at a time.
  class Reader {
  public:
    void reset(const PackedSound* s);  // at its start (nothing: at the end of nothing)
    // The samples (interleaved stereo) from where it is to the end of the block it is in; 0 at
    // the end of the sound.
    const std::int16_t* next(std::size_t& samples);
    void advance(std::size_t samples) { at_ += samples, frame_ += samples / 2; }
    std::size_t frame() const { return frame_; }  // the next frame's index

  private:
    const PackedSound* s_ = nullptr;
    std::size_t block_ = 0, at_ = 0, have_ = 0, frame_ = 0;
    std::int16_t buf_[kBlockFrames * 2];
  };

private:
  struct Block {
    std::uint32_t offset, frames;
  };
  void decode(const Block& b, std::int16_t* stereo) const;
  std::vector<std::uint8_t> data_;
  std::vector<Block> blocks_;          // in playing order
  std::vector<std::int16_t> plain_;  // or the samples as they are
  std::size_t frames_ = 0;
};

const std::vector<std::string>& soundEffectNames();
Sound synthesizeEffect(std::string_view name, int rate = 44100);  // empty for unknown names
Sound synthesizeMusic(int rate = 44100);
// The same samples, packed as they are made: the whole track never exists unpacked.
PackedSound synthesizePackedMusic(int rate = 44100);

}  // namespace gf::art
