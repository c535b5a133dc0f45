#pragma once
// The logical piece standing on a cell: its colour, its kind and its visual.
#include <memory>

#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/Vec3.h"

namespace gf {

class Board;
class PieceDefinition;

class GamePiece {
public:
  static constexpr const char* poolName = "Pieces";

  GamePiece(PieceDefinition* newPd, Board* newMaster, int type, Vec3 newPosition);
  GamePiece(const GamePiece&) = delete;
  GamePiece& operator=(const GamePiece&) = delete;

  int slotNum = 0;                   // colour, also the skin index of its kind
  SceneObject* thisPiece = nullptr;  // the visual, or none
  Board* master = nullptr;           // the cell it belongs to (not owning)
  TweenId extraEffectID = 0;         // the running landing-bounce tween
  bool markedForDestroy = false;     // a power has claimed it and will destroy it itself
  bool justCreated = false;          // a special just made by a match, protected for a moment
  PieceDefinition* pd = nullptr;     // none: the cell counts as empty
  Vec3 position{};                   // world position where the visual is placed when dressed

  void init() { dressMe(); }
  // (Re)creates the visual from the kind's skin for slotNum, places it, fits it into the
  // cell and gives it a hit area and a PieceTracker.
  void dressMe();
  // Removes the visual, if any (back to the pool when pooling).
  void destroyCall();
  // Clears the kind and the visual: no effect, no score, no count.
  void removePiece();
  // Destruction by play: counts the colour (normal kinds), tells the kind, plays the
  // destruction effect, clears the kind; always removes the visual.
  void destroy();
  // Reshuffle: a new kind and colour unless the kind ignores resets.
  void resetMe(PieceDefinition* pieceType, int skinNum);
  // Becomes another kind, same colour, and is dressed again.
  void specialMe(PieceDefinition* specialType);
};

// Cells hold their piece by shared ownership, so that a routine that remembered a piece can
// still look at it after the piece left the board.
using GamePiecePtr = std::shared_ptr<GamePiece>;

}  // namespace gf
