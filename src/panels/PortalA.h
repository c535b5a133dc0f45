#pragma once
// A portal entrance. Pieces fall into it and are moved at once to its exit (a PortalB of the
// same layout strength), from where they fall on. It never lets a piece fall out downstream,
// pieces slide around it, and it is never worn out.
//
// One kind object serves every entrance of the level, so the pair lists hold the pairs of all
// entrances together; they are formed at game start and never change.
#include <array>
#include <vector>

#include "engine/PanelDefinition.h"

namespace gf {

class PortalA : public PanelDefinition {
public:
  PortalA();
  std::vector<Board*> boardA;  // entrance of each known pair
  std::vector<Board*> boardB;  // exit of each known pair (entry k belongs to boardA[k])
  GameManager* gm = nullptr;

  void awake() override;  // gm = the level's GameManager; both lists cleared

  // The cell one step downstream of an exit, {x, y}; may lie off the board.
  std::array<int, 2> getExitPath(const Board& board) const;

  // Pairs this entrance with every exit of equal strength, lowest x first, then lowest y.
  void onGameStart(Board& board) override;
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  // The transfer: moves a resting piece to a free exit, then answers whether the exit side
  // still wants pieces. An entrance whose exit leads, through other portals, round in a ring
  // takes nothing and moves nothing.
  bool allowsGravity(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;

private:
  GameManager* manager(const Board& b) const;
  Board* exitOf(const Board& entrance) const;  // the first exit paired with it, or null
  // True when the way out of `entrance` (its exit, the cell below that, and on through every
  // entrance met there) comes back to an entrance already passed.
  bool endsInARing(const Board& entrance) const;
  // Entrances whose question is being answered: the exit side's count can reach the entrance
  // itself (an exit upstream of its own entrance), which then answers no instead of asking
  // itself again without end.
  std::vector<const Board*> asking_;
};

}  // namespace gf
