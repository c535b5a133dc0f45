#pragma once
// Window panels drawn in slices: a panel's corners and its left and right edges are small
// pictures, and everything between them (the top and bottom edges, the middle) is one colour
// a row, so a window's card is never made as one big picture. The slices are the panel's own
// pixels at its size, only the ones asked for.
#include <optional>
#include <string_view>

#include "art/Image.h"

namespace gf::art {

// Whether `name` is drawn in slices (the pop-up cards, "ui/panel", and the buttons).
bool isSliced(std::string_view name);

struct Slices {
  int corner = 0;  // pixels: each corner is this wide; past it an edge is the same along its length
  int edge = 0;    // pixels: past this depth the left and right edges are the middle's colour
  bool mirrored = false;  // the right half is the left half mirrored
  int cornerRows = 0;     // pixels: the corners' height (as wide as `corner`, or half a button)
};
// The slices of `name` at width x height; none when the panel is too small to slice.
std::optional<Slices> slices(std::string_view name, int width, int height);

// The pixels of `name` drawn at width x height that fall in the window: columns x .. x + w - 1
// and h rows, the first at row y, then every `stepY` rows (a fraction of a row allowed).
struct Window {
  int x = 0, y = 0, w = 0, h = 0;
  float stepY = 1;
};
Image drawWindow(std::string_view name, int width, int height, const Window& window);

}  // namespace gf::art
