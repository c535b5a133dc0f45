/*
 * Checks what the board code relies on from piece kinds and panels, mostly with tiny kinds that
 * differ from a stock one in a single flag or answer. The tests that need a board build a fresh
 * level, then advance game time until a match or a timed destruction has run, or call a cell or
 * kind directly. They read the outcome from cells, traced events and the score. The recording
 * kinds and panels write through a pointer to a local of the test, so that local is declared
 * before the game and outlives it.
 */
#include <gtest/gtest.h>

#include "scenes/KindTable.h"
#include "pieces/aTemplate1.h"
#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// A kind that records every pattern it is offered and accepts none.
class Watcher : public aTemplate1 {
public:
  Watcher(std::vector<std::string>* l, bool byMatch) : log(l) { createdByMatch = byMatch; }
  std::vector<std::string>* log;
  // Returning false leaves the pattern unclaimed, so the search moves on to kinds of lower index.
  bool matchConditions(int x, int y, std::vector<Board*>& X, std::vector<Board*>& Y) override {
    log->push_back(std::to_string(x) + "," + std::to_string(y) + " X" + std::to_string(X.size()) + " Y" +
                   std::to_string(Y.size()));
    return false;
  }
};

// Only the flag differs from the template, so whatever changes on the board comes from isSpecial
// alone.
class SpecialPiece : public aTemplate1 {
public:
  SpecialPiece() { isSpecial = true; }
};

class Unbreakable : public NormalPiece {
public:
  Unbreakable() { isDestructible = false; }
};

// A panel that counts its hits and may forbid destruction.
class CountingPanel : public BasicPanel {
public:
  CountingPanel(int* h, bool destructible) : hits(h), destructible_(destructible) {}
  int* hits;
  bool destructible_;
  bool gotHit(BoardPanel&) override {
    ++*hits;
    return false;
  }
  bool isDestructible(BoardPanel&) override { return destructible_; }
};

// The last string is row y = 0, so the three reds stand at [1, 1], [2, 1] and [3, 1] of a board 4
// wide and 3 high.
const std::vector<std::string> kLine = {
    "G B G B",
    "B R R R",
    "G B G B",
};
}  // namespace

TEST(Pieces, KindsAreOfferedPatternsHighestIndexFirstUnlessNotCreatedByMatch) {
  for (bool byMatch : {true, false}) {
    std::vector<std::string> offered;
    auto game = TestLevel::fromRows(kLine)
                    .pieceMark('w', [&] { return std::make_unique<Watcher>(&offered, byMatch); })
                    .build();
    // Long enough for the match and its destructions, yet short enough for a single round of
    // offers: a second round would push the count past 12.
    game.advance(0.21);
    if (byMatch) {
      // Every changed cell is offered, column by column, before the normal kind's sweep.
      ASSERT_EQ(offered.size(), 12u);
      // With three rows per column, cell [x, y] is entry 3x + y, so [2, 1] is entry 7. X2 counts
      // the two other reds in the row and leaves out the cell itself.
      EXPECT_EQ(offered[0], "0,0 X0 Y0");
      EXPECT_EQ(offered[4], "1,1 X2 Y0");
      EXPECT_EQ(offered[7], "2,1 X2 Y0");
      EXPECT_EQ(offered[10], "3,1 X2 Y0");
    } else
      EXPECT_TRUE(offered.empty());
    ASSERT_EQ(game.eventsNamed("match").size(), 1u) << "then the normal kind claims it";
    EXPECT_EQ(game.eventsNamed("match")[0].data["name"], "NormalPiece");
    EXPECT_EQ(game.eventsNamed("match")[0].data["kind"], 0);
    EXPECT_EQ(game.eventsNamed("destroy").size(), 3u);
    EXPECT_EQ(game.gm().score(), 30);
  }
}

TEST(Pieces, ASpecialPieceBreaksALineOfColour) {
  // The special at [2, 1] splits the reds into two pairs, each too short to match. If it counted
  // as red, the row would hold a run of five.
  auto game = TestLevel::fromRows({"G B G B G", "B R R*s R R", "G B G B G"})
                  .pieceMark('s', [] { return std::make_unique<SpecialPiece>(); })
                  .build();
  game.advance(1);
  EXPECT_TRUE(game.eventsNamed("match").empty());
  EXPECT_FALSE(game.gm().checkThisPosition(2, 1, 0, Check::UP)) << "a special never makes a swap valid";
}

TEST(Pieces, AnIndestructiblePieceSurvivesButItsPanelIsHit) {
  int hits = 0;
  auto game = TestLevel::fromRows({"R G", "Bux G"})
                  .pieceMark('u', [] { return std::make_unique<Unbreakable>(); })
                  .panelMark('x', [&] { return std::make_unique<CountingPanel>(&hits, true); })
                  .build();
  game.cell(0, 0).destroyBox();
  EXPECT_TRUE(game.cell(0, 0).isFilled());
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(game.eventsNamed("destroy").empty());
  // The timed destruction scores nothing for it, and still hits the panel.
  game.gm().destroyInTime(0, 0, 0.1f, 50);
  game.advance(0.15);
  EXPECT_TRUE(game.cell(0, 0).isFilled());
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(game.gm().score(), 0);
}

// The two routes differ: destroyBox stops at the panel's refusal before anything happens, while
// the timed route still hits the panel and pays the score, though the piece stays. The score
// depends on the piece's own isDestructible, which is why the same 50 points were withheld in the
// test above.
TEST(Pieces, APanelThatForbidsDestructionIsHitOnlyByTimedDestruction) {
  int hits = 0;
  auto game = TestLevel::fromRows({"R G", "Bx G"})
                  .panelMark('x', [&] { return std::make_unique<CountingPanel>(&hits, false); })
                  .build();
  game.cell(0, 0).destroyBox();
  EXPECT_TRUE(game.cell(0, 0).isFilled());
  EXPECT_EQ(hits, 0) << "destroyBox leaves piece and panel alone";
  game.gm().destroyInTime(0, 0, 0.1f, 50);
  game.advance(0.15);
  EXPECT_TRUE(game.cell(0, 0).isFilled());
  EXPECT_EQ(hits, 1) << "hit once";
  EXPECT_EQ(game.gm().score(), 50) << "the piece is destructible, so it scores";
}

TEST(Pieces, TheNormalKindNeverCombinesAndAnswersWithoutEffect) {
  auto game = TestLevel::fromRows(kLine).build();
  PieceDefinition* normal = game.gm().pieceTypes[0];
  const auto before = game.rows();
  EXPECT_FALSE(normal->powerMatched(0, 0, 0, 0, false, normal, normal));
  EXPECT_FALSE(normal->performPower({1, 1}));
  EXPECT_EQ(game.rows(), before);
  EXPECT_TRUE(game.sounds().empty());
}

TEST(Pieces, AMissingSkinIsLoggedAndThePieceStaysWithoutAVisual) {
  auto game = TestLevel::random(3, 3).skins(2).build();
  Board& c = game.cell(0, 0);
  // Slot 5 lies past the two skins the level supplies. dressMe then logs the fault and leaves
  // thisPiece null, so code that reads thisPiece must allow for null.
  c.piece->slotNum = 5;
  c.piece->dressMe();
  EXPECT_EQ(c.piece->thisPiece, nullptr);
  EXPECT_TRUE(Log::contains("has no skin for colour 5"));
}

TEST(Pieces, TheKindTableNamesEveryKindALevelMayUse) {
  auto& r = KindTable::instance();
  EXPECT_TRUE(r.piece("NormalPiece"));
  EXPECT_TRUE(r.piece("aTemplate1"));
  EXPECT_TRUE(r.piece("TreasurePiece"));
  // Lookup is case-sensitive, and makePiece reports an unknown name by returning null, so callers
  // have to check the result.
  EXPECT_FALSE(r.piece("normalpiece"));
  EXPECT_EQ(r.makePiece("NoSuchKind"), nullptr);
  auto k = r.makePiece("NormalPiece");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->kindName, "NormalPiece");
  EXPECT_NE(dynamic_cast<NormalPiece*>(k.get()), nullptr);
  EXPECT_TRUE(k->createdByMatch);
  EXPECT_FALSE(k->isSpecial);
  EXPECT_TRUE(k->isDestructible);
  EXPECT_TRUE(k->allowGravity);
  EXPECT_FALSE(k->ignoreReset);
  EXPECT_EQ(k->scorePerCube, 0);
}

// The specials choose their combined power by what the partner's kind says it is.
TEST(Pieces, EveryKindTellsASpecialWhatItIsInACombination) {
  // Both line kinds answer Line, so the role does not give the direction. SpecialSix answers None
  // just like the template, so the role alone cannot tell those two apart.
  const std::pair<const char*, ComboRole> cases[] = {
      {"NormalPiece", ComboRole::Colour},     {"HorizontalPiece", ComboRole::Line}, {"VerticalPiece", ComboRole::Line},
      {"BombPiece", ComboRole::Bomb},         {"SpecialFive", ComboRole::ColourBomb}, {"SpecialSix", ComboRole::None},
      {"TreasurePiece", ComboRole::None},     {"aTemplate1", ComboRole::None},
  };
  for (const auto& [name, role] : cases) {
    auto k = KindTable::instance().makePiece(name);
    ASSERT_NE(k, nullptr) << name;
    EXPECT_EQ(k->comboRole(), role) << name;
  }
}

TEST(Pieces, TheTemplateKindHasNoEffectOnPlay) {
  auto game = TestLevel::fromRows(kLine).pieceMark('t', [] { return std::make_unique<aTemplate1>(); }).build();
  game.advance(0.21);
  EXPECT_EQ(game.eventsNamed("match").size(), 1u);
  // The normal kind holds index 0, so the kind added by the mark comes next.
  PieceDefinition* t = game.gm().pieceTypes[1];
  EXPECT_EQ(t->chanceToSpawnThis(0, 0), nullptr);
  EXPECT_EQ(t->skinToUseDuringSpawn(0, 0), 0);
  // The address is compared: getSkin hands out the kind's own entry, not a copy, so the pointer is
  // good only while the kind lives.
  EXPECT_EQ(t->getSkin(0), &t->skin[0]);
}
