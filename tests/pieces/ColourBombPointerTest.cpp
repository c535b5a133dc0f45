// A colour bomb swapped with a normal piece or a line special, played with the pointer on the
// drawn pieces: during the combination only the piece that arrives on the target cell moves
// on screen; the piece that now belongs to the first cell stays drawn (and pressed) where it
// was, so the first cell offers nothing to drag, and nothing dragged on the target cell moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/PieceTracker.h"
#include "support/SpecialLevel.h"

namespace gf::test {
namespace {

// A real drag: press on the drawn piece, move past the drag distance, release.
void pointerDrag(Game& game, Vec2 from, SwitchedWith dir) {
  const float far = 5 * game.gm().size + 10;
  const Vec2 to = dir == SwitchedWith::LEFT    ? Vec2{from.x - far, from.y}
                  : dir == SwitchedWith::RIGHT ? Vec2{from.x + far, from.y}
                  : dir == SwitchedWith::UP    ? Vec2{from.x, from.y - far}  // screen y grows downward
                                               : Vec2{from.x, from.y + far};
  game.engine().pointerDown(from);
  game.engine().pointerMove(to);
  game.engine().frame(1.0 / 60);
  game.engine().pointerUp(to);
}

Vec2 drawnAt(GamePiece& p) { return {p.thisPiece->position().x, p.thisPiece->position().y}; }

TEST(ColourBombPointer, TheMergedPieceStaysDrawnAndTouchedWhereItWas) {
  struct Case {
    const char* what;
    const char* partner;  // token at [2, 1]
    double during;        // a moment of the wait, after the swap, before the bomb goes
  } cases[] = {
      {"doPowerMerge5, a normal partner", "G", 1.0},
      {"doPowerMerge5X, a line special", "Gh", 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rows = withToken(quietRows(5, 5), 1, 1, "Rf");
    rows = withToken(rows, 2, 1, c.partner);
    auto game = specialLevel(rows).seed(3).build();
    useKindOrder(game);
    game.advance(0.5);
    const Vec2 target = game.screenOf(2, 1);
    const Vec2 first = game.screenOf(1, 1);
    pointerDrag(game, first, SwitchedWith::RIGHT);
    ASSERT_EQ(game.eventsNamed("swap").size(), 1u) << "the combination starts";
    const int moves = game.gm().moves();
    game.advance(c.during);
    // The grid holds the exchanged pieces; the partner, now on [1, 1], is still drawn on [2, 1].
    ASSERT_TRUE(game.cell(1, 1).isFilled());
    GamePiece& partner = *game.cell(1, 1).piece;
    EXPECT_NEAR(drawnAt(partner).x, game.cell(2, 1).position.x, 1e-3);
    EXPECT_NEAR(drawnAt(partner).y, game.cell(2, 1).position.y, 1e-3);
    EXPECT_EQ(partner.thisPiece->get<PieceTracker>()->boardPosition, (std::array<int, 2>{2, 1}));
    // Nothing is drawn on [1, 1] to press on; on [2, 1] the drag finds the marked bomb.
    for (Vec2 from : {first, target})
      for (SwitchedWith dir : {SwitchedWith::UP, SwitchedWith::DOWN, SwitchedWith::LEFT, SwitchedWith::RIGHT})
        pointerDrag(game, from, dir);
    game.advance(0.5);  // past the swap a drag would have started
    EXPECT_EQ(game.eventsNamed("swap").size(), 1u) << "no drag during the combination moves a piece";
    EXPECT_EQ(std::count(game.sounds().begin(), game.sounds().end(), "SWITCHFX"), 0);
    EXPECT_EQ(game.gm().moves(), moves);
  }
}

}  // namespace
}  // namespace gf::test
