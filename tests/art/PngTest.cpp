// The PNG writer: a file any decoder accepts. Checked by walking the chunks, their CRCs, and
// unpacking the stored deflate blocks back into the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "art/Png.h"

namespace gf::art {
namespace {

// Big-endian, as PNG stores lengths, sizes and CRCs and zlib its Adler-32. The caller must make
// sure that i + 3 lies inside b.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t i) {
  return (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) | (std::uint32_t(b[i + 2]) << 8) | b[i + 3];
}

// CRC-32 one bit at a time, low bit first: the register starts as all ones and is inverted at the
// end, as PNG requires.
std::uint32_t crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

Image decode(const std::vector<std::uint8_t>& png) {
  const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(sig, sig + 8, png.begin()));
  std::size_t i = 8;
  Image img;
  std::vector<std::uint8_t> z;
  bool ended = false;
  // 12 bytes is the smallest chunk: length, type and CRC around no data, as in IEND.
  while (i + 12 <= png.size()) {
    const std::uint32_t len = be32(png, i);
    const std::string type(png.begin() + std::ptrdiff_t(i + 4), png.begin() + std::ptrdiff_t(i + 8));
    // The CRC covers type and data but not the length, so it starts at i + 4 and runs over len + 4
    // bytes.
    EXPECT_EQ(be32(png, i + 8 + len), crc(&png[i + 4], len + 4)) << type;
    if (type == "IHDR") {
      img.width = int(be32(png, i + 8));
      img.height = int(be32(png, i + 12));
      EXPECT_EQ(png[i + 16], 8);
      // Colour type 6 is RGBA; with 8 bits a channel that gives the four bytes per pixel the row
      // size below counts on.
      EXPECT_EQ(png[i + 17], 6);
    } else if (type == "IDAT") {
      // The IDAT chunks together hold one zlib stream, so they are joined before unpacking.
      z.insert(z.end(), png.begin() + std::ptrdiff_t(i + 8), png.begin() + std::ptrdiff_t(i + 8 + len));
    } else if (type == "IEND") {
      ended = true;
    }
    i += 12 + len;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(i, png.size());
  // zlib header, stored blocks, Adler-32.
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);
  std::vector<std::uint8_t> raw;
  std::size_t p = 2;
  for (bool last = false; !last;) {
    last = z[p] & 1;
    EXPECT_EQ(z[p] >> 1, 0) << "only stored blocks";
    // Length and its complement are little-endian, unlike the numbers in the chunks.
    const unsigned n = z[p + 1] | (z[p + 2] << 8), nn = z[p + 3] | (z[p + 4] << 8);
    EXPECT_EQ(n ^ 0xffffu, nn);
    raw.insert(raw.end(), z.begin() + std::ptrdiff_t(p + 5), z.begin() + std::ptrdiff_t(p + 5 + n));
    p += 5 + n;
  }
  std::uint32_t a = 1, b = 0;
  // The sum b takes in the a just updated, so the order of the two matters.
  for (auto v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(be32(z, p), (b << 16) | a);
  img.rgba.clear();
  // Each row starts with a filter byte, 0 for unfiltered. At 200 x 130 that is 801 * 130 = 104130
  // bytes, more than one stored block holds.
  const std::size_t row = std::size_t(img.width) * 4 + 1;
  EXPECT_EQ(raw.size(), row * std::size_t(img.height));
  for (int y = 0; y < img.height; ++y) {
    EXPECT_EQ(raw[row * std::size_t(y)], 0);
    img.rgba.insert(img.rgba.end(), raw.begin() + std::ptrdiff_t(row * std::size_t(y) + 1), raw.begin() + std::ptrdiff_t(row * std::size_t(y + 1)));
  }
  return img;
}

TEST(Png, PixelsSurviveTheRoundTrip) {
  // Large enough to need several stored blocks (each holds at most 65535 bytes).
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 130}}) {
    Image img(w, h);
    for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = std::uint8_t((i * 37 + i / 7) & 255);
    const Image back = decode(encodePng(img));
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.rgba, img.rgba);
  }
}

TEST(Png, AnUnwritablePathIsReportedAsAFailure) {
  EXPECT_FALSE(writePng(Image(2, 2), "/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace gf::art
