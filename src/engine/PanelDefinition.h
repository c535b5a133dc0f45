#pragma once
// The contract of a kind of panel (the layer of a cell that is not the piece): one shared
// object per kind, on the level's panel manager object, in the order of
// GameManager::panelTypes (index 0: the basic panel). State kept here is shared by all cells
// of the kind.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Pool.h"

namespace gf {

class Board;
class BoardPanel;
class GameManager;

// The questions about a cell of a kind whose answer never depends on the board: a kind's
// traits, given by its line in the kind table (scenes/KindTable.cpp). The defaults are the
// ordinary cell's answers.
struct PanelTraits {
  bool allowsGravity = true;   // an empty cell of the kind wants a falling piece
  bool isMatchable = true;     // its piece may be part of a line
  bool isSwitchable = true;    // its piece may be swapped; the move search considers it
  bool isDestructible = true;  // matches and powers may destroy its piece
  bool isStealable = true;     // gravity may take its piece downstream
  bool isFillable = true;      // the reshuffle refills it
  bool isSolid = false;        // falling pieces slide diagonally around it
};

class PanelDefinition : public Component {
public:
  // Settings, in declared order (defaults of a new kind).
  bool isInFront = false;        // skin in front of the piece, else behind it
  bool hasStartingPiece = true;  // a cell of this kind holds a piece
  bool hasDefaultPanel = true;   // the level's default back visual shows behind everything
  bool hasNoSkin = false;        // no skin of its own
  int defaultStrength = 0;       // the strength the layout gives a cell of this kind
  std::vector<Template> skin;    // looks by strength: skin[min(size-1, |durability|)]
  PanelTraits traits;            // the constant answers of questions 8 to 14

  // The name the kind is registered under (level files use it).
  std::string kindName;

  GameManager* gm() const;

  // 1. A match or power hit the cell. Default: the hit effect, one point off, true.
  virtual bool gotHit(BoardPanel& bp);
  // 2. Once per cell at game start, after the piece kind's onGameStart.
  virtual void onGameStart(Board& board);
  // 3. After the panel's visuals were made (initPanels).
  virtual void onPanelCreate(BoardPanel& bp);
  // 4. Before the panel changes kind (setType).
  virtual void onPanelDestroy(BoardPanel& bp);
  // 5. After each accepted move, for every cell, after the piece kind.
  virtual void onPlayerMove(BoardPanel& bp);
  // 6. Each time the board settles, for every cell, after the piece kind.
  virtual void onBoardStabilize(BoardPanel& bp);
  // 7. A neighbour was matched or destroyed. True: the panel took the damage. Default false.
  virtual bool splashDamage(BoardPanel& bp);
  // Questions 8 to 14 answer the kind's traits; a kind whose answer depends on the board
  // (a hole, a portal entrance) overrides the question.
  // 8. An empty cell of this kind wants a falling piece. Asked very often; may act.
  virtual bool allowsGravity(BoardPanel& bp);
  // 9. The cell's piece may be part of a line.
  virtual bool isMatchable(BoardPanel& bp);
  // 10. The cell's piece may be swapped, and the move search considers the cell.
  virtual bool isSwitchable(BoardPanel& bp);
  // 11. Matches and powers may destroy the cell's piece.
  virtual bool isDestructible(BoardPanel& bp);
  // 12. Gravity may take the cell's piece downstream.
  virtual bool isStealable(BoardPanel& bp);
  // 13. The reshuffle refills the cell.
  virtual bool isFillable(BoardPanel& bp);
  // 14. Falling pieces slide diagonally around this cell.
  virtual bool isSolid(BoardPanel& bp);
  // 15. The kind's hit effect (sound and visual).
  virtual void playAudioVisuals(BoardPanel& bp) = 0;
};

}  // namespace gf
