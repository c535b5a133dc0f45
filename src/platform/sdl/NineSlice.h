#pragma once
// A window panel kept in slices for the drawer's own compositor (art/PanelSlices.h): four
// corners, the left and right edges sampled every few rows, and one column of the middle's
// colours. Laid out at its own size it gives the panel's pixels; at another size (a card
// popping in) each slice is stretched to its share, so the pieces still meet without a seam.
#include <string_view>

#include "platform/sdl/SoftBlit.h"

namespace gf::soft {

struct Sliced {
  int w = 0, h = 0;            // the panel's size the slices were made at; 0: not sliced
  int corner = 0, cornerRows = 0, edge = 0;  // pixels (art::Slices)
  Picture corners[4];          // top left, top right, bottom left, bottom right
  Picture sides[2];            // left and right, `edge` wide, between the corners, a row every
                               // `every` rows; none on a button, whose corners meet
  float every = 1;
  Picture column;              // one pixel wide, the panel's whole height, from its middle
  bool opaqueMiddle = false;   // every row of the middle opaque: the panel hides what is under it
  bool empty() const { return w == 0; }
  std::size_t bytes() const;
};

// The slices of `name` at w x h; empty when it is not drawn in slices at that size.
Sliced makeSliced(std::string_view name, int w, int h);
// Lays the panel out over the whole-pixel rectangle `dst`, of any size.
void drawSliced(const Target& t, const Rect& clip, const Sliced& s, const Rect& dst, Tint tint);

}  // namespace gf::soft
