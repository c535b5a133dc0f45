#pragma once
// Short-lived visual effects on the board, asked for by animType and a cell. Each copy comes
// from the pool "Particles" (when the level pools) or is made anew, and removes itself after
// its lifetime (DestroyEffect, Lifespan).
#include "platform/Component.h"
#include "platform/Pool.h"

namespace gf {

class GameManager;
class SceneObject;

enum class animType : int {
  GLOBALDESTROY = 0,
  NOMOREMOVES = 1,
  ARROWH = 2,
  ARROWV = 3,
  ARROWVH = 4,
  ARROWTX = 5,
  STAR = 6,
  RAINBOW = 7,
  BOMB = 8,
  ROCKHIT = 9,
  LOCKHIT = 10,
  ICEHIT = 11,
  SHADEHIT = 12,
  CONVERTSPEC = 13,
  TREASURECOLLECTED = 14,
};

class CustomAnimations : public Component {
public:
  static constexpr const char* animPoolName = "Particles";

  // Effect templates, each may be left empty (nothing is placed then).
  Template PieceDestroyEffect, noMoreMoves, horizontalAnim, verticalAnim, starAnim, rainbowAnim, bombAnim,
      rockAnim, lockAnim, iceAnim, shadedAnim, convertingAnim, treasureCollectedAnim;
  GameManager* gm = nullptr;

  void awake() override;  // gm = the GameManager on the same object
  // The game's own effect recipes (fx/EffectTemplates.h) in every slot.
  void useDefaultTemplates();

  void doAnim(animType type, int x, int y);
  // The lightning of the colour bomb at t's world position (x and y are not used).
  void doAnim(int x, int y, SceneObject& t);

  // Copies placed so far (for tests and the simulator's statistics).
  int placed = 0;

private:
  SceneObject* place(const Template& t, Vec3 world, bool keepOwnPosition = false);
  Vec3 cellPosition(int x, int y) const;
};

}  // namespace gf
