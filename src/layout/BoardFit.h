#pragma once
// Fitting the board to a portrait screen: the camera that shows a board of cells as large as
// the free part of the screen allows, between the display's bands at the top and the bottom.
// The board is centred in that free part, with a thin margin round it.

namespace gf {

struct PortraitScreen {
  float aspect = 9.0f / 16.0f;  // width over height
  float designHeight = 1920;    // the design screen's height, in the units the bands are given in
  float topBand = 0;            // covered at the top, design units
  float bottomBand = 0;         // covered at the bottom, design units
};

struct BoardView {
  float halfHeight = 1;  // of the camera's view, world units
  float offsetY = 0;     // the camera's centre above the board's centre, world units
};

inline constexpr float kBoardMarginCells = 0.2f;  // free room round the board, in cells, on each side

BoardView fitBoard(int boardWidth, int boardHeight, float size, const PortraitScreen& screen);

}  // namespace gf
