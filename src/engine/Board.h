#pragma once
// One cell of the board: its positions, its piece and panel, its score pop-up and the flags
// that keep the many routines of the turn cycle off the same cell.
#include <array>
#include <memory>
#include <vector>

#include "engine/GamePiece.h"
#include "platform/Vec3.h"

namespace gf {

class BoardPanel;
class GameManager;
class ScoreDisplay;
class PieceDefinition;

class Board {
public:
  // `pos` is the cell's local position relative to the GameManager's scene object.
  Board(GameManager* gameManager, std::array<int, 2> boardPosition, Vec3 pos);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  Vec3 position{};                     // world position of the centre (fixed at creation)
  Vec3 localPos{};                     // relative to the GameManager's scene object
  GamePiecePtr piece;                  // the piece on this cell, or none
  std::unique_ptr<BoardPanel> panel;   // set by the layout before play; never none afterwards
  ScoreDisplay* scoreHUD = nullptr;        // this cell's score pop-up, or none
  bool isFalling = false;              // its piece moves (or waits for a delayed destruction)
  bool isActive = true;                // changed since the last pattern check
  bool isBeingDelayed = false;         // a refill of this cell is pending
  bool mustWait = true;                // with delayedGravity, the next refill waits first
  std::array<int, 2> arrayRef{};       // own coordinates {x, y}
  GameManager* gm = nullptr;

  int x() const { return arrayRef[0]; }
  int y() const { return arrayRef[1]; }

  // The cell has a piece and the piece has a kind.
  bool isFilled() const;
  bool justCreated() const;
  void setJustCreated(bool v);

  // Game start.
  void createObject(PieceDefinition* pd, int skinNum);
  void reset(PieceDefinition* pd, int skinNum);
  void init();

  // Destruction, conversion and hits.
  bool canBeMatched() const;
  void destroyBox();
  void forceDestroyBox();
  void destroyMarked();
  void convertToSpecial(PieceDefinition* pd);
  void convertToSpecial(PieceDefinition* pd, int newSlotNum);
  void convertToSpecialNoDestroy(PieceDefinition* pd, int newSlotNum);
  void setSpecialPiece(PieceDefinition* pd);
  void panelHit();
  void SplashDamage();

  // Falling.
  bool allowGravity() const;
  bool replacementNeeded();  // asks the panel first, always (portals act when asked)
  void spawnNew(PieceDefinition* pd, Vec3 pos, float dropSpeed, int skinNum);
  void applyTweening(float dropSpeed);
  void applyTweeningAfterEffects(float effectSpeed, const std::array<Vec3, 4>& path);
};

}  // namespace gf
