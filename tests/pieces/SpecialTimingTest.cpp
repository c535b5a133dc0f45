// When each power destroys each cell: the trace's destruction events, drawn as the board.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

// Cells count from the bottom left, while rows are drawn top first. In the column clear case y = 2
// of 6 is therefore the fourth string down. The token is empty where only the cell matters, as in
// `fire`.
struct Placed {
  int x, y;
  const char* token;
};

// One power on one board: what is placed, how it is set off and when each cell should go.
struct TimingCase {
  const char* name;
  int w, h;
  std::vector<Placed> pieces;
  // Fired by destroying the cell `fire` (a match or a power would do the same), or, when
  // `drag` is set, by the player dragging `fire` that way (times then count from the end of
  // the swap).
  Placed fire;
  bool drag;
  // Read only when `drag` is set, so the LEFT in the other cases has no effect.
  SwitchedWith dir;
  // With 0.05, a drawn 16 stands for 0.8 s after time zero.
  double unit;  // seconds per step of the drawn times
  std::vector<std::string> expected;  // first destruction of each cell, in units; "." none
};

// The delays can be checked by counting steps from where the power acts. The row clearer at x = 2
// reaches x = 7 after 5 steps, so 0.5 s. In the dragged cases the count starts at the target: the
// line special dragged from (2, 3) onto the bomb at (3, 3) clears rows 2 to 4 and columns 2 to 4,
// and (7, 3) goes after 4 steps.
const TimingCase kCases[] = {
    {"row clear spreads 0.1 s per cell from the row clearer",
     8, 3, {{2, 1, "Rh"}}, {2, 1, ""}, false, SwitchedWith::LEFT, 0.1,
     {". . . . . . . .",
      "2 1 0 1 2 3 4 5",
      ". . . . . . . ."}},
    {"column clear spreads 0.1 s per cell from the column clearer",
     3, 6, {{1, 2, "Gv"}}, {1, 2, ""}, false, SwitchedWith::LEFT, 0.1,
     {". 3 .",
      ". 2 .",
      ". 1 .",
      ". 0 .",
      ". 1 .",
      ". 2 ."}},
    {"bomb in a corner blasts the 2 x 2 square it reaches",
     4, 4, {{0, 0, "Bb"}}, {0, 0, ""}, false, SwitchedWith::LEFT, 0.1,
     {". . . .",
      ". . . .",
      "1 1 . .",
      "0 1 . ."}},
    {"bomb blasts the 3 x 3 square around it at once",
     5, 5, {{2, 2, "Yb"}}, {2, 2, ""}, false, SwitchedWith::LEFT, 0.1,
     {". . . . .",
      ". 1 1 1 .",
      ". 1 0 1 .",
      ". 1 1 1 .",
      ". . . . ."}},
    {"special six in a corner: a wave to the far corner, itself a frame later",
     8, 10, {{0, 0, "Rs"}}, {0, 0, ""}, false, SwitchedWith::LEFT, 0.05,
     {"9 10 11 12 13 14 15 16",
      "8 9 10 11 12 13 14 15",
      "7 8 9 10 11 12 13 14",
      "6 7 8 9 10 11 12 13",
      "5 6 7 8 9 10 11 12",
      "4 5 6 7 8 9 10 11",
      "3 4 5 6 7 8 9 10",
      "2 3 4 5 6 7 8 9",
      "1 2 3 4 5 6 7 8",
      "~0.02 1 2 3 4 5 6 7"}},
    {"two line specials: one cross on the target, both gone at once",
     5, 5, {{1, 2, "Rh"}, {2, 2, "Gv"}}, {1, 2, ""}, true, SwitchedWith::RIGHT, 0.1,
     {". . 2 . .",
      ". . 1 . .",
      "2 0 0 1 2",
      ". . 1 . .",
      ". . 2 . ."}},
    {"line special dragged onto a bomb: three rows and three columns",
     8, 8, {{2, 3, "Rv"}, {3, 3, "Gb"}}, {2, 3, ""}, true, SwitchedWith::RIGHT, 0.1,
     {". . 4 4 4 . . .",
      ". . 3 3 3 . . .",
      ". . 2 2 2 . . .",
      "3 2 1 1 1 2 3 4",
      "3 2 0 0 1 2 3 4",
      "3 2 1 1 1 2 3 4",
      ". . 2 2 2 . . .",
      ". . 3 3 3 . . ."}},
    {"bomb dragged onto a line special: the same, on the target",
     8, 8, {{2, 3, "Gb"}, {3, 3, "Rh"}}, {2, 3, ""}, true, SwitchedWith::RIGHT, 0.1,
     {". . 4 4 4 . . .",
      ". . 3 3 3 . . .",
      ". . 2 2 2 . . .",
      "3 2 1 1 1 2 3 4",
      "3 2 0 0 1 2 3 4",
      "3 2 1 1 1 2 3 4",
      ". . 2 2 2 . . .",
      ". . 3 3 3 . . ."}},
    {"two colour bombs: both gone after 0.1 s, a wave over the board from the target",
     8, 8, {{0, 0, "Rf"}, {1, 0, "Rf"}}, {1, 0, ""}, true, SwitchedWith::LEFT, 0.05,
     {"7 8 9 10 11 12 13 14",
      "6 7 8 9 10 11 12 13",
      "5 6 7 8 9 10 11 12",
      "4 5 6 7 8 9 10 11",
      "3 4 5 6 7 8 9 10",
      "2 3 4 5 6 7 8 9",
      "1 2 3 4 5 6 7 8",
      "2 2 2 3 4 5 6 7"}},
};

// GoogleTest finds this by its argument type and prints the case's name in place of the struct's
// raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class PowerTiming : public ::testing::TestWithParam<TimingCase> {};

// Builds the board, fires the power, runs just past the last drawn time and compares the drawn
// trace with the case.
TEST_P(PowerTiming, DestroysEachCellAfterItsDelay) {
  const TimingCase& c = GetParam();
  auto rows = quietRows(c.w, c.h);
  for (const Placed& p : c.pieces) rows = withToken(rows, p.x, p.y, p.token);
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  // Time zero is taken before the power fires, so the cell destroyed directly is drawn as 0.
  double t0 = traceNow(game);
  if (c.drag) {
    game.drag(c.fire.x, c.fire.y, c.dir);
    // Moves time zero to the end of the swap, so the swap's own length is not part of the drawn
    // delays.
    t0 += game.gm().gemSwitchSpeed;
  } else {
    game.cell(c.fire.x, c.fire.y).destroyBox();
  }
  double last = 0;
  // Finds the latest drawn time. Tokens starting with "." or "~" are passed over, as std::stod
  // would throw on them. For the row clearer the largest is 5, which gives 0.5 s.
  for (const auto& r : c.expected)
    for (const auto& tok : splitTokens(r))
      if (tok[0] != '.' && tok[0] != '~') last = std::max(last, std::stod(tok) * c.unit);
  // The first two terms are the time left until time zero, which a drag has put ahead of the
  // trace's clock. The 0.05 s on top lets the last destruction happen before the grid is drawn.
  game.advance(t0 - traceNow(game) + last + 0.05);
  EXPECT_EQ(destructionGrid(game, t0, last + 0.01, c.unit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Specials, PowerTiming, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
