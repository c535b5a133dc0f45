// The board fills the free part of a portrait screen: between the display's bands, centred,
// as large as the tighter of width and height allows, for every board size a level may have.
#include <gtest/gtest.h>

#include "layout/BoardFit.h"

using namespace gf;

TEST(BoardFit, EveryBoardFromFiveToTenFillsTheFreePartBetweenTheBands) {
  PortraitScreen screen;
  screen.topBand = 280;
  screen.bottomBand = 240;
  const float size = 4;
  for (int w = 5; w <= 10; ++w)
    for (int h = 5; h <= 10; ++h) {
      const BoardView v = fitBoard(w, h, size, screen);
      // In design units of the 1080 x 1920 screen, y up from the screen's centre.
      const float k = screen.designHeight / (2 * v.halfHeight);
      const float halfW = float(w) * size * 0.5f * k, halfH = float(h) * size * 0.5f * k;
      const float centreY = -v.offsetY * k;
      const float top = 960 - screen.topBand, bottom = -960 + screen.bottomBand;
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      EXPECT_LE(halfW, 540 + 0.01f);
      EXPECT_LE(centreY + halfH, top + 0.01f);
      EXPECT_GE(centreY - halfH, bottom - 0.01f);
      EXPECT_NEAR(centreY, (top + bottom) / 2, 0.01f) << "centred in the free part";
      // The tighter side is filled but for the thin margin: 90 % of the width or of the height.
      const float widthUsed = halfW / 540, heightUsed = 2 * halfH / (top - bottom);
      EXPECT_GE(std::max(widthUsed, heightUsed), 0.9f);
    }
}

TEST(BoardFit, AnEightWideBoardHasCellsAboutAnEighthOfTheScreenWide) {
  // Before, half a cell of margin on each side left 60 px cells on a 540 px wide screen.
  const BoardView v = fitBoard(8, 10, 4, PortraitScreen{9.f / 16, 1920, 280, 240});
  const float cellPx = 4 * 960 / (2 * v.halfHeight);  // on a 540 x 960 screen
  EXPECT_GT(cellPx, 63.f);
  EXPECT_LT(cellPx * 8, 540.f);
}

TEST(BoardFit, WithoutBandsTheBoardIsCentredOnTheScreen) {
  const BoardView v = fitBoard(7, 7, 1, PortraitScreen{});
  EXPECT_FLOAT_EQ(v.offsetY, 0);
  EXPECT_NEAR(v.halfHeight, (7 + 2 * kBoardMarginCells) * 0.5f * 16 / 9, 1e-4);
}
