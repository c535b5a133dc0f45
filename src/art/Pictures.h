#pragma once
// The game's pictures, drawn by code at the size they are shown at. Names:
//   gem/<set>/<colour>            set "Items" or "SpecialItems", colour 0..8
//   special/horizontal/<colour>, special/vertical/<colour>, special/bomb/<colour>,
//   special/colorbomb, special/six, treasure/<n>
//   panel/<kind>/<strength>       basic, empty, locked, rock, shaded, frost, portalA, portalB
//   panel/portalA/<strength>/frame<k> (and portalB), panel/back
//   fx/<name>                     particles and beams (white where they are meant to be tinted)
//   ui/<name>, ui/icon/<name>     window parts, buttons, stars, icons
// An unknown name draws a placeholder that is plain to see; nothing here fails.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "art/Image.h"

namespace gf::art {

constexpr int kGemColours = 9;
constexpr int kPortalFrames = 8;

Image drawPicture(std::string_view name, int width, int height);
// The same picture handed over a band of rows at a time, as straight-alpha RGBA bytes (rows
// `firstRow` on, top first; the bytes live until the next band): for a caller that keeps it
// in another form, without the whole picture ever being held twice. A large picture is also
// drawn a band at a time, in a fraction of the working memory, to the same pixels
// (`bandRows` rows a band when given, for the tests).
using RowSink = std::function<void(int firstRow, int rows, const std::uint8_t* rgba)>;
void drawPictureRows(std::string_view name, int width, int height, const RowSink& sink, int bandRows = 0);
bool isKnownPicture(std::string_view name);

// Pictures that cover every pixel they are given (the backdrop): drawn without blending.
bool isOpaque(std::string_view name);
// Pictures that look the same turned (glows, rings): drawn unturned, which is far cheaper.
bool isRound(std::string_view name);
// Pictures that are one plain colour to their edges (white): a filled rectangle draws them.
bool isSolid(std::string_view name);

// One of each kind of picture the game names (every colour, strength 0..3, every frame).
std::vector<std::string> pictureNames();

// What tells the gem colours apart, for the legend and the tests.
struct GemLook {
  const char* colour;
  const char* shape;
};
GemLook gemLook(int colour);
// The hue of a gem colour (0..8), red, green and blue from 0 to 1: for tinting effects.
struct GemHue {
  float r, g, b;
};
GemHue gemHue(int colour);

}  // namespace gf::art
