// The effects each power asks for, counted on the board right after it fires.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

// Each case puts one or two specials on a quiet board, fires them by a drag or by destroying the
// cell, and counts the active effect objects by name. The table holds the expected counts, and the
// parameterised test checks all four for each case, so an unexpected effect fails too. The last
// test compares a colour bomb's marks with the pieces it goes on to destroy.
struct EffectCase {
  const char* name;
  std::vector<std::pair<std::pair<int, int>, const char*>> pieces;  // on a quiet 6 x 6 board
  int fx, fy;
  bool drag;  // drag (fx, fy) to the right; otherwise destroy it
  int beamsH, beamsV, stars, bombs;
};

// The row ending 2, 2, true, 1, 1, 0, 0 drags (2, 2) onto (3, 2) and expects one fxBeamH, one
// fxBeamV and nothing else.
const EffectCase kEffects[] = {
    {"row clearer", {{{2, 2}, "Rh"}}, 2, 2, false, 1, 0, 0, 0},
    {"column clearer", {{{2, 2}, "Rv"}}, 2, 2, false, 0, 1, 0, 0},
    {"bomb", {{{2, 2}, "Rb"}}, 2, 2, false, 0, 0, 1, 0},
    {"special six", {{{2, 2}, "Rs"}}, 2, 2, false, 0, 0, 0, 1},
    {"two line specials: one beam each way", {{{2, 2}, "Rh"}, {{3, 2}, "Rv"}}, 2, 2, true, 1, 1, 0, 0},
    {"bomb and line special: three beams each way and the blast", {{{2, 2}, "Rb"}, {{3, 2}, "Rv"}}, 2, 2, true, 3,
     3, 1, 0},
    {"two bombs: two large blasts", {{{2, 2}, "Rb"}, {{3, 2}, "Gb"}}, 2, 2, true, 0, 0, 2, 0},
    {"two colour bombs: the wave", {{{2, 2}, "Rf"}, {{3, 2}, "Rf"}}, 2, 2, true, 0, 0, 0, 1},
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

// Counts only direct children of the game manager's object, and skips those switched off.
int effectsNamed(Game& game, std::string_view name) {
  int n = 0;
  for (const auto& ch : game.gm().object().children()) n += ch->name() == name && ch->activeInHierarchy();
  return n;
}

class Effects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effects, PowerAsksForItsEffects) {
  const EffectCase& c = GetParam();
  auto rows = quietRows(6, 6);
  for (const auto& [cell, token] : c.pieces) rows = withToken(rows, cell.first, cell.second, token);
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  if (c.drag) {
    game.drag(c.fx, c.fy, SwitchedWith::RIGHT);
    // The combination fires when the swap ends, so the count waits just past gemSwitchSpeed.
    game.advance(game.gm().gemSwitchSpeed + 0.01);
  } else {
    game.cell(c.fx, c.fy).destroyBox();
  }
  EXPECT_EQ(effectsNamed(game, "fxBeamH"), c.beamsH);
  EXPECT_EQ(effectsNamed(game, "fxBeamV"), c.beamsV);
  EXPECT_EQ(effectsNamed(game, "fxStar"), c.stars);
  EXPECT_EQ(effectsNamed(game, "fxBomb"), c.bombs);
}

INSTANTIATE_TEST_SUITE_P(Specials, Effects, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

// The colour bomb marks every piece of the colour it will sweep with the piece effect.
TEST(Effects, ColourBombMarksThePiecesItWillSweep) {
  auto game = specialLevel(withToken(quietRows(6, 6), 2, 2, "Rf")).colours(4).build();
  useKindOrder(game);
  game.advance(0.25);
  game.cell(2, 2).destroyBox();
  // Read before time advances, while the bomb is still waiting out its 2 s.
  const int marked = effectsNamed(game, "fxLightning");
  game.advance(2.05);
  int swept = 0;
  // The kind filter keeps the colour bomb's own destruction out of the sum.
  for (const auto& e : game.eventsNamed("destroy")) swept += e.data["kind"] == "NormalPiece";
  // Without this check, no marks and no swept pieces would pass as equal.
  EXPECT_GT(marked, 0);
  EXPECT_EQ(marked, swept);
}

}  // namespace
