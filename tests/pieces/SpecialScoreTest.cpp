// What a power's destructions score: 50 for each piece its delayed destructions take.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

struct ScoreCase {
  const char* name;
  std::vector<std::string> rows;
  int fx, fy;
  int gain;
};

const ScoreCase kScores[] = {
    // The clearer's own cell is emptied by the destruction that fired it: it scores nothing.
    {"row clearer on a row of five: four pieces", {"R G B Y R", "G B Rh R G", "R G B Y R"}, 2, 1, 4 * 50},
    {"bomb in the middle: its eight neighbours", {"R G B", "G Rb R", "B R G"}, 1, 1, 8 * 50},
    // The special six claims its own piece and scores it too when it removes it.
    {"special six in a corner of 3 x 3: every cell", {"R G B", "G B R", "Rs R G"}, 0, 0, 9 * 50},
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class PowerScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(PowerScore, FiftyPointsPerPieceTaken) {
  const ScoreCase& c = GetParam();
  auto game = specialLevel(c.rows).build();
  useKindOrder(game);
  game.advance(0.25);
  const int before = game.gm().score();
  game.cell(c.fx, c.fy).destroyBox();
  game.advance(0.25);  // before any refill lands
  EXPECT_EQ(game.gm().score() - before, c.gain);
}

INSTANTIATE_TEST_SUITE_P(Specials, PowerScore, ::testing::ValuesIn(kScores),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
