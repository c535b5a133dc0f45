#include <gtest/gtest.h>

#include <set>

#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

TEST(GameStart, DefaultBoardIsFourByFourCentredOnTheManager) {
  auto game = TestLevel::random(4, 4).build();
  GameManager& gm = game.gm();
  GameManager fresh;
  EXPECT_EQ(fresh.boardWidth, 4);
  EXPECT_EQ(fresh.boardHeight, 4);
  EXPECT_FLOAT_EQ(fresh.size, 4.0f);
  EXPECT_EQ(fresh.NumOfActiveType, 3);
  EXPECT_EQ(fresh.currentGravity, Gravity::DOWN);
  EXPECT_EQ(gm.board.size(), 4u);
  EXPECT_EQ(game.cell(0, 0).localPos, Vec3(-6, -6, 0));
  EXPECT_EQ(game.cell(3, 3).localPos, Vec3(6, 6, 0));
  EXPECT_EQ(game.cell(1, 0).localPos.x - game.cell(0, 0).localPos.x, 4.0f);
  EXPECT_FLOAT_EQ(gm.boxPadding, 0.8f);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      EXPECT_TRUE(game.cell(x, y).isFilled());
      EXPECT_NE(game.cell(x, y).piece->thisPiece, nullptr) << "visuals exist after scene start";
      EXPECT_EQ(game.cell(x, y).arrayRef, (std::array<int, 2>{x, y}));
    }
}
