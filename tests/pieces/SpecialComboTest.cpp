// Which kinds combine when swapped, asking without effect, and what the combined powers of
// line specials, bombs and the special six do.
#include <gtest/gtest.h>

#include "engine/PieceTracker.h"
#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

// Asked kind (row) against partner kind (column; '-' is a partner without a kind):
// x combines, . does not.
const char* const kCombines[] = {
    //     n v h b f s -
    "n     . . . . . . .",
    "v     . x x . . . .",
    "h     . x x . . . .",
    "b     . x x x . . .",
    "f     x x x x x . .",
    "s     x x x x x x x",
};

TEST(Combination, AskingWithoutExecuteOnlyAnswers) {
  auto rows = quietRows(6, 4);
  rows = withToken(rows, 0, 3, "Rv");
  rows = withToken(rows, 1, 3, "Rh");
  rows = withToken(rows, 2, 3, "Rb");
  rows = withToken(rows, 3, 3, "Rf");
  rows = withToken(rows, 4, 3, "Rs");
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  std::map<char, PieceDefinition*> kind = game.pieceKinds;
  kind['n'] = game.gm().pieceTypes[0];
  kind['-'] = nullptr;
  const std::string partners = "nvhbfs-";

  const auto board = game.rows();
  const std::size_t sounds = game.sounds().size(), events = game.events.size(), logs = Log::lines().size();
  for (const char* line : kCombines) {
    const auto toks = splitTokens(line);
    PieceDefinition* asked = kind.at(toks[0][0]);
    for (std::size_t i = 0; i < partners.size(); ++i) {
      const bool combines = asked->powerMatched(0, 0, 0, 0, false, asked, kind.at(partners[i]));
      EXPECT_EQ(combines, toks[i + 1] == "x") << toks[0] << " with " << partners[i];
    }
  }
  // Nothing happened: no piece moved or went, no sound, no event, no log line, no busy cell.
  EXPECT_EQ(game.rows(), board);
  EXPECT_EQ(game.sounds().size(), sounds);
  EXPECT_EQ(game.events.size(), events);
  EXPECT_EQ(Log::lines().size(), logs);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_FALSE(game.cell(x, y).isFalling) << x << "," << y;
  // And nothing was left to happen later.
  game.advance(2.5);
  EXPECT_TRUE(game.eventsNamed("destroy").empty());
  EXPECT_EQ(game.rows(), board);
}

// Two line specials fire one cross, without their own clears (whose sound would play again).
TEST(Combination, TwoLineSpecialsPlayTheirSoundOnce) {
  for (const char* pair : {"hh", "hv", "vh", "vv"}) {
    auto rows = quietRows(5, 5);
    rows = withToken(rows, 1, 2, std::string("R") + pair[0]);
    rows = withToken(rows, 2, 2, std::string("G") + pair[1]);
    auto game = specialLevel(rows).build();
    useKindOrder(game);
    game.advance(0.25);
    game.drag(1, 2, SwitchedWith::RIGHT);
    game.advance(1);
    EXPECT_EQ(soundsNamed(game, "ARROWFX"), 1) << pair;
    EXPECT_EQ(game.gm().moves(), 1) << "a combination counts as a move";
  }
}

// Two bombs: 5 x 5 blasts 0.1 s after the swap, the bombs stay pulsing and unmovable for
// 3 s, then each goes off where it stands.
TEST(Combination, TwoBombsBlastPulseAndBlastAgain) {
  auto rows = quietRows(8, 5);
  rows = withToken(rows, 3, 0, "Rb");
  rows = withToken(rows, 4, 0, "Gb");
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  const GamePiecePtr a = game.cell(3, 0).piece, b = game.cell(4, 0).piece;
  game.drag(3, 0, SwitchedWith::RIGHT);
  const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
  EXPECT_EQ(soundsNamed(game, "STAR"), 1);

  game.advance(0.5);
  EXPECT_EQ(destructionGrid(game, t0, 0.15, 0.1), (std::vector<std::string>{
                                                      ". . . . . . . .",
                                                      ". . . . . . . .",
                                                      ". 1 1 1 1 1 1 .",
                                                      ". 1 1 1 1 1 1 .",
                                                      ". 1 1 . . 1 1 .",
                                                  }));
  EXPECT_EQ(soundsNamed(game, "STAR"), 3);
  EXPECT_EQ(a->master, &game.cell(4, 0)) << "the bombs changed places";
  for (const GamePiecePtr& p : {a, b}) {
    ASSERT_TRUE(p->pd && p->thisPiece);
    EXPECT_FALSE(p->thisPiece->get<PieceTracker>()->enabled);
    EXPECT_TRUE(game.engine().tweens.isTweening(p->thisPiece));
  }
  game.drag(3, 0, SwitchedWith::UP);
  EXPECT_EQ(game.gm().moves(), 1) << "a pulsing bomb cannot be moved";

  game.advance(t0 + 3.05 - traceNow(game));
  std::vector<std::pair<int, int>> gone;
  for (const auto& e : game.eventsNamed("destroy"))
    if (e.data["kind"] == "BombPiece") {
      EXPECT_NEAR(e.t - t0, 3.0, 1e-6);
      gone.push_back(cellOf(e));
    }
  // First the piece now on the dragged piece's cell, then the other.
  EXPECT_EQ(gone, (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}}));
  EXPECT_EQ(soundsNamed(game, "STAR"), 5);
}

// A pulsing bomb that something else removes (the end-of-level bonus ignores the lock) is
// gone: when the pulse ends, the piece that has taken its cell since is left alone.
TEST(Combination, BombRemovedWhilePulsingDoesNotGoOffAgain) {
  auto rows = quietRows(8, 5);
  rows = withToken(rows, 3, 0, "Rb");
  rows = withToken(rows, 4, 0, "Gb");
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  game.drag(3, 0, SwitchedWith::RIGHT);
  const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
  game.advance(0.7);
  game.cell(3, 0).forceDestroyBox();
  game.advance(t0 + 2.9 - traceNow(game));
  ASSERT_TRUE(game.cell(3, 0).isFilled()) << "a new piece has landed there";
  EXPECT_EQ(game.cell(3, 0).piece->pd->kindName, "NormalPiece");
  game.advance(0.15);
  for (const auto& e : game.eventsNamed("destroy"))
    if (std::fabs(e.t - (t0 + 3.0)) < 1e-6) {
      EXPECT_EQ(cellOf(e), std::make_pair(4, 0)) << "only the other bomb";
    }
}

// Any swap with a special six clears the board from the target. The piece left on the
// dragged piece's cell is reached by the wave and fires its own power: so a special six
// dragged onto a special fires that special, and a piece dragged onto a special six makes
// the special six fire a second wave.
struct SixCase {
  const char* name;
  const char* partner;  // token of the neighbour
  bool sixDragged;
  int stars, arrows, rainbows;  // sounds within 1.5 s of the drag
  std::size_t cleared;          // cells destroyed within 0.3 s of the swap
};

const SixCase kSixCases[] = {
    {"special six dragged onto a normal piece: one wave", "Y", true, 1, 0, 0, 36},
    {"normal piece dragged onto a special six: two waves", "Y", false, 2, 0, 0, 36},
    {"special six dragged onto a row clearer: the clear fires too", "Yh", true, 1, 1, 0, 36},
    {"row clearer dragged onto a special six: two waves, no clear", "Yh", false, 2, 0, 0, 36},
    {"special six dragged onto a bomb: the bomb fires too", "Yb", true, 2, 0, 0, 36},
    // The colour bomb, once fired, waits 2 s on its cell before it goes.
    {"special six dragged onto a colour bomb: the colour bomb fires too", "Yf", true, 1, 0, 1, 35},
    {"colour bomb dragged onto a special six: two waves, no sweep", "Yf", false, 2, 0, 0, 36},
    {"two special sixes: two waves", "Rs", true, 2, 0, 0, 36},
};

void PrintTo(const SixCase& c, std::ostream* os) { *os << c.name; }

class SixSwap : public ::testing::TestWithParam<SixCase> {};

TEST_P(SixSwap, ClearsTheBoardFromTheTarget) {
  const SixCase& c = GetParam();
  auto rows = quietRows(6, 6);
  rows = withToken(rows, 2, 2, "Rs");
  rows = withToken(rows, 3, 2, c.partner);
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  const int x1 = c.sixDragged ? 2 : 3;
  game.drag(x1, 2, c.sixDragged ? SwitchedWith::RIGHT : SwitchedWith::LEFT);
  const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
  game.advance(1.5);
  EXPECT_EQ(soundsNamed(game, "STAR"), c.stars);
  EXPECT_EQ(soundsNamed(game, "ARROWFX"), c.arrows);
  EXPECT_EQ(soundsNamed(game, "RAINBOW"), c.rainbows);
  // The piece on the target is removed a frame after the swap, every other cell by the wave.
  const auto first = firstDestructions(game, t0, 0.31);
  const int x2 = c.sixDragged ? 3 : 2;
  ASSERT_TRUE(first.count({x2, 2}));
  EXPECT_GT(first.at({x2, 2}), 0.0);
  EXPECT_LT(first.at({x2, 2}), 0.05);
  EXPECT_EQ(first.size(), c.cleared);
  EXPECT_EQ(game.gm().moves(), 1);
}

INSTANTIATE_TEST_SUITE_P(Specials, SixSwap, ::testing::ValuesIn(kSixCases),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
