#include <gtest/gtest.h>

#include "TarPanel.h"
#include "scenes/KindTable.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"
#include "support/PanelFixture.h"

using namespace gf;
using namespace gf::test;

namespace {
// The test kind's line in the kind table: all that the loader, the scene and the editor learn
// of it besides its class.
const bool kTarListed = [] {
  KindTable::instance().add(PanelKind{.name = "TarPanel", .make = makePanelKind<TarPanel>, .mark = 'J', .skins = 2,
                                      .picture = "locked", .traits = {.isSwitchable = false, .isStealable = false}});
  return true;
}();

LevelLoad parseTarLevel(const std::string& panelsAndLayout) {
  return parseLevel(R"({"gameManager": {"boardWidth": 3, "boardHeight": 2}, )" + panelsAndLayout + "}", "levels/test.json",
                    isPieceKindName);
}
}  // namespace

// A level file names the kind, writes its cells with the table's mark and gets the table's
// number of skins; the list of known kinds in a message includes it.
TEST(KindTable, AKindAddedWithOneLineIsReadFromALevelFile) {
  ASSERT_TRUE(kTarListed);
  const LevelLoad l = parseTarLevel(R"("panels": [{"kind": "BasicPanel"}, {"kind": "TarPanel"}],
                               "layout": {"panelRows": [". J2 .", "J . ."]})");
  ASSERT_TRUE(l.ok()) << l.error;
  ASSERT_EQ(l.level->panels.size(), 2u);
  EXPECT_EQ(l.level->panels[1].mark, 'J');
  EXPECT_EQ(l.level->panels[1].skins, 2);
  ASSERT_TRUE(l.level->layout);
  EXPECT_EQ(l.level->layout->panelArray, (std::vector<int>{0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(l.level->layout->pStrength, (std::vector<int>{0, 2, 0, 1, 0, 0}));  // J alone: the kind's own strength

  const LevelLoad misspelt = parseTarLevel(R"("panels": [{"kind": "BasicPanel"}, {"kind": "TarPanell"}])");
  ASSERT_FALSE(misspelt.ok());
  EXPECT_NE(misspelt.error.find("no panel kind is called \"TarPanell\" (there are BasicPanel, "), std::string::npos) << misspelt.error;
  EXPECT_NE(misspelt.error.find(", aTemplate2, TarPanel)"), std::string::npos) << misspelt.error;
}

// On a drawn board the tar's gem keeps its place: no swap moves it and nothing falls out of
// it into the empty cell below, while the column beside it falls as usual. A line through it
// clears the gem and wears the tar away.
TEST(KindTable, ATestKindPlaysOnADrawnBoard) {
  auto level = [] {
    return TestLevel::fromRows({
                                   "G  B  Y  P",
                                   "R  YJ B  O",
                                   "B  .  .  Y",
                               })
        .colours(6)
        .configure(noReshuffle())
        .panelMark('J', tableKind("TarPanel"));
  };
  {
    auto game = level().build();
    PanelDefinition& tar = *game.cell(1, 1).panel->pnd;
    EXPECT_EQ(tar.kindName, "TarPanel");
    EXPECT_FALSE(tar.traits.isSwitchable);
    game.settle();
    EXPECT_TRUE(rowsMatch(game.rows(), {"? ? ? P",
                                        "R Y ? O",
                                        "B . B Y"}));
    game.drag(1, 1, SwitchedWith::LEFT);
    game.advance(1);
    EXPECT_EQ(game.cell(1, 1).piece->slotNum, 3);  // still the yellow gem
    EXPECT_EQ(game.cell(0, 1).piece->slotNum, 0);  // and the red beside it
  }
  {
    auto game = TestLevel::fromRows({
                                        "G  B  Y",
                                        "R  RJ R",
                                        "B  Y  G",
                                    })
                    .colours(6)
                    .configure(noReshuffle())
                    .panelMark('J', tableKind("TarPanel"))
                    .build();
    game.advance(0.5);
    EXPECT_EQ(game.eventsNamed("match").size(), 1u);
    EXPECT_EQ(game.cell(1, 1).panel->pnd, game.gm().panelTypes[0]);  // worn out: an ordinary cell
  }
}
