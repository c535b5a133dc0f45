#pragma once
// The contract of a kind of piece: one shared object per kind, on the level's piece manager
// object, in the order of GameManager::pieceTypes (index 0: the normal, coloured piece).
// The engine asks the kind what to do through the fourteen virtual operations below; the
// specials ask their partner's kind one more question, comboRole.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Pool.h"

namespace gf {

class Board;
class GameManager;
class GamePiece;
class SceneObject;

// What a piece is to a special swapped with it: a plain colour (the normal piece), a line
// special, a bomb, a colour bomb, or none of these.
enum class ComboRole { None, Colour, Line, Bomb, ColourBomb };

class PieceDefinition : public Component {
public:
  // Settings, in declared order (defaults of a new kind).
  bool createdByMatch = true;  // the board check tries this kind's pattern
  bool isSpecial = false;      // has a power; never joins a line of colour
  bool isDestructible = true;  // matches and powers may destroy it
  bool allowGravity = true;    // pieces of this kind fall
  bool ignoreReset = false;    // keeps kind and colour through a reshuffle
  int scorePerCube = 0;        // points per cell of a line this kind accepts
  std::vector<Template> skin;  // one visual template per colour

  // The name the kind is registered under (level files and traces use it).
  std::string kindName;

  GameManager* gm() const;

  // 1. The piece on arrayRef is about to be destroyed or replaced: fire the power. True: the
  //    power took the piece over and destroys it later.
  virtual bool performPower(const std::array<int, 2>& arrayRef) = 0;
  // 2. Do the two kinds combine? With execute, start the combined power (and its swap
  //    animation) and answer true; without, only answer, with no effect.
  virtual bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                            PieceDefinition* pdSub) = 0;
  // 3. A pattern centred on [xPos, yPos]: true means accepted, and the centre was dealt with.
  virtual bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                               std::vector<Board*>& linkedCubesY) = 0;
  // 4. Once per cell holding this kind at game start, after its visuals exist.
  virtual void onGameStart(Board& board);
  // 5. A piece of this kind got its visual (before it is placed and scaled).
  virtual void onPieceCreated(GamePiece& gp);
  // 6. A piece of this kind is destroyed by play (before its kind is cleared).
  virtual void onPieceDestroyed(GamePiece& gp);
  // 7. After each accepted move, per cell holding this kind.
  virtual void onPlayerMove(Board& board);
  // 8. Each time the board settles, per cell holding this kind.
  virtual void onBoardStabilize(Board& board);
  // 9. The piece on this cell is hit by a neighbouring destruction (or by its own).
  virtual void splashDamage(Board& board);
  // 10. The visual template for a colour; none (logged) when the kind has no such skin.
  virtual const Template* getSkin(int num);
  // 11. The refill of [x, y] asks every kind in order; the first non-null answer is spawned.
  virtual PieceDefinition* chanceToSpawnThis(int x, int y);
  // 12. The colour of a piece of this kind made at [x, y].
  virtual int skinToUseDuringSpawn(int x, int y);
  // 13. After the visual was fitted into its cell: shift or turn it.
  virtual void extraPiecePositioning(SceneObject& thisPiece);
  // 14. The board check offers this kind the cell; checkNum is the kind's index. The default
  //     gathers the row and column lines through the cell and hands them to validateMatch.
  virtual void checkPattern(int xPos, int yPos, int checkNum);

  // What a piece of this kind is to a special swapped with it, which chooses its combined
  // power by the answer (SpecialFive, BombPiece, the line specials). Default: none.
  virtual ComboRole comboRole() const;
};

}  // namespace gf
