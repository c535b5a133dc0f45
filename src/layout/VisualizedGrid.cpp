/*
 * Derives corners, cell centres and guide shapes from a board's position, cell size and
 * dimensions. The static functions work on values passed in, while the members read the manager
 * and the stored Corners. SetValues refreshes Corners and the manager's boxPadding, and guides
 * calls it before building its lists; other callers of the cell and padded-size queries need it to
 * have run since the settings last changed.
 */
#include "layout/VisualizedGrid.h"

#include "engine/GameManager.h"
#include "platform/SceneObject.h"

namespace gf {

namespace {
// Distance from an edge to the centre of cell i: with step 4, cell 0 lies at 2 and cell 1 at 6.
float half(int i, float step) { return float(i) * step + step / 2; }
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
}  // namespace

using VectorFrame = VisualizedGrid::VectorFrame;

// Changes this frame and returns a copy of it, so changes to the result do not reach the original.
VectorFrame VectorFrame::Set(Vec2 topL, Vec2 topR, Vec2 bottomL, Vec2 bottomR, float frameZ) {
  TopL = topL;
  TopR = topR;
  BottomL = bottomL;
  BottomR = bottomR;
  z = frameZ;
  return *this;
}

// y counts downwards from a top corner, hence the subtraction; from a right corner x is subtracted
// likewise.
Vec3 VectorFrame::CalculatePosFromTopLeft(int x, int y, float step) const {
  return {TopL.x + half(x, step), TopL.y - half(y, step), z};
}
Vec3 VectorFrame::CalculatePosFromTopRight(int x, int y, float step) const {
  return {TopR.x - half(x, step), TopR.y - half(y, step), z};
}
Vec3 VectorFrame::CalculatePosFromBottomLeft(int x, int y, float step) const {
  return {BottomL.x + half(x, step), BottomL.y + half(y, step), z};
}
Vec3 VectorFrame::CalculatePosFromBottomRight(int x, int y, float step) const {
  return {BottomR.x - half(x, step), BottomR.y + half(y, step), z};
}

void VisualizedGrid::awake() {
  if (!gm) gm = object().get<GameManager>();
}

// A 4 x 2 board with s = 4 around the origin reaches from -8 to 8 in x and from -4 to 4 in y.
VectorFrame VisualizedGrid::frameAround(Vec3 p, float s, int width, int height) {
  const float w = float(width), h = float(height);
  return VectorFrame({p.x - s * w / 2, p.y + s * h / 2}, {p.x + s * w / 2, p.y + s * h / 2},
                     {p.x - s * w / 2, p.y - s * h / 2}, {p.x + s * w / 2, p.y - s * h / 2}, p.z);
}

Vec3 VisualizedGrid::centreFrom(const VectorFrame& f, GridOriginEnum origin, int x, int y, float step) {
  switch (origin) {
    case GridOriginEnum::TopLeft: return f.CalculatePosFromTopLeft(x, y, step);
    case GridOriginEnum::TopRight: return f.CalculatePosFromTopRight(x, y, step);
    case GridOriginEnum::BottomRight: return f.CalculatePosFromBottomRight(x, y, step);
    default: return f.CalculatePosFromBottomLeft(x, y, step);
  }
}

void VisualizedGrid::SetValues() {
  if (!gm) return;
  Corners = frameAround(gm->object().position(), gm->size, gm->boardWidth, gm->boardHeight);
  // Written into the manager, where the padded tile sizes read it back: size 4 at 20 percent gives
  // 0.8.
  gm->boxPadding = gm->size * (gm->paddingPercentage / 100.0f);
}

// Uses the stored Corners but the manager's current size, so the two agree only after SetValues.
Vec3 VisualizedGrid::operator()(int x, int y) const { return centreFrom(Corners, GridOrigin, x, y, gm ? gm->size : 0); }

Vec3 VisualizedGrid::TileSize2D() const {
  const float s = gm ? gm->size : 0;
  return {s, s, 0.01f};
}
Vec3 VisualizedGrid::TileSize2DPadded() const {
  const float s = gm ? gm->size - gm->boxPadding : 0;
  return {s, s, 0.01f};
}
Vec3 VisualizedGrid::TileSize3D() const {
  const float s = gm ? gm->size : 0;
  return {s, s, s};
}
Vec3 VisualizedGrid::TileSize3DPadded() const {
  const float s = gm ? gm->size - gm->boxPadding : 0;
  return {s, s, s};
}

VisualizedGrid::Guides VisualizedGrid::guides() {
  Guides g;
  if (!gm) return g;
  SetValues();
  const float s = gm->size;
  const VectorFrame& c = Corners;
  if (gm->showCorners) {
    const float z = c.z - 0.5f;
    // dx and dy are the signs that point from the corner into the board, so both strokes run along
    // its edges.
    auto corner = [&](Vec2 at, float dx, float dy) {
      g.lines.push_back({{at.x, at.y, z}, {at.x + dx * s, at.y, z}, kRed});
      g.lines.push_back({{at.x, at.y, z}, {at.x, at.y + dy * s, z}, kRed});
    };
    corner(c.TopL, 1, -1);
    corner(c.TopR, -1, -1);
    corner(c.BottomL, 1, 1);
    corner(c.BottomR, -1, 1);
  }
  if (gm->showGrid) {
    // The bound is inclusive because n rows have n + 1 edges; the columns below follow the same
    // rule.
    for (int i = 0; i <= gm->boardHeight; ++i) {
      const float y = c.BottomL.y + float(i) * s;
      g.lines.push_back({{c.BottomL.x, y, c.z}, {c.BottomR.x, y, c.z}, kGreen});
    }
    for (int i = 0; i <= gm->boardWidth; ++i) {
      const float x = c.BottomL.x + float(i) * s;
      g.lines.push_back({{x, c.BottomL.y, c.z}, {x, c.TopL.y, c.z}, kGreen});
    }
  }
  if (gm->showPaddedTile)
    for (int x = 0; x < gm->boardWidth; ++x)
      for (int y = 0; y < gm->boardHeight; ++y) g.boxes.push_back({(*this)(x, y), TileSize2DPadded(), kBlue});
  return g;
}

}  // namespace gf
