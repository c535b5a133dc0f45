#pragma once
// An RGBA picture in memory: 8 bits a channel, straight (not premultiplied) alpha, rows top
// first. What the art library draws and the front end turns into textures.
#include <cstdint>
#include <vector>

namespace gf::art {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Pixel&) const = default;
};

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  Pixel at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

}  // namespace gf::art
