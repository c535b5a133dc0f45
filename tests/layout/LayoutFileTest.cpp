/*
 * Feeds small level texts to the level parser and checks what comes back: a layout, an error
 * message or a list of warnings. Each test splices panel kinds and a layout into JSON, parses it
 * under the name lv.json, and looks at either the error or the parsed level, which is read only
 * once ok() has held. One test goes further and builds a scene from the parsed level, to see the
 * settings arrive on live cells. Both spellings of a layout run from the top row down and from
 * left to right, while cells count y from the bottom, so on this 3 x 2 board entry 4 is cell [1,
 * 0].
 */
#include <gtest/gtest.h>

#include "engine/GameManager.h"
#include "layout/BoardLayout.h"
#include "engine/BoardPanel.h"
#include "engine/PanelDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

using namespace gf;

namespace {
// A 3 x 2 level with four colours, a special piece kind, and the given panels and layout.
std::string level(const std::string& panels, const std::string& layout) {
  // NumOfActiveType 4 is the upper bound for colour numbers, and the two piece kinds leave index 1
  // as the only valid preset, since 0 means no preset piece. The expected messages quote these
  // numbers, so a change here changes them too.
  std::string s = R"({"gameManager": {"boardWidth": 3, "boardHeight": 2, "NumOfActiveType": 4},
    "pieces": [{"kind": "NormalPiece"}, {"kind": "aTemplate1"}])";
  // Both arguments are raw JSON. An empty string leaves the key out altogether, which differs from
  // passing "[]", a list the parser rejects. As the text is pasted unchecked, a caller can also
  // append a further top-level key after the panels, as the case with "board" does.
  if (!panels.empty()) s += R"(, "panels": )" + panels;
  if (!layout.empty()) s += R"(, "layout": )" + layout;
  return s + "}";
}
// The order sets the indices: basic 0, rock 1, entrance 2, exit 3. Their marks in the drawn rows
// are ". R A B". Only the rock names a default strength, 2, so that a bare R can be told from R1.
const std::string kPanels = R"([{"kind": "BasicPanel"}, {"kind": "RockPanel", "defaultStrength": 2}, {"kind": "PortalA"}, {"kind": "PortalB"}])";

// The name passed here is the prefix of every expected error and warning below.
LevelLoad parse(const std::string& text) { return parseLevel(text, "lv.json", nullptr); }
}  // namespace

// The drawn rows and the flat arrays are two spellings of the same layout, in the cell order.
TEST(LayoutFile, RowsAndArraysGiveTheSameLayout) {
  // The tokens cover the different spellings: uneven spacing, a mark with and without a strength,
  // a piece by name and by index, and a random colour as "." and as "0".
  const auto rows = parse(level(kPanels, R"({
      "panelRows": ["R  .  B3", ". R1 A3"],
      "pieceRows": [".  aTemplate1 .", ". . 1"],
      "colorRows": ["1 . 4", "0 2 ."]})"));
  // The same cells as numbers: "R  .  B3" is kinds 1, 0, 3 with strengths 2, 0, 3, and ". R1 A3"
  // is kinds 0, 1, 2 with strengths 0, 1, 3.
  const auto arrays = parse(level(kPanels, R"({
      "panelArray": [1, 0, 3, 0, 1, 2], "pStrength": [2, 0, 3, 0, 1, 3],
      "pieceArray": [0, 1, 0, 0, 0, 1], "colorArray": [1, 0, 4, 0, 2, 0]})"));
  ASSERT_TRUE(rows.ok()) << rows.error;
  ASSERT_TRUE(arrays.ok()) << arrays.error;
  const LayoutData& a = *rows.level->layout;
  const LayoutData& b = *arrays.level->layout;
  EXPECT_EQ(a.panelArray, b.panelArray);
  EXPECT_EQ(a.pStrength, b.pStrength) << "a mark without a number takes the kind's default strength";
  EXPECT_EQ(a.pieceArray, b.pieceArray);
  EXPECT_EQ(a.colorArray, b.colorArray);
  // Neither text gives limits, so the parser fills in one zero for each of the four panel kinds.
  EXPECT_EQ(a.randomPanelLimit, (std::vector<int>{0, 0, 0, 0}));
  // The exit B3 stands right above its own entrance: a ring of one pair, warned about.
  EXPECT_EQ(rows.level->warnings, arrays.level->warnings);
  ASSERT_EQ(rows.level->warnings.size(), 1u);
  // A3 is the last token of the bottom row, cell [2, 0], and B3 the last of the top row, cell [2,
  // 1]. A piece leaving the exit falls straight back into the entrance.
  EXPECT_NE(rows.level->warnings[0].find("portals form a ring: cell [2, 0] (entrance) to cell [2, 1] (exit)"), std::string::npos);
}

// Every rule of the layout is checked at load; the message names the file, the field, the
// cell and what was expected.
TEST(LayoutFile, FaultsAreNamedWithTheirCell) {
  // Each case breaks one rule. The first six fail in the panel list and need no layout; the rest
  // use good panels with a faulty layout, apart from the last, where the layout is good and the
  // board row asks for a gem on a rock.
  struct Case {
    std::string panels, layout, message;
  } cases[] = {
      {R"([{"kind": "Lava"}])", "", "lv.json: panels[0].kind: no panel kind is called \"Lava\""},
      {R"([])", "", "lv.json: panels: expected a list of 1 to 32 panel kinds"},
      {R"([{"kind": "RockPanel"}, {"kind": "RockPanel"}])", "", "lv.json: panels[1]: expected a \"mark\" of its own: 'R' already stands for panels[0]"},
      {R"([{"kind": "RockPanel", "mark": "7"}])", "", "lv.json: panels[0].mark: expected one letter or sign (not a digit)"},
      {R"([{"kind": "RockPanel", "defaultStrength": -1}])", "", "lv.json: panels[0].defaultStrength: expected a whole number from 0 to 99"},
      {R"([{"kind": "RockPanel", "strength": 1}])", "", "lv.json: panels[0].strength: unknown field"},
      {kPanels, R"({"panelArray": [0, 0, 0, 0, 0]})", "lv.json: layout.panelArray: expected 6 entries (gameManager.boardWidth 3 x gameManager.boardHeight 2), found 5"},
      {kPanels, R"({"panelArray": [0, 0, 0, 0, 4, 0]})", "lv.json: layout.panelArray[4]: cell [1, 0]: expected a panel kind index from 0 to 3 (an entry of \"panels\"), found 4"},
      {kPanels, R"({"panelArray": [0, 0, 0, 0, 0, "R"]})", "lv.json: layout.panelArray[5]: cell [2, 0]: expected a whole number, found \"R\""},
      {kPanels, R"({"pStrength": [0, 0, -2, 0, 0, 0]})", "lv.json: layout.pStrength[2]: cell [2, 1]: expected a strength from 0 to 99, found -2"},
      {kPanels, R"({"pieceArray": [0, 0, 0, 2, 0, 0]})", "lv.json: layout.pieceArray[3]: cell [0, 0]: expected 0 (no preset piece) or a piece kind index from 1 to 1, found 2"},
      {kPanels, R"({"colorArray": [0, 5, 0, 0, 0, 0]})", "lv.json: layout.colorArray[1]: cell [1, 1]: expected 0 (random) or a colour number from 1 to 4 (gameManager.NumOfActiveType), found 5"},
      {kPanels, R"({"panelRows": [". . .", ". X ."]})", "lv.json: layout.panelRows[1]: token 2 (cell [1, 0]): \"X\": expected the mark of a panel kind (. R A B), optionally followed by its strength"},
      {kPanels, R"({"panelRows": [". . .", ". R2x ."]})", "lv.json: layout.panelRows[1]: token 2 (cell [1, 0]): \"R2x\""},
      {kPanels, R"({"panelRows": [". . ."]})", "lv.json: layout.panelRows: expected 2 rows (gameManager.boardHeight) of 3 tokens (gameManager.boardWidth), top row first, found 1 row"},
      {kPanels, R"({"panelRows": [". . .", ". ."]})", "lv.json: layout.panelRows[1]: expected 3 tokens (gameManager.boardWidth), found 2"},
      {kPanels, R"({"pieceRows": [". . Bomb", ". . ."]})", "lv.json: layout.pieceRows[0]: token 3 (cell [2, 1]): \"Bomb\": expected \".\" (no preset piece) or a later kind of \"pieces\" by name or index (aTemplate1)"},
      {kPanels, R"({"colorRows": [". . .", "x . ."]})", "lv.json: layout.colorRows[1]: token 1 (cell [0, 0]): \"x\": expected \".\" (random) or a colour number from 1 to 4"},
      {kPanels, R"({"panelArray": [0, 0, 0, 0, 0, 0], "panelRows": [". . .", ". . ."]})", "lv.json: layout.panelRows: expected either layout.panelArray or layout.panelRows, not both"},
      {kPanels, R"({"randomOnStart": true})", "lv.json: layout.randomPanelLimit: expected one limit per entry of \"panels\" (4) when layout.randomOnStart is true"},
      {kPanels, R"({"randomPanelLimit": [0, 3]})", "lv.json: layout.randomPanelLimit: expected a list of 4 whole numbers, one per entry of \"panels\""},
      {kPanels, R"({"randomPanelLimit": [0, 3, -1, 0]})", "lv.json: layout.randomPanelLimit[2]: expected a whole number from 0 to 4096, found -1"},
      {kPanels, R"({"panelRow": []})", "lv.json: layout.panelRow: unknown field"},
      {kPanels + R"(, "board": ["? ? ?", "? R ?"])", R"({"panelRows": [". . .", ". R ."]})", "lv.json: board[1]: token 2: cell [1, 0] is RockPanel, which holds no gem (layout): expected \"?\""},
  };
  for (const auto& c : cases) {
    const auto l = parse(level(c.panels, c.layout));
    ASSERT_FALSE(l.ok()) << c.message;
    // Only the beginning has to match, so a case may stop early, as the one for "R2x" does right
    // after the token. An error shorter than the expected text fails the comparison, because
    // substr cuts at the end of the string.
    EXPECT_EQ(l.error.substr(0, c.message.size()), c.message);
  }
}

// A portal entrance without an exit of its strength loads, with a warning naming the cell.
TEST(LayoutFile, AnUnpairedEntranceIsAWarning) {
  // An entrance uses the first exit of its strength, searching by x and then by y, even if a later
  // one would work. In the second case the exits are [2, 0] and [2, 1]; the lower one is taken,
  // nothing lies below it, and the warning follows although [2, 1] has a cell beneath. A bare A or
  // B has strength 1 here.
  struct Case {
    const char* rows;
    std::vector<std::string> warnings;
  } cases[] = {
      {R"(["A2 . B2", ". . ."])", {}},
      {R"(["A . B", ". . B"])", {"lv.json: layout: cell [0, 1]: the exit of this portal entrance, cell [2, 0], has no cell downstream; the entrance will take no pieces"}},
      {R"(["A2 . B3", ". A3 ."])", {"lv.json: layout: cell [0, 1]: portal entrance of strength 2 has no exit (PortalB) of that strength; it will take no pieces"}},
      {R"(["A . .", ". . ."])", {"lv.json: layout: cell [0, 1]: portal entrance of strength 1 has no exit (PortalB) of that strength; it will take no pieces"}},
      {R"(["A B .", ". . B"])", {}},  // the first exit by x, then y, is [1, 1]
      {R"(["A . .", ". . B"])", {"lv.json: layout: cell [0, 1]: the exit of this portal entrance, cell [2, 0], has no cell downstream; the entrance will take no pieces"}},
      {R"([". . .", ". R ."], "pieceRows": [". . .", ". 1 ."])", {"lv.json: layout: cell [1, 0] is RockPanel, which holds no gem; its preset piece is never placed"}},
  };
  for (const auto& c : cases) {
    // The rows are pasted in without a closing brace, which lets the last case add "pieceRows"
    // behind its panel rows.
    const auto l = parse(level(kPanels, std::string(R"({"panelRows": )") + c.rows + "}"));
    ASSERT_TRUE(l.ok()) << l.error;
    // The whole list is compared, so an unexpected extra warning fails as well, and an empty list
    // means the layout loads silently.
    EXPECT_EQ(l.level->warnings, c.warnings) << c.rows;
  }
}

// A level scene gets the file's kinds with their settings and skins, and its cells the
// layout's panels and strengths.
TEST(LayoutFile, TheSceneGetsTheKindsAndTheLayout) {
  // The top row is cells [0, 1] to [2, 1], so R3 stands at [0, 1], the hole at [2, 1] and the bare
  // R at [1, 0]. The settings given for rock and hole are the ones looked for on the built kinds
  // further down.
  const auto l = parse(level(R"([{"kind": "BasicPanel"}, {"kind": "RockPanel", "skins": 2, "isInFront": true},
                                 {"kind": "EmptyPanel", "mark": "o", "hasStartingPiece": true}])",
                             R"({"panelRows": ["R3 . o", ". R ."], "randomPanelLimit": [0, 1, 2]})"));
  ASSERT_TRUE(l.ok()) << l.error;
  Log::setEcho(false);
  Engine engine;
  buildLevelScene(engine, *l.level);
  // The cells and their panels are looked at only after one frame of zero length has run.
  engine.frame(0);
  GameManager* gm = findGameManager(engine);
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->panelTypes.size(), 3u);
  PanelDefinition& rock = *gm->panelTypes[1];
  EXPECT_EQ(rock.kindName, "RockPanel");
  EXPECT_TRUE(rock.isInFront);
  // In the file "skins" is a count; on the built kind it becomes that many entries.
  EXPECT_EQ(rock.skin.size(), 2u);
  EXPECT_TRUE(gm->panelTypes[2]->hasStartingPiece);
  // Pointers are compared, not names: the cell must refer to the very kind object held in
  // panelTypes.
  EXPECT_EQ(gm->cell(0, 1)->panel->pnd, &rock);
  // A panel starts with one point less than its strength in the file, since it turns basic only
  // when worn below 0. R3 therefore starts at 2, and a rock of strength 1 at 0.
  EXPECT_EQ(gm->cell(0, 1)->panel->durability, 2);
  EXPECT_EQ(gm->cell(1, 0)->panel->durability, 0) << "the rock's own default strength, 1";
  EXPECT_EQ(gm->cell(2, 1)->panel->pnd, gm->panelTypes[2]);
  // The hole holds a piece at the start only because the file sets hasStartingPiece on its kind;
  // the rock, without that setting, stays empty.
  EXPECT_TRUE(gm->cell(2, 1)->isFilled());
  EXPECT_FALSE(gm->cell(0, 1)->isFilled());
  // The visual in front exists because the file sets isInFront for the rock.
  ASSERT_NE(gm->cell(0, 1)->panel->frontPanel, nullptr);
  auto& layout = *gm->object().get<BoardLayout>();
  ASSERT_EQ(layout.randomPanelLimit.size(), 3u);
  // The limits keep the order of the panel list, and each carries the name of its kind beside the
  // number.
  EXPECT_EQ(layout.randomPanelLimit[2].randomLimit, 2);
  EXPECT_EQ(layout.randomPanelLimit[1].name, "RockPanel");
  Log::setEcho(true);
}

// A ring of portals (each exit leading into the next entrance, the last back to the first)
// leads nowhere in play; the loader names its cells, and every entrance whose way out only
// reaches the ring, so the designer hears of it before anyone plays.
TEST(LayoutFile, ARingOfPortalsIsAWarningNamingItsCells) {
  const std::string panels = R"([{"kind": "BasicPanel"}, {"kind": "PortalA"}, {"kind": "PortalB"}])";
  // To trace a case, go from an entrance to the exit of its strength, then one cell along gravity,
  // and repeat. In the first, A2 at [0, 1] leads to B2 at [1, 2], down to A3 at [1, 1], on to B3
  // at [0, 2] and down to [0, 1] again. In the chain that is fine, A3 at [1, 0] comes out above
  // A2, whose exit drops onto the plain cell [1, 1].
  struct Case {
    const char* gravity;
    const char* rows;
    std::vector<std::string> warnings;
  } cases[] = {
      // Two pairs, each exit above the other pair's entrance.
      {"DOWN", R"(["B3 B2 .", "A2 A3 .", ". . ."])",
       {"lv.json: layout: portals form a ring: cell [0, 1] (entrance) to cell [1, 2] (exit), then cell [1, 1] (entrance) "
        "to cell [0, 2] (exit), then back to cell [0, 1]; pieces would only go round, so none comes through these portals"}},
      // The same cells under UP gravity lead out of the board's top: no ring.
      {"UP", R"(["B3 B2 .", "A2 A3 .", ". . ."])",
       {"lv.json: layout: cell [0, 1]: the exit of this portal entrance, cell [1, 2], has no cell downstream; the entrance will take no pieces",
        "lv.json: layout: cell [1, 1]: the exit of this portal entrance, cell [0, 2], has no cell downstream; the entrance will take no pieces"}},
      // One pair whose exit is above its own entrance, and a second entrance of its strength.
      {"DOWN", R"([". . .", "B . .", "A . A"])",
       {"lv.json: layout: portals form a ring: cell [0, 0] (entrance) to cell [0, 1] (exit), then back to cell [0, 0]; "
        "pieces would only go round, so none comes through these portals",
        "lv.json: layout: cell [2, 0]: the way out of this portal entrance leads into the ring of portals at cell [0, 0]; "
        "it will take no pieces"}},
      // A chain that ends on an ordinary cell is fine.
      {"DOWN", R"(["B3 B2 .", "A2 . .", ". A3 ."])", {}},
      {"RIGHT", R"([". . .", "A2 B2 .", ". . ."])", {}},
      {"LEFT", R"([". . .", "A2 B2 .", ". . ."])",
       {"lv.json: layout: portals form a ring: cell [0, 1] (entrance) to cell [1, 1] (exit), then back to cell [0, 1]; "
        "pieces would only go round, so none comes through these portals"}},
  };
  for (const auto& c : cases) {
    // The same rows appear under two gravities with different results, so a failure needs both to
    // be identified.
    SCOPED_TRACE(std::string(c.gravity) + " " + c.rows);
    // The text is put together here because level() has a fixed height of 2 and no gravity field.
    const std::string text = std::string(R"({"gameManager": {"boardWidth": 3, "boardHeight": 3, "currentGravity": ")") +
                             c.gravity + R"("}, "panels": )" + panels + R"(, "layout": {"panelRows": )" + c.rows + "}}";
    const auto l = parse(text);
    ASSERT_TRUE(l.ok()) << l.error;
    // The order counts too: with UP gravity the entrance at [0, 1] is reported before the one at
    // [1, 1], and a ring is told starting from its entrance at [0, 1].
    EXPECT_EQ(l.level->warnings, c.warnings);
  }
}
