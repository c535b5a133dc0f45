#pragma once
// A player that takes the move that looks best, each time the board has settled, after a
// pause (`think`, default 1 s) as a person would take.
//
// A move is judged on the board as it stands, without playing out the cascade: the cells of
// the lines it makes, more for the special it would make (a line of four, an L or T, five,
// six), much more for setting off two specials together, and extra for progress on the
// level's goal (colours still to collect, shaded cells, cells under a treasure). Among equal
// moves it prefers the one nearest the floor (its refills shake up more of the board), then
// picks at random.
#include "sim/Bot.h"

namespace gf::sim {

class GreedyBot : public Bot {
public:
  GreedyBot() { think = 1.0; }
  std::optional<PossibleMove> chooseMove(GameManager& gm, Random& random) override;
  // The value of one move on the current board (0: it makes nothing the bot can see).
  static double value(GameManager& gm, const PossibleMove& m);
};

}  // namespace gf::sim
