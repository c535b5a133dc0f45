#pragma once
// The treasure: a piece that drops in with the refills of a treasure level and is collected
// when it comes to rest on a goal cell (the level's goals do the collecting and keep the
// count; this kind tells them when a treasure appears or goes). It has no power, combines
// with nothing and is never made by a match. Its settings (isSpecial, ignoreReset,
// scorePerCube, skins) come with the level.
#include "engine/PieceDefinition.h"

namespace gf {

class GameGoals;

class TreasurePiece : public PieceDefinition {
public:
  TreasurePiece();
  GameGoals* goals() const;  // the level's goals, or none

  bool performPower(const std::array<int, 2>& arrayRef) override;
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  // Offered to a refill when the level's limits and chance allow a treasure.
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  // Successive treasures cycle through the skins, starting with skin 1.
  int skinToUseDuringSpawn(int x, int y) override;
  // Joins the level's list of treasures on the board.
  void onPieceCreated(GamePiece& gp) override;
  // The collection sound and effect. A treasure destroyed by play (a power, the end-of-level
  // firing) also leaves the list, uncounted, so that it no longer holds a place.
  void onPieceDestroyed(GamePiece& gp) override;
};

}  // namespace gf
