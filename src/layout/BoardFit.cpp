#include "layout/BoardFit.h"

#include <algorithm>

namespace gf {

BoardView fitBoard(int boardWidth, int boardHeight, float size, const PortraitScreen& s) {
  const float w = (float(std::max(boardWidth, 1)) + 2 * kBoardMarginCells) * size;
  const float h = (float(std::max(boardHeight, 1)) + 2 * kBoardMarginCells) * size;
  const float free = std::max(s.designHeight - s.topBand - s.bottomBand, s.designHeight * 0.1f) / s.designHeight;  // share of the height
  BoardView v;
  // Whichever is tighter: the width of the screen or the height left between the bands.
  v.halfHeight = std::max(w * 0.5f / s.aspect, h * 0.5f / free);
  // The free part's centre lies (bottom - top) / 2 design units above the screen's centre;
  // the board sits there, so the camera looks that far below the board's centre.
  const float unitsPerDesign = 2 * v.halfHeight / s.designHeight;
  v.offsetY = (s.topBand - s.bottomBand) * 0.5f * unitsPerDesign;
  return v;
}

}  // namespace gf
