#pragma once
// The board's guide geometry as text, one fact a line: the outer corners and every cell's
// centre as VisualizedGrid computes them (what `gemfall-sim LEVEL --grid` prints).
#include <string>
#include <vector>

#include "layout/VisualizedGrid.h"

namespace gf {

struct GridShape {
  int boardWidth = 4, boardHeight = 4;
  float size = 4.0f;
  float paddingPercentage = 20.0f;
  Vec3 position{};  // of the GameManager's object
  VisualizedGrid::GridOriginEnum origin = VisualizedGrid::GridOriginEnum::BottomLeft;
};

// Lines:
//   board W x H, size S, padded tile P, cells counted from ORIGIN
//   corners TopL (x, y) TopR (x, y) BottomL (x, y) BottomR (x, y) z Z
//   cell [x, y] (cx, cy, cz)            (rows top first, each row left to right)
std::vector<std::string> gridReport(const GridShape& shape);

const char* gridOriginName(VisualizedGrid::GridOriginEnum o);

}  // namespace gf
