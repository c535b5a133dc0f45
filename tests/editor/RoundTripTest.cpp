// Opening a level and saving it without a change gives the same bytes; an edit changes one
// line; flat arrays come back as drawn rows that load to the same level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorModel.h"
#include "scenes/LevelScene.h"

namespace gf::editor {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the line endings as they are on disk, so the byte comparisons below see a
// changed newline too. A file that can't be opened reads as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<fs::path> gameLevels() {
  std::vector<fs::path> out;
  for (const char* mode : {"classic", "adventure"})
    for (const auto& e : fs::directory_iterator(fs::path(GEMFALL_SOURCE_DIR) / "levels" / mode)) out.push_back(e.path());
  // Directory iteration has no set order; sorting makes each run visit the levels in the same
  // sequence.
  std::sort(out.begin(), out.end());
  return out;
}

// Splits at newlines and drops them, so a missing newline at the very end goes unseen: "a\nb\n"
// and "a\nb" both give two lines.
std::vector<std::string> linesOf(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(EditorRoundTrip, EveryGameLevelSavesUnchangedByteForByte) {
  const auto files = gameLevels();
  // Stops here if a folder lost or gained a level; without the count, an empty list would pass the
  // loop having checked nothing.
  ASSERT_EQ(files.size(), 160u);
  for (const fs::path& p : files) {
    std::string error;
    std::optional<EditorModel> m = openForEditing(p.string(), &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->text(), readFile(p)) << p;
    EXPECT_TRUE(m->validation().ok()) << p;
  }
}

TEST(EditorRoundTrip, OneCellPaintedIsOneLineOfTheFile) {
  int checked = 0;
  for (const fs::path& p : gameLevels()) {
    std::optional<EditorModel> m = openForEditing(p.string(), nullptr);
    ASSERT_TRUE(m);
    // The conditional yields a temporary copy, kept alive by the reference, so this list stays as
    // it was read while the model is painted below.
    const Json& panels = m->document().json().contains("panels") ? m->document().json()["panels"] : Json();
    // Entry 1 is used below, so two entries are needed. Painting a kind not yet listed would also
    // lengthen the panel list, and more than one line would differ.
    if (!panels.is_array() || panels.size() < 2) continue;
    // A kind the level already has, on an ordinary cell.
    Tool t;
    t.kind = Tool::Kind::Panel;
    t.name = panels[1]["kind"];
    t.strength = 2;
    const auto before = linesOf(m->text());
    bool painted = false;
    // Both loop heads test painted, so the search ends at the first cell that accepts the panel. A
    // second painted cell could change a second line.
    for (int y = 0; y < m->document().height() && !painted; ++y)
      for (int x = 0; x < m->document().width() && !painted; ++x)
        if (m->document().at(x, y).panel == ".") painted = m->paint(x, y, t);
    ASSERT_TRUE(painted) << p;
    const auto after = linesOf(m->text());
    // Must hold before the loop below, which indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size()) << p;
    int differ = 0;
    for (std::size_t i = 0; i < after.size(); ++i) differ += after[i] != before[i];
    EXPECT_EQ(differ, 1) << p;
    ++checked;
  }
  // Skipped levels aren't counted, so this keeps the skip above from quietly emptying the test.
  EXPECT_GT(checked, 100);
}

TEST(EditorRoundTrip, AFirstObstacleGetsItsSectionsAndLoads) {
  const fs::path p = fs::path(GEMFALL_SOURCE_DIR) / "levels" / "classic" / "001.json";
  std::optional<EditorModel> m = openForEditing(p.string(), nullptr);
  ASSERT_TRUE(m);
  ASSERT_FALSE(m->document().json().contains("layout"));
  Tool rock;
  rock.kind = Tool::Kind::Panel;
  rock.name = "RockPanel";
  m->paint(2, 2, rock);
  // The message is evaluated only on failure, when there should be a finding to read; findings[0]
  // is not touched for a level that loads.
  ASSERT_TRUE(m->validation().ok()) << m->validation().findings[0].text;
  const LevelData& d = *m->validation().level;
  ASSERT_TRUE(d.layout);
  const int w = d.gameManager.boardWidth, h = d.gameManager.boardHeight;
  // The loaded array runs from the top row down while the editor's y counts from the bottom, hence
  // h - 1 - y. On a 9 by 9 board, [2, 2] is entry 6 * 9 + 2 = 56. The entry is itself an index
  // into the level's panel list.
  EXPECT_EQ(d.panels[std::size_t(d.layout->panelArray[std::size_t((h - 1 - 2) * w + 2)])].kind, "RockPanel");
  // The sections sit where the game's levels have them: panels after pieces, layout after panels.
  std::vector<std::string> keys;
  // The order check relies on Json keeping keys in the order of the text; sorted keys would put
  // layout before panels.
  const Json written = Json::parse(m->text());
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  const auto pos = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_EQ(pos("panels"), pos("pieces") + 1);
  EXPECT_EQ(pos("layout"), pos("panels") + 1);
  // Erased again, the file is the one that was read.
  m->erase(2, 2);
  Json j = m->document().json();
  EXPECT_NE(m->text(), readFile(p));  // the panel list it gained stays
  // One undo takes back the erase, the second the paint along with the sections it added.
  m->undo();
  m->undo();
  EXPECT_EQ(m->text(), readFile(p));
}

TEST(EditorRoundTrip, FlatArraysAreWrittenAsRowsThatLoadTheSame) {
  // Two rows of three cells, top row first. Each layer is lopsided, so a flip that missed one
  // would show up in the comparison.
  const std::string flat = R"({"gameManager": {"boardWidth": 3, "boardHeight": 2, "NumOfActiveType": 4},
    "pieces": [{"kind": "NormalPiece"}, {"kind": "BombPiece"}],
    "panels": [{"kind": "BasicPanel"}, {"kind": "LockedPanel"}, {"kind": "PortalA"}, {"kind": "PortalB"}],
    "layout": {"panelArray": [1, 0, 2, 0, 3, 0], "pStrength": [2, 0, 1, 0, 1, 0],
               "pieceArray": [0, 1, 0, 0, 0, 0], "colorArray": [1, 1, 0, 0, 0, 2]}})";
  auto d = LevelDocument::parse(flat);
  ASSERT_TRUE(d);
  EditorModel m(*d, "flat.json");
  // Goes straight to the game's loader, so the expected values don't depend on the editor's own
  // reading of the flat arrays.
  const LevelLoad before = parseLevel(flat, "flat.json", isPieceKindName);
  ASSERT_TRUE(before.ok()) << before.error;
  // Unchanged, the flat file stays flat.
  EXPECT_EQ(m.text().find("panelRows"), std::string::npos);
  // Mirrored, every layer is drawn as rows, and loads as the mirror image of the flat one.
  m.flipLeftRight();
  const std::string rows = m.text();
  EXPECT_NE(rows.find("\"panelRows\""), std::string::npos);
  EXPECT_EQ(rows.find("panelArray"), std::string::npos);
  EXPECT_EQ(rows.find("pStrength"), std::string::npos);
  const LevelLoad after = parseLevel(rows, "flat.json", isPieceKindName);
  ASSERT_TRUE(after.ok()) << after.error << "\n" << rows;
  const LayoutData& a = *after.level->layout;
  const LayoutData& b = *before.level->layout;
  for (int i = 0; i < 6; ++i) {
    // i / 3 * 3 is the start of the row and 2 - i % 3 the column counted from the other side: 0
    // maps to 2, 4 to itself, 5 to 3.
    const int mirrored = i / 3 * 3 + (2 - i % 3);
    EXPECT_EQ(a.panelArray[std::size_t(i)], b.panelArray[std::size_t(mirrored)]) << i;
    // Strengths 0 and 1 count as equal here: the flat file has 0 on its plain cells, and the drawn
    // rows need not bring that 0 back.
    EXPECT_EQ(std::max(a.pStrength[std::size_t(i)], 1), std::max(b.pStrength[std::size_t(mirrored)], 1)) << i;
    EXPECT_EQ(a.pieceArray[std::size_t(i)], b.pieceArray[std::size_t(mirrored)]) << i;
    EXPECT_EQ(a.colorArray[std::size_t(i)], b.colorArray[std::size_t(mirrored)]) << i;
  }
}

TEST(EditorRoundTrip, DrawnRowsGoOnePerLineEvenOnASmallBoard) {
  EditorModel m(LevelDocument::blank(3, 2), "small.json");
  Tool rock;
  rock.kind = Tool::Kind::Panel;
  rock.name = "RockPanel";
  m.paint(0, 0, rock);
  Tool red;
  red.kind = Tool::Kind::Colour;
  // The colour is left at the tool's default, which the board row below expects to be written as
  // R.
  m.paint(2, 1, red);
  const std::string text = m.text();
  // [0, 0] is the bottom left cell, so its R stands in the last row. These rows sit inside layout
  // and are indented two spaces deeper than the board's, which is a top-level section.
  EXPECT_NE(text.find("\"panelRows\": [\n      \".  .  .\",\n      \"R  .  .\"\n    ]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"board\": [\n    \"? ? R\",\n    \"? ? ?\"\n  ]"), std::string::npos) << text;
  // Short lists of numbers stay on one line.
  EXPECT_NE(text.find("{\"boardWidth\": 3, \"boardHeight\": 2}"), std::string::npos) << text;
}

TEST(EditorRoundTrip, SampleLevelsOpenAndLoad) {
  for (const auto& e : fs::directory_iterator(fs::path(GEMFALL_SOURCE_DIR) / "levels" / "samples")) {
    std::optional<EditorModel> m = openForEditing(e.path().string(), nullptr);
    ASSERT_TRUE(m) << e.path();
    EXPECT_TRUE(m->validation().ok()) << e.path();
    // Written out and read again, the editor sees the same board.
    auto again = LevelDocument::parse(m->text());
    ASSERT_TRUE(again);
    // Compares cells, not text, so a sample may be laid out differently from what the editor
    // writes as long as the board it describes survives.
    EXPECT_EQ(again->cells(), m->document().cells()) << e.path();
  }
}

}  // namespace
}  // namespace gf::editor
