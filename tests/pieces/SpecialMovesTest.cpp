// Specials that combine with a neighbour count as moves for the move search: the board is
// not reshuffled, and the hint may point at them.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

struct MovesCase {
  const char* name;
  const char* first;   // at (1, 1)
  const char* second;  // at (2, 1); empty: the quiet board's own piece
  bool moves;
};

const MovesCase kMoves[] = {
    {"a board without moves is reshuffled", "", "", false},
    {"a special six next to a normal piece is a move", "Rs", "", true},
    {"two line specials side by side are a move", "Rh", "Gv", true},
    {"a bomb next to a line special is a move", "Rb", "Gh", true},
    {"a colour bomb next to a normal piece is a move", "Rf", "", true},
    {"a line special next to a normal piece is not", "Rh", "", false},
    {"a bomb next to a colour bomb is a move", "Rb", "Gf", true},
};

void PrintTo(const MovesCase& c, std::ostream* os) { *os << c.name; }

class SpecialMoves : public ::testing::TestWithParam<MovesCase> {};

TEST_P(SpecialMoves, CombiningNeighboursCountAsMoves) {
  const MovesCase& c = GetParam();
  // Four colours in a pattern where no swap of two normal pieces makes a line.
  std::vector<std::string> rows = {
      "R G B Y",
      "B Y R G",
      "R G B Y",
      "B Y R G",
  };
  if (*c.first) rows = withToken(rows, 1, 1, c.first);
  if (*c.second) rows = withToken(rows, 2, 1, c.second);
  auto game = specialLevel(rows).colours(4).build();
  useKindOrder(game);
  game.advance(1.0);
  EXPECT_EQ(!game.gm().possibleMoves().empty(), c.moves);
  game.advance(2.5);
  EXPECT_EQ(game.eventsNamed("reshuffle").empty(), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Specials, SpecialMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
