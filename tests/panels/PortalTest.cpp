#include <gtest/gtest.h>

#include "panels/Portal.h"
#include "panels/PortalA.h"
#include "panels/PortalB.h"
#include "platform/ui/Sprite.h"
#include "support/PanelFixture.h"

using namespace gf;
using namespace gf::test;

namespace {
// Marks: A entrance, X exit. Strengths pair them.
TestLevel portals(std::vector<std::string> rows) {
  return TestLevel::fromRows(std::move(rows))
      .colours(6)
      .configure(noReshuffle())
      .panelMark('A', kind<PortalA>("PortalA"))
      .panelMark('X', kind<PortalB>("PortalB"));
}
std::vector<std::string> jumps(const Game& g) {
  std::vector<std::string> out;
  for (auto& e : g.eventsNamed("portal")) out.push_back(e.data["from"].dump() + "->" + e.data["to"].dump());
  return out;
}
PortalA& entranceKind(Game& g) { return *dynamic_cast<PortalA*>(g.panelKinds['A']); }
}  // namespace

// A piece that comes to rest in the entrance is moved to the exit at the next gravity pass and
// falls on from there; the exit side is filled through the portal only.
TEST(Portals, PiecesJumpFromEntranceToExitAndFallOn) {
  auto game = portals({
                          "G .A R G B",
                          "B R  G B R",
                          "R G  B Y .X",
                          "G B  R Y .",
                          "B R  G B .",
                          "R G  B R .",
                      })
                  .build();
  ASSERT_TRUE(atRest(game));
  for (int y = 0; y <= 2; ++y) EXPECT_TRUE(game.cell(4, y).isFilled()) << "[4, " << y << "]";
  const auto j = jumps(game);
  ASSERT_GE(j.size(), 3u);
  for (auto& s : j) EXPECT_EQ(s, "[1,5]->[4,3]");
  // The first piece spawned into the entrance landed there before it jumped.
  std::vector<std::string> order;
  for (auto& e : game.events) {
    if (e.ev == "portal") order.push_back("portal");
    if ((e.ev == "spawn" || e.ev == "land") && e.data["cell"] == nlohmann::json::array({1, 5})) order.push_back(e.ev);
    if (order.size() == 3) break;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"spawn", "land", "portal"}));
  EXPECT_FALSE(game.cell(1, 5).isFilled()) << "the entrance keeps nothing once the exit side is full";
}

// An entrance whose exit cannot be used never wants a piece and stands like a solid cell:
// the cell below it is filled diagonally and nothing jumps.
TEST(Portals, AnEntranceWithoutAUsableExitTakesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> strengths;
  } cases[] = {
      {"unequal strengths", {"G .A B", "R .  G", "B Y  .X"}, {"1 2 1", "1 1 1", "1 1 3"}},
      {"no exit at all", {"G .A B", "R .  G", "B Y  R"}, {"1 2 1", "1 1 1", "1 1 1"}},
      {"exit step off the board", {"G .A B", "R .  G", "B Y  .X"}, {"1 2 1", "1 1 1", "1 1 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = portals(c.rows).configure(strengths(c.strengths)).build();
    ASSERT_TRUE(atRest(game));
    EXPECT_TRUE(jumps(game).empty());
    EXPECT_FALSE(game.cell(1, 2).isFilled()) << "the entrance stays empty";
    EXPECT_TRUE(game.cell(1, 1).isFilled()) << "the cell under it is filled from the side";
  }
  // With equal strengths, the same board does move pieces through (the exit [2, 0] has no
  // cell below it, so here the pair is put one row up).
  auto game = portals({"G .A B", "R .  .X", "B Y  ."}).configure(strengths({"1 2 1", "1 1 2", "1 1 1"})).build();
  ASSERT_TRUE(atRest(game));
  EXPECT_FALSE(jumps(game).empty());
  EXPECT_TRUE(game.cell(2, 0).isFilled());
}

// While the exit holds a piece, the piece in the entrance waits; once the exit is free again
// it jumps.
TEST(Portals, APieceWaitsWhileTheExitIsOccupied) {
  auto game = portals({
                          "RA G Y",
                          "G  B YX",
                          "B  R P",
                      })
                  .build();
  ASSERT_TRUE(atRest(game));
  EXPECT_TRUE(jumps(game).empty());
  EXPECT_TRUE(game.cell(0, 2).isFilled());
  game.cell(2, 0).forceDestroyBox();  // frees the cell under the exit: the exit's piece falls
  game.advance(2);
  EXPECT_EQ(jumps(game), (std::vector<std::string>{"[0,2]->[2,1]"}));
  EXPECT_EQ(game.rows()[1].back(), 'R') << "the entrance's red piece now stands on the exit";
  EXPECT_FALSE(game.cell(0, 2).isFilled());
}

// With two exits of the entrance's strength the entrance is listed with both, but only the
// first found (lowest x, then lowest y) receives pieces.
TEST(Portals, OnlyTheFirstOfTwoEqualExitsIsUsed) {
  auto game = portals({
                          "G .A B R",
                          "R G  .X .X",
                          "B Y  .  .",
                      })
                  .build();
  PortalA& a = entranceKind(game);
  ASSERT_EQ(a.boardA.size(), 2u);
  EXPECT_EQ(a.boardA[0], &game.cell(1, 2));
  EXPECT_EQ(a.boardB[0], &game.cell(2, 1));
  EXPECT_EQ(a.boardB[1], &game.cell(3, 1));
  ASSERT_TRUE(atRest(game));
  ASSERT_FALSE(jumps(game).empty());
  for (auto& s : jumps(game)) EXPECT_EQ(s, "[1,2]->[2,1]");
  EXPECT_TRUE(game.cell(2, 0).isFilled());
  EXPECT_FALSE(game.cell(3, 0).isFilled()) << "the second exit is never fed";
}

// The exit step is one cell downstream of the exit, whatever the gravity.
TEST(Portals, ExitStepFollowsGravity) {
  struct Case {
    Gravity g;
    std::array<int, 2> step;
  } cases[] = {{Gravity::UP, {1, 2}}, {Gravity::DOWN, {1, 0}}, {Gravity::LEFT, {0, 1}}, {Gravity::RIGHT, {2, 1}}};
  for (const auto& c : cases) {
    auto game = portals({"R G B", "G RA B", "B G R"}).configure(gravity(c.g)).build();
    EXPECT_EQ(entranceKind(game).getExitPath(game.cell(1, 1)), c.step) << int(c.g);
  }
}

// The frame animation shows the frame after `index` at once, then one frame per speedAni,
// wrapping to the first.
TEST(Portals, FramesCycleAtTheirPace) {
  Engine engine;
  SceneObject& o = engine.create("portal");
  auto& sprite = o.add<Sprite>("f0", Vec2{1, 1});
  auto& p = o.add<Portal>();
  p.frameSprite = {"f0", "f1", "f2"};
  p.speedAni = 0.5f;
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    engine.frame(i == 0 ? 0.0 : 0.5);
    shown.push_back(sprite.picture);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f0", "f1"}));
}

// The same jump whatever the direction of fall: the entrance on the entry edge, the exit
// feeding the one empty cell beyond it.
TEST(Portals, PiecesJumpUnderEveryGravity) {
  struct Case {
    Gravity g;
    std::vector<std::string> rows;
    int fedX, fedY;
    const char* jump;
  } cases[] = {
      {Gravity::DOWN, {"G .A B", "B Y  .X", "R G  ."}, 2, 0, "[1,2]->[2,1]"},
      {Gravity::UP, {"R G  .", "B Y  .X", "G .A B"}, 2, 2, "[1,0]->[2,1]"},
      {Gravity::RIGHT, {".A G B R", "B R G Y", "G Y .X ."}, 3, 0, "[0,2]->[2,0]"},
      {Gravity::LEFT, {"R B G .A", "Y G R B", ". .X Y G"}, 0, 0, "[3,2]->[1,0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.g));
    auto game = portals(c.rows).configure(gravity(c.g)).build();
    ASSERT_TRUE(atRest(game));
    EXPECT_TRUE(game.cell(c.fedX, c.fedY).isFilled());
    const auto j = jumps(game);
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), c.jump);
  }
}

// An exit upstream of its own entrance: asking whether the exit side wants a piece reaches
// the entrance again. The entrance then simply takes nothing; the board settles.
TEST(Portals, AnExitAboveItsOwnEntranceLoopsNowhere) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
  } cases[] = {
      {"exit right above", {"G R  B", "Y .X G", "R .A Y"}},
      {"filled cells between", {"G R  B", "Y .X G", "B P  R", "R .A Y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = portals(c.rows).build();
    ASSERT_TRUE(atRest(game));
    EXPECT_TRUE(jumps(game).empty());
  }
}

// Two pairs whose exits each lead into the other's entrance: a piece would only go round. A
// ring of portals leads nowhere: the pieces resting in the entrances stay there and the board
// settles, whatever the direction of fall.
TEST(Portals, TwoPairsLeadingIntoEachOtherLeadNowhere) {
  struct Case {
    Gravity g;
    std::vector<std::string> rows, strengths;
  } cases[] = {
      {Gravity::DOWN, {".X .X B", "RA GA Y", "B  Y  G"}, {"3 2 1", "2 3 1", "1 1 1"}},
      {Gravity::UP, {"B  Y  G", "RA GA Y", ".X .X B"}, {"1 1 1", "2 3 1", "3 2 1"}},
      {Gravity::RIGHT, {".X RA B", ".X GA Y", "B  Y  G"}, {"3 2 1", "2 3 1", "1 1 1"}},
      {Gravity::LEFT, {"B RA .X", "Y GA .X", "G Y  B"}, {"1 2 3", "1 3 2", "1 1 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.g));
    auto game = portals(c.rows).configure(gravity(c.g)).configure(strengths(c.strengths)).build();
    ASSERT_TRUE(atRest(game));
    EXPECT_TRUE(jumps(game).empty());
    EXPECT_TRUE(rowsMatch(game.rows(), c.rows));
  }
}

// The transfer itself: in the gravity pass that finds a piece resting in the entrance, the
// piece is drawn on the exit at once (no slide across the board) and the cell after the exit
// starts its refill in the same pass, taking the piece on from the exit at once.
TEST(Portals, TheTransferDrawsThePieceOnTheExitAndPassesItOnAtOnce) {
  // The exit [0, 2] lies in an earlier column than the entrance [1, 2]: the pass has already
  // been by the cells under the exit when the piece arrives there.
  auto game = portals({
                          "B   .",
                          ".X  .A",
                          ".   R",
                          ".   G",
                      })
                  .build();
  double at = -1;
  Vec3 drawn{};
  const GamePiece* through = nullptr;
  Trace::setSink([&](const TraceEvent& e) {
    game.events.push_back(e);
    if (e.ev == "portal" && at < 0) {
      at = e.t;
      const GamePiecePtr& p = game.cell(0, 2).piece;
      if (p && p->thisPiece) drawn = p->thisPiece->position();
      through = p.get();
    }
  });
  for (int i = 0; i < 2000 && at < 0; ++i) game.stepUntil(game.now() + 10);
  ASSERT_GE(at, 0) << "a piece went through";
  EXPECT_NEAR(drawn.x, game.cell(0, 2).position.x, 1e-4);
  EXPECT_NEAR(drawn.y, game.cell(0, 2).position.y, 1e-4);
  // Still inside the same pass: the piece has already left the exit for the cell below.
  EXPECT_FALSE(game.cell(0, 2).isFilled()) << "taken on at once";
  EXPECT_TRUE(game.cell(0, 1).isFilled());
  EXPECT_TRUE(game.cell(0, 1).isFalling);
  EXPECT_EQ(game.cell(0, 1).piece.get(), through) << "the piece that came through falls on";
  Trace::setSink([&](const TraceEvent& e) { game.events.push_back(e); });
}
