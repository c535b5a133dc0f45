#include <gtest/gtest.h>

#include "panels/EmptyPanel.h"
#include "panels/FrostPanel.h"
#include "panels/LockedPanel.h"
#include "scenes/KindTable.h"
#include "panels/PortalA.h"
#include "panels/PortalB.h"
#include "panels/RockPanel.h"
#include "panels/ShadedPanel.h"
#include "panels/aTemplate2.h"
#include "support/PanelFixture.h"

using namespace gf;
using namespace gf::test;

// The answers of every kind that do not depend on the board around the cell, asked of a
// cell of that kind: Matchable, Switchable, Destructible, sTealable, Fillable, sOlid (a
// lower-case letter is a no), and whether a hit and a splash are taken.
TEST(PanelContract, EveryKindAnswersItsQuestions) {
  struct Case {
    const char* kind;
    const char* answers;
    bool hit, splash;
  } cases[] = {
      {"BasicPanel", "MSDTFo", false, false},  {"EmptyPanel", "MsDTfo", false, false},
      {"LockedPanel", "MsDTFo", true, false},  {"RockPanel", "msdtfO", true, true},
      {"ShadedPanel", "MSDTFo", true, false},  {"FrostPanel", "msdtFO", true, true},
      {"PortalA", "msDtFO", false, false},     {"PortalB", "msDTFo", false, false},
      {"aTemplate2", "MSDTFo", true, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(KindTable::instance().panel(c.kind)) << c.kind;
    const std::string name = c.kind;
    auto game = TestLevel::fromRows({"R.X G"})
                    .panelMark('X', [name] { return KindTable::instance().makePanel(name); })
                    .configure(strengths({"3 1"}))
                    .build();
    Board& cell = game.cell(0, 0);
    PanelDefinition& k = *cell.panel->pnd;
    ASSERT_EQ(k.kindName, name);
    std::string got;
    got += k.isMatchable(*cell.panel) ? 'M' : 'm';
    got += k.isSwitchable(*cell.panel) ? 'S' : 's';
    got += k.isDestructible(*cell.panel) ? 'D' : 'd';
    got += k.isStealable(*cell.panel) ? 'T' : 't';
    got += k.isFillable(*cell.panel) ? 'F' : 'f';
    got += k.isSolid(*cell.panel) ? 'O' : 'o';
    EXPECT_EQ(got, c.answers) << c.kind;
    EXPECT_EQ(cell.panel->splashDamage(), c.splash) << c.kind;
    EXPECT_EQ(cell.panel->gotHit(), c.hit) << c.kind;
  }
}

// Kinds as the kind table makes them come ready for their part; a plain new kind has the
// contract's defaults.
TEST(PanelContract, KindsComeConfiguredForTheirPart) {
  struct Case {
    const char* kind;
    bool inFront, startingPiece, defaultPanel;
    int strength;
  } cases[] = {
      {"BasicPanel", false, true, true, 0},   {"aTemplate2", false, true, true, 0},
      {"EmptyPanel", false, false, false, 0}, {"LockedPanel", true, true, true, 1},
      {"RockPanel", false, false, true, 1},   {"ShadedPanel", false, true, true, 1},
      {"FrostPanel", true, true, true, 1},    {"PortalA", false, true, true, 1},
      {"PortalB", false, true, true, 1},
  };
  for (const auto& c : cases) {
    auto k = KindTable::instance().makePanel(c.kind);
    ASSERT_TRUE(k) << c.kind;
    EXPECT_EQ(k->isInFront, c.inFront) << c.kind;
    EXPECT_EQ(k->hasStartingPiece, c.startingPiece) << c.kind;
    EXPECT_EQ(k->hasDefaultPanel, c.defaultPanel) << c.kind;
    EXPECT_FALSE(k->hasNoSkin) << c.kind;
    EXPECT_EQ(k->defaultStrength, c.strength) << c.kind;
    EXPECT_TRUE(k->skin.empty()) << c.kind;
  }
}

// The skin shown follows the strength left (skin[min(n - 1, |durability|)]) and the panel
// turns into the level's first kind once worn below 0, keeping its piece.
TEST(PanelContract, StrengthPicksTheSkinUntilThePanelTurnsBasic) {
  struct Case {
    const char* what;
    int strength, skins;
    bool twoPointsPerHit;
    std::vector<std::string> shownAfterEachHit;  // first: at game start
  } cases[] = {
      {"strength 3, three skins", 3, 3, false, {"panel/locked/2", "panel/locked/1", "panel/locked/0", ""}},
      {"strength 1", 1, 3, false, {"panel/locked/0", ""}},
      {"strength 0 starts at -1", 0, 3, false, {"panel/locked/1", ""}},
      {"strength beyond the skins", 5, 2, false, {"panel/locked/1", "panel/locked/1", "panel/locked/1", "panel/locked/1", "panel/locked/0", ""}},
      {"template kind, strength 2", 2, 3, true, {"panel/basic/1", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto build = TestLevel::fromRows({"RX G B"}).configure(strengths({std::to_string(c.strength) + " 1 1"}));
    build.panelMark('X', c.twoPointsPerHit ? kind<aTemplate2>("aTemplate2", c.skins) : kind<LockedPanel>("LockedPanel", c.skins));
    auto game = build.build();
    Board& cell = game.cell(0, 0);
    for (std::size_t i = 0; i < c.shownAfterEachHit.size(); ++i) {
      if (i > 0) {
        EXPECT_TRUE(cell.panel->gotHit());
      }
      EXPECT_EQ(skinShown(cell), c.shownAfterEachHit[i]) << "after hit " << i;
    }
    EXPECT_EQ(cell.panel->pnd, game.gm().panelTypes[0]);
    EXPECT_EQ(cell.panel->durability, 0);
    EXPECT_TRUE(cell.isFilled()) << "the piece stays when the panel turns basic";
    EXPECT_FALSE(cell.panel->gotHit()) << "a basic panel never takes a hit";
    EXPECT_EQ(cell.panel->durability, 0);
  }
}

// The three visuals stand at their depths: front before the piece, back and default behind.
TEST(PanelContract, VisualsStandAtTheirDepths) {
  auto game = TestLevel::fromRows({"RF RS"})
                  .panelMark('F', kind<FrostPanel>("FrostPanel"))
                  .panelMark('S', kind<ShadedPanel>("ShadedPanel"))
                  .build();
  const float size = game.gm().size;
  BoardPanel& frost = *game.cell(0, 0).panel;
  BoardPanel& shade = *game.cell(1, 0).panel;
  ASSERT_TRUE(frost.frontPanel && !frost.backPanel && frost.defaultPanel);
  ASSERT_TRUE(shade.backPanel && !shade.frontPanel && shade.defaultPanel);
  const float k = frost.frontPanel->localScale().z;
  EXPECT_FLOAT_EQ(frost.frontPanel->localPosition().z, -2 * size * k);
  EXPECT_FLOAT_EQ(shade.backPanel->localPosition().z, 2 * size * k);
  EXPECT_FLOAT_EQ(shade.defaultPanel->localPosition().z, 4 * size * k);
  EXPECT_EQ(frost.frontPanel->localPosition().x, game.cell(0, 0).localPos.x);
  EXPECT_EQ(game.cell(0, 0).piece->thisPiece->localPosition().z, 0.f);
}

// Every accepted hit and splash is traced with the strength left, and so is the turn to basic.
TEST(PanelContract, HitsAndWearAreTraced) {
  auto game = TestLevel::fromRows({".K G"}).panelMark('K', kind<RockPanel>("RockPanel")).configure(strengths({"2 1"})).build();
  game.gm().panelTypes[0]->kindName = "BasicPanel";
  game.events.clear();
  game.cell(0, 0).panel->splashDamage();
  game.cell(0, 0).panel->splashDamage();
  std::vector<std::string> seen;
  for (auto& e : game.eventsNamed("panel"))
    seen.push_back(e.data["cell"].dump() + " " + e.data["kind"].get<std::string>() + " " +
                   std::to_string(e.data["durability"].get<int>()) + " " + e.data["change"].get<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"[0,0] RockPanel 0 splash", "[0,0] RockPanel -1 splash", "[0,0] BasicPanel 0 basic"}));
  ASSERT_FALSE(game.sounds().empty());
  EXPECT_EQ(game.sounds().back(), "ROCKP");
}
