#pragma once
// Static access to the level being played (the current engine's): its GameManager and
// WinningConditions, the pool names, and fitting visuals into one cell of the board.
#include <string_view>

#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"

namespace gf {

class GameManager;
class WinningConditions;

// A box in world units: centre and size.
struct Bounds {
  Vec3 center{};
  Vec3 size{};
};

class PlexUtils {
public:
  // This game's: registered when the GameManager's scene object is created, replaced by the
  // next level's (`wc` by the goals themselves, told by the GameManager).
  static GameManager* gm() { return currentInstance<GameManager>(); }
  static WinningConditions* wc() { return currentInstance<WinningConditions>(); }

  static constexpr std::string_view gmPanelName = "GameManagerPanel";
  static constexpr std::string_view panelPoolName = "Panels";
  static constexpr std::string_view piecePoolName = "Pieces";
  static constexpr std::string_view particlePoolName = "Particles";

  // The usingPoolManager setting of the current GameManager (false without one).
  static bool isPooling();

  // The drawn extent of a visual (its own Sprite or Label, else the first found among its
  // children), in world units as currently placed. None: an error line and an empty box.
  static Bounds findObjectBounds(SceneObject& obj);
  // Fit a visual into a whole cell (panels) or into a cell less its margin (pieces). The local
  // scale is replaced, and a HitArea on the object becomes a square as large as its largest side.
  static void autoScale(SceneObject& obj);
  static void autoScalePadded(SceneObject& obj);
};

}  // namespace gf
