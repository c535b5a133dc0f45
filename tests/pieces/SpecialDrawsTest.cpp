// The random draws of the powers, with fixed seeds: their ranges and their spread. And the
// protection of both bombs of a bomb + bomb swap for the whole of its 3 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "pieces/SpecialFive.h"
#include "support/SpecialLevel.h"

namespace gf::test {
namespace {

// A 10 x 9 board without lines in R B Y P, with one G in each of the rows 1 to 8 and each of
// the columns 0 to 7 (no G shares a row or a column with another, so no clear of one converted
// piece reaches another), a colour bomb at [8, 0] and a horizontal line special in G at [9, 0].
constexpr int kRookRow[8] = {3, 6, 0, 5, 7, 1, 4, 2};  // row - 1 of the G in column i
std::vector<std::string> rookBoard() {
  std::vector<std::string> rows;
  for (int y = 8; y >= 0; --y) {
    std::string r;
    for (int x = 0; x < 10; ++x) {
      std::string t(1, "RBYP"[(x + 2 * y) % 4]);
      if (x < 8 && y == kRookRow[x] + 1) t = "G";
      if (y == 0 && x == 8) t = "Rf";
      if (y == 0 && x == 9) t = "Gh";
      r += (x ? " " : "") + t;
    }
    rows.push_back(r);
  }
  return rows;
}

// Colour bomb + line special: every ordinary piece of the partner's colour becomes a
// vertical (draw 1) or horizontal (draw 0) line special, and goes off after a delay drawn
// from 1 to 5 s.
TEST(SpecialDraws, LineSpecialsFromAColourBombAreOfBothKindsAndGoOffFromOneToFiveSeconds) {
  std::map<std::string, int> kinds;
  std::vector<double> delays;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    auto game = specialLevel(rookBoard()).colours(5).seed(seed).build();
    useKindOrder(game);
    game.advance(0.3);
    game.drag(8, 0, SwitchedWith::RIGHT);
    const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
    game.advance(game.gm().gemSwitchSpeed + 0.01);
    for (int x = 0; x < 8; ++x) {
      const Board& c = game.cell(x, kRookRow[x] + 1);
      ASSERT_TRUE(c.isFilled()) << x;
      kinds[c.piece->pd->kindName] += 1;
    }
    game.advance(6.0);
    for (int x = 0; x < 8; ++x) {
      const std::pair<int, int> at{x, kRookRow[x] + 1};
      double first = -1;
      for (const auto& e : game.eventsNamed("destroy"))
        if (cellOf(e) == at && e.t > t0) {
          first = e.t - t0;
          break;
        }
      ASSERT_GE(first, 0) << "seed " << seed << " column " << x;
      delays.push_back(first);
    }
  }
  ASSERT_EQ(delays.size(), 48u);
  EXPECT_EQ(kinds.size(), 2u);
  EXPECT_GE(kinds["VerticalPiece"], 12) << "about half each";
  EXPECT_GE(kinds["HorizontalPiece"], 12);
  const auto [lo, hi] = std::minmax_element(delays.begin(), delays.end());
  EXPECT_GE(*lo, 1.0 - 1e-4);
  EXPECT_LE(*hi, 5.0 + 1e-4);
  EXPECT_LT(*lo, 1.5) << "the delays spread over the whole range";
  EXPECT_GT(*hi, 4.5);
  int early = 0;
  for (double d : delays) early += d < 3.0;
  EXPECT_GE(early, 14);
  EXPECT_LE(early, 34);
}

// A colour bomb going off by itself sweeps a colour drawn from the level's active colours.
TEST(SpecialDraws, TheSweepColourIsAnyActiveColour) {
  auto rows = withToken(quietRows(5, 5), 2, 2, "Rf");
  auto game = specialLevel(rows).colours(5).seed(11).build();
  useKindOrder(game);
  auto* five = dynamic_cast<SpecialFive*>(game.pieceKinds.at('f'));
  ASSERT_NE(five, nullptr);
  std::map<int, int> seen;
  for (int i = 0; i < 100; ++i) five->doPower5Match({2, 2}, 2.0f);
  for (const auto& e : game.eventsNamed("power"))
    if (e.data.value("name", "") == "doPower5Match")
      seen[e.data["colour"].get<int>()] += 1;
  ASSERT_EQ(seen.size(), 5u) << "colours 0 to 4, each";
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 4);
  for (const auto& [colour, n] : seen) EXPECT_GE(n, 8) << "colour " << colour;
}

// Bomb + bomb: both bombs are protected from the swap's end for 3 s; a clear that reaches
// them meanwhile leaves them, and they go off at 3 s.
TEST(SpecialDraws, BothBombsOfABombSwapAreProtectedForTheWholeThreeSeconds) {
  auto rows = quietRows(8, 5);
  rows = withToken(rows, 3, 2, "Rb");
  rows = withToken(rows, 4, 2, "Gb");
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  const GamePiecePtr a = game.cell(3, 2).piece, b = game.cell(4, 2).piece;
  game.drag(3, 2, SwitchedWith::RIGHT);
  const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
  game.advance(game.gm().gemSwitchSpeed + 0.05);
  for (double t = 0.05; t < 2.95; t += 0.1) {
    for (const GamePiecePtr& p : {a, b}) {
      ASSERT_TRUE(p->pd) << "gone at " << t;
      EXPECT_TRUE(p->justCreated) << "unprotected " << t << " s after the swap";
    }
    if (std::abs(t - 2.45) < 1e-6)  // something else reaches both bomb cells
      for (const GamePiecePtr& p : {a, b}) game.gm().destroyInTime(p->master->x(), p->master->y(), 0.1f, 50);
    game.advance(0.1);
  }
  game.advance(t0 + 3.05 - traceNow(game));
  int bombsGone = 0;
  for (const auto& e : game.eventsNamed("destroy"))
    if (e.data["kind"] == "BombPiece") {
      EXPECT_NEAR(e.t - t0, 3.0, 1e-6);
      ++bombsGone;
    }
  EXPECT_EQ(bombsGone, 2);
}

}  // namespace
}  // namespace gf::test
