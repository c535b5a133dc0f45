// A special reached by another power fires its own when its cell's delay runs out.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

struct ChainCase {
  const char* name;
  int w, h;
  int fx, fy;
  const char* firstToken;  // the special destroyed first, at (fx, fy)
  int sx, sy;
  const char* reachedToken;  // the special its power reaches, at (sx, sy)
  int px, py;                // a cell only the second power destroys...
  double at;                 // ...this long after the first fired
  const char* sound;         // the second power's sound...
  int times;                 // ...played this often in all
  const char* powers;        // the trace's power events, in order
};

const ChainCase kChains[] = {
    {"row clearer reaches a column clearer", 6, 6, 0, 1, "Rh", 3, 1, "Gv", 3, 5, 0.3 + 0.4, "ARROWFX", 2, "doPowerHorizontal doPowerVertical"},
    {"row clearer reaches another row clearer", 6, 6, 0, 1, "Rh", 3, 1, "Gh", 5, 1, 0.5, "ARROWFX", 2, "doPowerHorizontal doPowerHorizontal"},
    {"row clearer reaches a bomb", 6, 6, 0, 1, "Rh", 3, 1, "Gb", 4, 2, 0.3 + 0.1, "STAR", 1, "doPowerHorizontal doPowerTMatch"},
    {"row clearer reaches a colour bomb, which goes 2 s later", 6, 6, 0, 1, "Rh", 3, 1, "Gf", 3, 1, 0.3 + 2.0,
     "RAINBOW", 1, "doPowerHorizontal doPower5Match"},
    {"column clearer reaches a special six in the corner: the far corner 0.8 s later", 8, 10, 0, 3, "Rv", 0, 0,
     "Gs", 7, 9, 0.3 + 0.8, "STAR", 1,
     "doPowerVertical doPower6Match"},
    {"bomb reaches a row clearer", 6, 6, 2, 2, "Rb", 3, 3, "Gh", 0, 3, 0.1 + 0.3, "ARROWFX", 1, "doPowerTMatch doPowerHorizontal"},
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class Chain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chain, ReachedSpecialFiresItsOwnPower) {
  const ChainCase& c = GetParam();
  auto rows = withToken(withToken(quietRows(c.w, c.h), c.fx, c.fy, c.firstToken), c.sx, c.sy, c.reachedToken);
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  const double t0 = traceNow(game);
  game.cell(c.fx, c.fy).destroyBox();
  game.advance(c.at + 0.05);
  const auto first = firstDestructions(game, t0, c.at + 0.01);
  ASSERT_TRUE(first.count({c.px, c.py})) << "not reached";
  EXPECT_NEAR(first.at({c.px, c.py}), c.at, 1e-6);
  EXPECT_EQ(soundsNamed(game, c.sound), c.times);
  std::string powers;
  for (const auto& e : game.eventsNamed("power")) powers += (powers.empty() ? "" : " ") + e.data["name"].get<std::string>();
  EXPECT_EQ(powers, c.powers);
}

INSTANTIATE_TEST_SUITE_P(Specials, Chain, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
