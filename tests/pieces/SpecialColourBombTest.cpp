// The colour bomb: its own sweep of a random colour, and its four combinations.
#include <gtest/gtest.h>

#include <set>

#include "engine/PieceTracker.h"
#include "support/SpecialLevel.h"

using namespace gf;
using namespace gf::test;

namespace {

constexpr const char* kSweepLog = "NO BOM DAC BIET NO HET VIEN CUNG MAU1";

// Destroyed by anything, the colour bomb stays 2 s, marked and unmovable, then goes together
// with every ordinary piece of one random colour in play. Specials of that colour, another
// colour bomb among them, stay.
TEST(ColourBomb, OwnPowerSweepsOneRandomColourTwoSecondsLater) {
  std::set<int> chosen;
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    auto rows = quietRows(6, 6);
    rows = withToken(rows, 2, 2, "Rf");
    rows = withToken(rows, 5, 5, "Rf");
    for (int c = 0; c < 4; ++c) rows = withToken(rows, c, 5, std::string(1, colourLetter(c)) + "b");
    auto game = specialLevel(rows).colours(4).seed(seed).build();
    useKindOrder(game);
    game.advance(0.25);
    const GamePiecePtr bomb = game.cell(2, 2).piece;
    const double t0 = traceNow(game);
    game.cell(2, 2).destroyBox();
    EXPECT_EQ(soundsNamed(game, "RAINBOW"), 1);
    EXPECT_TRUE(Log::contains(kSweepLog));
    EXPECT_TRUE(bomb->markedForDestroy && bomb->pd) << "claimed, still on the board";
    game.drag(2, 2, SwitchedWith::UP);
    game.advance(1.99);
    EXPECT_EQ(game.gm().moves(), 0) << "a fired colour bomb cannot be moved";
    EXPECT_TRUE(game.eventsNamed("destroy").empty());

    // The pieces the sweep must take: the ordinary ones of one colour, as they stand now.
    std::map<int, std::set<std::pair<int, int>>> ordinary;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y)
        if (const Board& c = game.cell(x, y); c.isFilled() && !c.piece->pd->isSpecial)
          ordinary[c.piece->slotNum].insert({x, y});
    game.advance(0.1);
    std::set<std::pair<int, int>> swept;
    int colour = -1;
    for (const auto& e : game.eventsNamed("destroy")) {
      if (e.data["kind"] == "SpecialFive") {
        EXPECT_EQ(cellOf(e), std::make_pair(2, 2));
        EXPECT_NEAR(e.t - t0, 2.0, 1e-6);
        continue;
      }
      EXPECT_EQ(e.data["kind"], "NormalPiece");
      EXPECT_NEAR(e.t - t0, 2.01, 1e-6);
      if (colour < 0) colour = e.data["colour"];
      swept.insert(cellOf(e));
    }
    ASSERT_GE(colour, 0);
    EXPECT_EQ(swept, ordinary[colour]) << "seed " << seed;
    chosen.insert(colour);
  }
  EXPECT_GT(chosen.size(), 1u) << "the colour is drawn, not fixed";
}

// The colour bomb next to a green normal piece, and a green bomb elsewhere. Either piece
// dragged onto the other: after the swap the colour bomb stands on the right, and 2 s later
// it goes with every green normal piece (the bomb stays).
TEST(ColourBomb, WithNormalPieceSweepsThePartnersColour) {
  const std::vector<std::string> rows = {
      "B Y R G B",
      "R G Rb Y R",
      "B Y Rf G B",
      "R G B Y R",
  };
  for (bool bombDragged : {true, false}) {
    auto game = specialLevel(rows).build();
    useKindOrder(game);
    game.advance(0.25);
    if (bombDragged)
      game.drag(2, 1, SwitchedWith::RIGHT);
    else
      game.drag(3, 1, SwitchedWith::LEFT);
    const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
    game.advance(2.3);
    EXPECT_EQ(destructionGrid(game, t0, 2.02, 0.01), (std::vector<std::string>{
                                                         ". . . 201 .",
                                                         ". 201 . . .",
                                                         ". . 201 200 .",
                                                         ". 201 . . .",
                                                     }))
        << (bombDragged ? "colour bomb dragged" : "normal piece dragged");
    EXPECT_EQ(soundsNamed(game, "RAINBOW"), 1);
    EXPECT_TRUE(Log::contains(std::string(kSweepLog) + " True"));
  }
}

// With a line special: every ordinary piece of its colour becomes a line special at once and
// fires 1 to 5 s later; the colour bomb goes after 1.5 s; the swapped line special stays
// until a clear reaches it.
TEST(ColourBomb, WithLineSpecialTurnsThePartnersColourIntoLineSpecials) {
  const std::vector<std::string> rows = {
      "B Y R G B",
      "R G B Y R",
      "B Y Rf Gh B",
      "R G B Y R",
  };
  auto game = specialLevel(rows).build();
  useKindOrder(game);
  game.advance(0.25);
  game.drag(3, 1, SwitchedWith::LEFT);
  const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
  EXPECT_EQ(soundsNamed(game, "SPECIALMATCH"), 1);
  game.advance(0.25);
  EXPECT_EQ(game.cell(2, 1).piece->pd->kindName, "HorizontalPiece") << "the swapped line special, moved";
  const std::vector<std::pair<int, int>> greens = {{1, 0}, {1, 2}, {3, 3}};
  for (auto [x, y] : greens) {
    const std::string k = game.cell(x, y).piece->pd->kindName;
    EXPECT_TRUE(k == "HorizontalPiece" || k == "VerticalPiece") << x << "," << y << ": " << k;
    EXPECT_EQ(game.cell(x, y).piece->slotNum, 1) << "keeps its colour";
  }
  EXPECT_TRUE(game.eventsNamed("destroy").empty()) << "nothing goes at once";

  game.advance(5.2);
  const auto first = firstDestructions(game, t0, 5.01);
  EXPECT_NEAR(first.at({3, 1}), 1.5, 1e-6) << "the colour bomb";
  for (const auto& e : game.eventsNamed("destroy"))
    if (e.data["kind"] == "SpecialFive") {
      EXPECT_NEAR(e.t - t0, 1.5, 1e-6);
    }
  for (auto cell : greens) {
    ASSERT_TRUE(first.count(cell));
    EXPECT_GE(first.at(cell), 1.0);
    EXPECT_LE(first.at(cell), 5.0);
  }
  EXPECT_GE(soundsNamed(game, "ARROWFX"), 3) << "each new line special fired its own clear";
}

// With a bomb: the bomb's colour goes at once, a 5 x 5 blast around the bomb (which fires its
// own), a second sweep of a random colour 2 s later, and the colour bomb, pulsing, after 4 s.
TEST(ColourBomb, WithBombSweepsBlastsAndSweepsAgain) {
  auto rows = quietRows(7, 7);
  rows = withToken(rows, 3, 4, "Rf");
  rows = withToken(rows, 3, 3, "Gb");
  auto game = specialLevel(rows).colours(4).build();
  useKindOrder(game);
  game.advance(0.25);
  const GamePiecePtr colourBomb = game.cell(3, 4).piece;
  game.drag(3, 4, SwitchedWith::DOWN);
  const double t0 = traceNow(game) + game.gm().gemSwitchSpeed;
  game.advance(0.4);
  // In hundredths: the bomb's colour (green) after the sweep's 0.01 s and each piece's own
  // 0.01 s, the blast's square after 0.1 s; the colour bomb, now below, stays.
  EXPECT_EQ(destructionGrid(game, t0, 0.15, 0.01), (std::vector<std::string>{
                                                       ". 2 10 10 10 2 .",
                                                       ". 10 10 2 10 10 .",
                                                       ". 2 10 10 10 2 .",
                                                       ". 10 10 . 10 10 .",
                                                       ". 2 10 10 10 2 .",
                                                       ". . . 2 . . .",
                                                       ". 2 . . . 2 .",
                                                   }));
  EXPECT_TRUE(Log::contains(std::string(kSweepLog) + " False"));
  ASSERT_TRUE(colourBomb->thisPiece);
  EXPECT_TRUE(game.engine().tweens.isTweening(colourBomb->thisPiece)) << "pulses";
  EXPECT_FALSE(colourBomb->thisPiece->get<PieceTracker>()->enabled);
  EXPECT_EQ(soundsNamed(game, "RAINBOW"), 0) << "the first sweep has no visuals";

  game.advance(t0 + 2.05 - traceNow(game));
  EXPECT_EQ(soundsNamed(game, "RAINBOW"), 1) << "the second sweep";
  game.advance(2.05);
  int removed = 0;
  for (const auto& e : game.eventsNamed("destroy"))
    if (e.data["kind"] == "SpecialFive") {
      EXPECT_NEAR(e.t - t0, 4.0, 1e-6);
      ++removed;
    }
  EXPECT_EQ(removed, 1);
}

}  // namespace

namespace {

// The colour bomb is drawn in front of the pieces around it: its visual sits nearer the
// viewer (smaller z) by its own depth scale.
TEST(ColourBomb, IsDrawnInFrontOfItsNeighbours) {
  auto game = specialLevel({"R Rf G"}).build();
  const SceneObject* bomb = game.cell(1, 0).piece->thisPiece;
  const SceneObject* plain = game.cell(0, 0).piece->thisPiece;
  ASSERT_TRUE(bomb && plain);
  EXPECT_FLOAT_EQ(bomb->localPosition().z, plain->localPosition().z - bomb->localScale().z);
}

// A level whose kinds lack the column clearer still plays the colour bomb with a line
// special: the line special's own kind stands in, and the fault is logged.
TEST(ColourBomb, WithLineSpecialInALevelWithoutTheOtherLineKind) {
  auto level = TestLevel::fromRows({
      "B Y R G B",
      "R G B Y R",
      "B Y Rf Gh B",
      "R G B Y R",
  });
  level.pieceMark('f', [] { return KindTable::instance().makePiece("SpecialFive"); });
  level.pieceMark('h', [] { return KindTable::instance().makePiece("HorizontalPiece"); });
  auto game = level.seed(2).build();
  game.advance(0.25);
  game.drag(3, 1, SwitchedWith::LEFT);
  game.advance(0.25);
  EXPECT_TRUE(Log::contains("lacks the VerticalPiece kind"));
  for (auto [x, y] : {std::pair{1, 0}, {1, 2}, {3, 3}})
    EXPECT_EQ(game.cell(x, y).piece->pd->kindName, "HorizontalPiece") << x << "," << y;
  game.advance(5);
  EXPECT_GE(soundsNamed(game, "ARROWFX"), 3);
}

}  // namespace

namespace {

// After a colour bomb's swap with a normal piece or a line special, whichever was dragged,
// only the piece that arrives on the target cell moves there; the one that now belongs to the
// first cell stays drawn where it was, on the target cell (ColourBombPointerTest plays this
// with the pointer).
TEST(ColourBomb, OnlyThePieceArrivingOnTheTargetMoves) {
  for (const char* partner : {"G", "Gh"})
    for (bool bombDragged : {true, false}) {
      auto game = specialLevel({"B Y R G B", "R G B Y R", std::string("B Y Rf ") + partner + " B", "R G B Y R"})
                      .build();
      useKindOrder(game);
      game.advance(0.25);
      const int first = bombDragged ? 2 : 3, target = bombDragged ? 3 : 2;
      game.drag(first, 1, bombDragged ? SwitchedWith::RIGHT : SwitchedWith::LEFT);
      game.advance(game.gm().gemSwitchSpeed + 0.05);
      for (int x : {2, 3}) {
        const Board& c = game.cell(x, 1);
        ASSERT_TRUE(c.isFilled() && c.piece->thisPiece) << partner << " " << x;
        EXPECT_NEAR(c.piece->thisPiece->position().x, game.cell(target, 1).position.x, 1e-3)
            << partner << " dragged " << bombDragged << " cell " << x;
        EXPECT_NEAR(c.piece->thisPiece->position().y, c.position.y, 1e-3);
      }
      EXPECT_NE(game.cell(first, 1).piece->thisPiece, nullptr);
    }
}

}  // namespace
