#include <gtest/gtest.h>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

// A random player on a larger board: the turn cycle keeps going, scores, and every cell ends
// up filled once the board has settled.
TEST(Play, RandomMovesKeepTheBoardWhole) {
  for (bool pooling : {false, true}) {
    auto game = TestLevel::random(8, 10).colours(6).seed(pooling ? 11 : 5).pooling(pooling).build();
    int made = 0;
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(game.settle()) << "the board settles";
      auto moves = game.gm().possibleMoves();
      if (moves.empty()) {
        game.advance(3);
        continue;
      }
      const auto& m = moves[std::size_t(game.engine().random.range(0, int(moves.size())))];
      game.drag(m.x, m.y, m.dir);
      ++made;
      game.advance(0.3);
    }
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.gm().moves(), made);
    EXPECT_GT(game.gm().score(), 0);
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 10; ++y) EXPECT_TRUE(game.cell(x, y).isFilled()) << x << "," << y;
  }
}
