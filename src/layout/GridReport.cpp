/*
 * Formats the geometry computed by VisualizedGrid's static functions from a plain GridShape, so no
 * GameManager or component is needed. gridReport builds one frame and derives the corner line and
 * the cell lines from it, with num formatting the measurements.
 */
#include "layout/GridReport.h"

#include <cstdio>

namespace gf {

namespace {
// Shortest form that reads back exactly enough for guides: up to 6 significant digits.
std::string num(float v) {
  // Negative zero compares equal to 0, so the assignment replaces it with positive zero.
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}
std::string pair(Vec2 p) { return "(" + num(p.x) + ", " + num(p.y) + ")"; }
std::string triple(Vec3 p) { return "(" + num(p.x) + ", " + num(p.y) + ", " + num(p.z) + ")"; }
}  // namespace

const char* gridOriginName(VisualizedGrid::GridOriginEnum o) {
  switch (o) {
    case VisualizedGrid::GridOriginEnum::TopLeft: return "TopLeft";
    case VisualizedGrid::GridOriginEnum::TopRight: return "TopRight";
    case VisualizedGrid::GridOriginEnum::BottomRight: return "BottomRight";
    // Values outside the enum are named BottomLeft, matching how centreFrom counts them.
    default: return "BottomLeft";
  }
}

std::vector<std::string> gridReport(const GridShape& g) {
  const float s = g.size;
  const auto c = VisualizedGrid::frameAround(g.position, s, g.boardWidth, g.boardHeight);
  // With size 4 and 20 percent padding, 0.8 is taken off and the tile is 3.2 wide.
  const float padded = s - s * (g.paddingPercentage / 100.0f);
  std::vector<std::string> out;
  out.push_back("board " + std::to_string(g.boardWidth) + " x " + std::to_string(g.boardHeight) + ", size " + num(s) +
                ", padded tile " + num(padded) + ", cells counted from " + gridOriginName(g.origin));
  out.push_back("corners TopL " + pair(c.TopL) + " TopR " + pair(c.TopR) + " BottomL " + pair(c.BottomL) + " BottomR " +
                pair(c.BottomR) + " z " + num(c.z));
  for (int y = g.boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < g.boardWidth; ++x)
      out.push_back("cell [" + std::to_string(x) + ", " + std::to_string(y) + "] " +
                    triple(VisualizedGrid::centreFrom(c, g.origin, x, y, s)));
  return out;
}

}  // namespace gf
