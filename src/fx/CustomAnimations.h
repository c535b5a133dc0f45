#pragma once
// Short-lived visual effects on the board, asked for by animType and a cell. Each copy comes
// from the pool "Particles" (when the level pools) or is made anew, and removes itself after
// its lifetime (DestroyEffect, Lifespan).
#include <vector>

#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Pool.h"
#include "platform/Vec3.h"

namespace gf {

class GameManager;
class SceneObject;

class CustomAnimations : public Component, public GameEffects {
public:
  static constexpr const char* animPoolName = "Particles";

  // Effect templates, each may be left empty (nothing is placed then).
  Template PieceDestroyEffect, noMoreMoves, horizontalAnim, verticalAnim, starAnim, rainbowAnim, bombAnim,
      rockAnim, lockAnim, iceAnim, shadedAnim, convertingAnim, treasureCollectedAnim;
  GameManager* gm = nullptr;
  // The game's own additions: the sparks of the colour bomb's rays, and the wave of the whole-
  // board powers passing each cell. Empty: no rays, no wave.
  Template rayAnim, waveAnim;
  // The tint of each gem colour's effects (bursts, rays, the wave), by colour number; a
  // colour without one is white. One white picture tinted, not a picture per colour: fewer
  // pictures to draw and keep.
  std::vector<Color> colourTints;

  void awake() override;  // gm = the GameManager on the same object
  // The game's own effect recipes (fx/EffectTemplates.h) in every slot.
  void useDefaultTemplates();
  // The plain, still looks (fxtemplates::plain) and no rays or wave: for the simulator.
  void usePlainTemplates();

  void doAnim(animType type, int x, int y) override;
  // The lightning of the colour bomb at t's world position (x and y are not used).
  void doAnim(int x, int y, SceneObject& t) override;
  // Where the lightning's rays start (the colour bomb's cell), until told otherwise; a cell
  // off the board: no rays.
  void raysFrom(int x, int y) override;

  // Copies placed so far (for tests and the simulator's statistics).
  int placed = 0;

private:
  SceneObject* place(const Template& t, Vec3 world, bool keepOwnPosition = false, float delay = 0, int colour = -1);
  Vec3 cellPosition(int x, int y) const;
  int colourAt(int x, int y) const;  // of the piece on the cell, or the white flash's number
  void wave(int x, int y);
  bool rays_ = false;
  Vec3 rayFrom_{};
};

}  // namespace gf
