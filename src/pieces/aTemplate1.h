#pragma once
// The starting point for a new kind of piece: every operation present, with the default
// behaviour. It has no effect on play.
#include "engine/PieceDefinition.h"

namespace gf {

class aTemplate1 : public PieceDefinition {
public:
  bool performPower(const std::array<int, 2>& arrayRef) override;
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                    PieceDefinition* pdSub) override;
  bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                       std::vector<Board*>& linkedCubesY) override;
  void onGameStart(Board& board) override;
  void onPieceCreated(GamePiece& gp) override;
  void onPieceDestroyed(GamePiece& gp) override;
  void onPlayerMove(Board& board) override;
  void onBoardStabilize(Board& board) override;
  void splashDamage(Board& board) override;
  const Template* getSkin(int num) override;
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  int skinToUseDuringSpawn(int x, int y) override;
  void extraPiecePositioning(SceneObject& thisPiece) override;
  void checkPattern(int xPos, int yPos, int checkNum) override;
};

}  // namespace gf
