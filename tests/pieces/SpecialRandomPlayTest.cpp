// Random play with every special kind: specials are made, fired and combined, and the turn
// cycle always comes back to a whole, settled board.
#include <gtest/gtest.h>

#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

// One board is played per pairing of pooling and seed, four games of 25 turns each. A turn settles
// the board, drags one of its possible moves at random and waits 0.3 s. The event counts add up
// over all four games and are checked at the end.
TEST(SpecialRandomPlay, BoardStaysWholeWhileSpecialsFire) {
  int made = 0, combined = 0, fired = 0;
  for (bool pooling : {false, true}) {
    for (std::uint64_t seed : {3, 8}) {
      auto game = withSpecialKinds(TestLevel::random(8, 10)).colours(4).seed(seed).pooling(pooling).build();
      useKindOrder(game);
      int moves = 0;
      for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(game.settle(60)) << "the board settles (seed " << seed << ", move " << i << ")";
        auto possible = game.gm().possibleMoves();
        // A board with no move uses up its turn here without raising `moves`, so the total can
        // still match the game's own count.
        if (possible.empty()) {
          game.advance(3);
          continue;
        }
        const auto& m = possible[std::size_t(game.engine().random.range(0, int(possible.size())))];
        game.drag(m.x, m.y, m.dir);
        game.advance(0.3);
        ++moves;
      }
      // The last drag had only 0.3 s to play out, so the board must settle before its cells are
      // judged.
      ASSERT_TRUE(game.settle(60));
      EXPECT_EQ(game.gm().moves(), moves);
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 10; ++y) {
          const Board& c = game.cell(x, y);
          EXPECT_TRUE(c.isFilled() && !c.piece->markedForDestroy && !c.isFalling) << x << "," << y;
        }
      made += int(game.eventsNamed("special").size());
      // The key's presence alone counts a swap, whatever its value.
      for (const auto& e : game.eventsNamed("swap")) combined += e.data.contains("combined");
      for (const auto& e : game.eventsNamed("destroy")) fired += e.data["kind"] != "NormalPiece";
    }
  }
  EXPECT_GT(made, 20);
  EXPECT_GT(fired, 20);
  EXPECT_GT(combined, 0);
}
