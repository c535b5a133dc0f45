// Which special a pattern makes, where, in which colour; the kind order deciding between
// kinds that accept the same pattern; and the protection of a new special.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

struct CreationCase {
  const char* name;
  std::vector<std::string> rows;
  std::string_view order;  // piece marks in kind order (see SpecialLevel.h)
  bool swap;               // the player drags (1, 1) down first
  const char* kind;        // the special made
  int x, y, colour;        // where, and its colour index
  std::size_t cells;       // cells of the accepted pattern, the centre included
};

const CreationCase kCases[] = {
    {"row of four makes a column clearer in the line's colour",
     {"R G R G",
      "G R G R",
      "B B B B"}, kUsualOrder, false, "VerticalPiece", 0, 0, 2, 4},
    {"column of four makes a row clearer",
     {"R Y R",
      "G Y G",
      "R Y R",
      "G Y G"}, kUsualOrder, false, "HorizontalPiece", 1, 0, 3, 4},
    {"a swap that completes a row of four puts the special on the swapped cell",
     {"G B G B",
      "B R B G",
      "R G R R"}, kUsualOrder, true, "VerticalPiece", 1, 0, 0, 4},
    {"L shape makes a bomb in its corner",
     {"P P P G",
      "G R P R",
      "R G P G"}, kUsualOrder, false, "BombPiece", 2, 2, 4, 5},
    {"T of three and four: the bomb, tried before the line kinds, takes the junction",
     {"R Y Y Y R",
      "G R Y R G",
      "R G Y G R",
      "G R Y R G"}, kUsualOrder, false, "BombPiece", 2, 3, 3, 6},
    {"the same T with the line kinds tried first: a row clearer at the column's foot",
     {"R Y Y Y R",
      "G R Y R G",
      "R G Y G R",
      "G R Y R G"}, "bvhfs", false, "HorizontalPiece", 2, 0, 3, 4},
    {"row of five makes a colour bomb of colour 0",
     {"R B R B R",
      "B R B R B",
      "G G G G G"}, kUsualOrder, false, "SpecialFive", 0, 0, 0, 5},
    {"row of five with the line kinds tried first: a column clearer",
     {"R B R B R",
      "B R B R B",
      "G G G G G"}, "fvhbs", false, "VerticalPiece", 0, 0, 1, 5},
    {"row of six makes a special six of colour 0",
     {"R G R G R G",
      "G R G R G R",
      "B B B B B B"}, kUsualOrder, false, "SpecialSix", 0, 0, 0, 6},
    {"row of six with the colour bomb tried first: a colour bomb",
     {"R G R G R G",
      "G R G R G R",
      "B B B B B B"}, "vhbsf", false, "SpecialFive", 0, 0, 0, 6},
};

void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

// Builds the case's board and runs it until its special is made; the special's trace event.
struct Made {
  TraceEvent special;
  TraceEvent match;
};
Made makeSpecial(Game& game, const CreationCase& c) {
  useKindOrder(game, c.order);
  game.advance(0.25);
  if (c.swap) game.drag(1, 1, SwitchedWith::DOWN);
  const double end = game.now() + 1;
  while (game.now() < end && game.eventsNamed("special").empty()) game.advance(0.01);
  Made m;
  auto specials = game.eventsNamed("special");
  if (!specials.empty()) m.special = specials.front();
  for (const auto& e : game.eventsNamed("match"))
    if (e.data["name"] == c.kind) m.match = e;
  return m;
}

class Creation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(Creation, PatternMakesTheSpecialOfTheFirstKindTried) {
  const CreationCase& c = GetParam();
  auto game = specialLevel(c.rows).build();
  const Made m = makeSpecial(game, c);
  ASSERT_EQ(game.eventsNamed("special").size(), 1u);
  EXPECT_EQ(m.special.data["kind"], c.kind);
  EXPECT_EQ(cellOf(m.special), std::make_pair(c.x, c.y));
  EXPECT_EQ(m.special.data["colour"], c.colour);
  EXPECT_EQ(m.match.data["cells"].size(), c.cells);
  // The rest of the pattern is destroyed at once; the special stays.
  std::size_t destroyedNow = 0;
  for (const auto& e : game.eventsNamed("destroy"))
    if (std::fabs(e.t - m.special.t) < 1e-9 && e.data["kind"] == "NormalPiece") ++destroyedNow;
  EXPECT_EQ(destroyedNow, c.cells);  // the centre's normal piece too, replaced by the special
  EXPECT_EQ(game.cell(c.x, c.y).piece->pd->kindName, c.kind);
  EXPECT_EQ(Log::contains("HOAN DOI NGAG"), std::string_view(c.kind) == "HorizontalPiece");
}

// A new special survives any destruction for 0.3 s, then fires when destroyed.
TEST_P(Creation, NewSpecialIsProtectedForThreeTenthsOfASecond) {
  const CreationCase& c = GetParam();
  auto game = specialLevel(c.rows).build();
  const Made m = makeSpecial(game, c);
  ASSERT_FALSE(game.eventsNamed("special").empty());
  const GamePiecePtr p = game.cell(c.x, c.y).piece;
  const std::size_t soundsBefore = game.sounds().size();
  const double made = m.special.t;

  game.advance(made + 0.1 - traceNow(game));
  p->master->destroyBox();
  game.advance(made + 0.29 - traceNow(game));
  p->master->destroyBox();
  EXPECT_EQ(p->pd ? p->pd->kindName : "", c.kind);
  EXPECT_FALSE(p->markedForDestroy);
  EXPECT_TRUE(p->justCreated);
  for (const char* power : {"ARROWFX", "STAR", "RAINBOW"}) EXPECT_EQ(soundsNamed(game, power, soundsBefore), 0) << power;

  game.advance(made + 0.31 - traceNow(game));
  EXPECT_FALSE(p->justCreated);
  p->master->destroyBox();
  EXPECT_TRUE(!p->pd || p->markedForDestroy) << "fired and claimed or removed";
  EXPECT_EQ(soundsNamed(game, "ARROWFX", soundsBefore) + soundsNamed(game, "STAR", soundsBefore) +
                soundsNamed(game, "RAINBOW", soundsBefore),
            1);
}

INSTANTIATE_TEST_SUITE_P(Specials, Creation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
