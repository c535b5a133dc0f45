#pragma once
// The board's outline and cell rectangles as the GameManager's settings make them, for
// editing guides: the four outer corners, the centre of any cell counted from a chosen
// corner, and the guide lines of showCorners, showGrid and showPaddedTile. It changes nothing
// in play.
//
// The rotation and scale of the GameManager's object are not taken into account: with
// neither, the centres coincide with the cells' world positions.
#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class GameManager;

class VisualizedGrid : public Component {
public:
  enum class GridOriginEnum : int { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  // Four corners in world space, and the depth of the frame.
  struct VectorFrame {
    Vec2 TopL{}, TopR{}, BottomL{}, BottomR{};
    float z = 0;

    VectorFrame() = default;
    explicit VectorFrame(Vec2 kickstart) : TopL(kickstart), TopR(kickstart), BottomL(kickstart), BottomR(kickstart) {}
    VectorFrame(Vec2 topL, Vec2 topR, Vec2 bottomL, Vec2 bottomR, float frameZ = 0)
        : TopL(topL), TopR(topR), BottomL(bottomL), BottomR(bottomR), z(frameZ) {}
    VectorFrame Set(Vec2 topL, Vec2 topR, Vec2 bottomL, Vec2 bottomR, float frameZ);

    // The centre of cell [x, y] counted from one corner, cells `step` apart.
    Vec3 CalculatePosFromTopLeft(int x, int y, float step) const;
    Vec3 CalculatePosFromTopRight(int x, int y, float step) const;
    Vec3 CalculatePosFromBottomLeft(int x, int y, float step) const;
    Vec3 CalculatePosFromBottomRight(int x, int y, float step) const;
  };

  // What the guides draw: coloured lines and wire boxes, in world space.
  struct GuideLine {
    Vec3 from, to;
    Color color;
  };
  struct GuideBox {
    Vec3 centre, size;
    Color color;
  };
  struct Guides {
    std::vector<GuideLine> lines;
    std::vector<GuideBox> boxes;
  };

  GameManager* gm = nullptr;
  VectorFrame Corners{};
  GridOriginEnum GridOrigin = GridOriginEnum::BottomLeft;

  void awake() override;  // gm = the GameManager on the same object

  // The outer corners of a w x h board of cells `size` apart, centred on `p`.
  static VectorFrame frameAround(Vec3 p, float size, int w, int h);
  // The centre of cell [x, y] of `frame` counted from `origin`.
  static Vec3 centreFrom(const VectorFrame& frame, GridOriginEnum origin, int x, int y, float step);

  // Recomputes Corners from the manager's position, size and board size, and the manager's
  // boxPadding from its paddingPercentage.
  void SetValues();
  // The centre of cell [x, y] in world space, counted from GridOrigin (any other value counts
  // as BottomLeft).
  Vec3 operator()(int x, int y) const;

  Vec3 TileSize2D() const;
  Vec3 TileSize2DPadded() const;
  Vec3 TileSize3D() const;
  Vec3 TileSize3DPadded() const;

  // SetValues, then the guides that the manager's showCorners (red: two lines of one cell
  // along the edges at each corner, at depth z - 0.5), showGrid (green: every grid line) and
  // showPaddedTile (blue: the padded box of every cell) ask for. Nothing without a manager.
  Guides guides();
};

}  // namespace gf
