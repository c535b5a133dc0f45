#pragma once
// A minimal PNG writer (8-bit RGBA, stored deflate blocks, no compression library), for
// screenshots and art previews. Files are larger than a real encoder's, and always valid.
#include <string>
#include <vector>

#include "art/Image.h"

namespace gf::art {

std::vector<std::uint8_t> encodePng(const Image& img);
bool writePng(const Image& img, const std::string& path);

}  // namespace gf::art
