/*
 * Provides an override for each listed piece operation without adding behaviour. The power, swap
 * and match operations answer false directly, while the others pass their arguments to
 * PieceDefinition and return its result where there is one.
 */
#include "pieces/aTemplate1.h"

namespace gf {

// Each operation keeps the contract's default, spelled out so that a new kind copied from
// this one has every slot in front of it.
bool aTemplate1::performPower(const std::array<int, 2>&) { return false; }
// False means no combination with the partner, whatever execute says. As the base is not called
// here, a later change to its default would not reach this kind.
bool aTemplate1::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }
bool aTemplate1::matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&) { return false; }
// The PieceDefinition:: qualifier is essential here and below: without it the virtual call would
// come back to this override and recurse without end.
void aTemplate1::onGameStart(Board& board) { PieceDefinition::onGameStart(board); }
void aTemplate1::onPieceCreated(GamePiece& gp) { PieceDefinition::onPieceCreated(gp); }
void aTemplate1::onPieceDestroyed(GamePiece& gp) { PieceDefinition::onPieceDestroyed(gp); }
void aTemplate1::onPlayerMove(Board& board) { PieceDefinition::onPlayerMove(board); }
void aTemplate1::onBoardStabilize(Board& board) { PieceDefinition::onBoardStabilize(board); }
void aTemplate1::splashDamage(Board& board) { PieceDefinition::splashDamage(board); }
const Template* aTemplate1::getSkin(int num) { return PieceDefinition::getSkin(num); }
PieceDefinition* aTemplate1::chanceToSpawnThis(int x, int y) { return PieceDefinition::chanceToSpawnThis(x, y); }
int aTemplate1::skinToUseDuringSpawn(int x, int y) { return PieceDefinition::skinToUseDuringSpawn(x, y); }
void aTemplate1::extraPiecePositioning(SceneObject& thisPiece) { PieceDefinition::extraPiecePositioning(thisPiece); }
void aTemplate1::checkPattern(int xPos, int yPos, int checkNum) { PieceDefinition::checkPattern(xPos, yPos, checkNum); }

}  // namespace gf
