// The level editor's model: painting, erasing, undo and redo, resizing, mirroring, portal
// pairs, the loader's verdict with its cells, and saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorModel.h"
#include "scenes/LevelFile.h"

namespace gf::editor {
namespace {
namespace fs = std::filesystem;

// A small level: drawn panel rows, top row first.
EditorModel levelOf(const std::vector<std::string>& panelRows, const std::string& extra = "") {
  // The height is the number of rows and the width the number of tokens in the first row, so all
  // rows need equally many tokens. The extra text goes in right after the layout object and must
  // therefore begin with its own comma.
  const int h = int(panelRows.size());
  std::istringstream first(panelRows[0]);
  int w = 0;
  for (std::string t; first >> t;) ++w;
  std::string rows;
  for (const auto& r : panelRows) rows += (rows.empty() ? "\"" : ", \"") + r + "\"";
  const std::string text = R"({"comment": "test", "gameManager": {"boardWidth": )" + std::to_string(w) +
                           R"(, "boardHeight": )" + std::to_string(h) + R"(, "NumOfActiveType": 5},
    "panels": [{"kind": "BasicPanel"}, {"kind": "RockPanel"}, {"kind": "LockedPanel"}],
    "layout": {"panelRows": [)" + rows + "]}" + extra + "}";
  auto d = LevelDocument::parse(text);
  EXPECT_TRUE(d.has_value());
  return EditorModel(std::move(*d), "test.json");
}

// The rows as the document writes them, top row first, so index r shows the cells at y = height -
// 1 - r.
std::vector<std::string> panelRows(const EditorModel& m) { return m.document().rowsOf(Layer::Panel); }

Tool panel(const std::string& kind, int strength = 1) {
  Tool t;
  t.kind = Tool::Kind::Panel;
  t.name = kind;
  t.strength = strength;
  return t;
}

TEST(EditorModel, PaintEraseUndoRedoEachStep) {
  EditorModel m = levelOf({". . .", ". . .", ". . ."});
  const auto start = panelRows(m);
  // y counts up from the bottom: in three rows, y = 2 is panelRows[0] and y = 0 is panelRows[2].
  EXPECT_TRUE(m.paint(0, 2, panel("RockPanel", 2)));       // top left
  EXPECT_TRUE(m.paint(2, 0, panel("LockedPanel")));        // bottom right, strength 1: the mark alone
  EXPECT_FALSE(m.paint(2, 0, panel("LockedPanel")));       // the same again changes nothing, and is no step
  // One two-character token widens the columns of the whole layer, so even the rows without R2 are
  // padded. Once it is erased the spacing shrinks again, which is why the expected strings differ
  // in more than the one cell.
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{"R2 .  .", ".  .  .", ".  .  L"}));
  EXPECT_TRUE(m.erase(0, 2));
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". . .", ". . .", ". . L"}));
  EXPECT_FALSE(m.erase(1, 1));  // nothing there

  ASSERT_TRUE(m.undo());  // the erase
  EXPECT_EQ(panelRows(m)[0], "R2 .  .");
  ASSERT_TRUE(m.undo());
  // Three undos reach the start: two paints and one erase. The repeated paint and the erase of an
  // empty cell returned false and left no step behind.
  ASSERT_TRUE(m.undo());
  EXPECT_EQ(panelRows(m), start);
  EXPECT_FALSE(m.undo());
  ASSERT_TRUE(m.redo());
  ASSERT_TRUE(m.redo());
  ASSERT_TRUE(m.redo());
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". . .", ". . .", ". . L"}));
  EXPECT_FALSE(m.redo());
  // A new change after an undo drops what could be redone.
  m.undo();
  // The undo before this put R2 back and left the erase to be redone; painting another cell
  // discards it.
  m.paint(1, 1, panel("RockPanel"));
  EXPECT_FALSE(m.canRedo());
}

TEST(EditorModel, AStrokeIsOneUndoStep) {
  EditorModel m = levelOf({". . . .", ". . . ."});
  // Paints between beginStroke and endStroke are gathered into one step, so a single undo clears
  // all four cells and leaves nothing more to undo.
  m.beginStroke();
  for (int x = 0; x < 4; ++x) m.paint(x, 1, panel("RockPanel"));
  m.endStroke();
  EXPECT_EQ(panelRows(m)[0], "R R R R");
  m.undo();
  EXPECT_EQ(panelRows(m)[0], ". . . .");
  EXPECT_FALSE(m.canUndo());
}

TEST(EditorModel, EveryKindOfChangeUndoesToTheSameFile) {
  // The rock and the lock are placed so that either flip and the turn really change the board; on
  // a symmetric one the text would stay the same and the check for a difference would fail.
  EditorModel m = levelOf({". R .", "L . .", ". . ."});
  const std::string before = m.text();
  // The revision goes up even when an undo brings back the very same text, so it tells that
  // something happened, not that the content differs.
  const std::uint64_t rev = m.revision();
  struct Case {
    const char* what;
    std::function<bool(EditorModel&)> act;
  };
  const Case cases[] = {
      {"resize", [](EditorModel& e) { return e.resize(5, 2); }},
      {"flip left-right", [](EditorModel& e) { return e.flipLeftRight(); }},
      {"flip up-down", [](EditorModel& e) { return e.flipUpDown(); }},
      {"turn", [](EditorModel& e) { return e.turnClockwise(); }},
      {"setting", [](EditorModel& e) { return e.setField("goals", "TimeGiven", 90); }},
      {"field removed", [](EditorModel& e) { return e.setField("gameManager", "NumOfActiveType", nullptr); }},
      {"kind added", [](EditorModel& e) { return e.setPieceKind("BombPiece", true); }},
      {"comment", [](EditorModel& e) { return e.setComment("another"); }},
      {"colour", [](EditorModel& e) { Tool t; t.kind = Tool::Kind::Colour; t.colour = 2; return e.paint(1, 1, t); }},
      {"piece", [](EditorModel& e) { Tool t; t.kind = Tool::Kind::Piece; t.name = "SpecialFive"; return e.paint(0, 0, t); }},
  };
  // The cases share one model: each is undone before the next, so all of them start from the same
  // text.
  for (const Case& c : cases) {
    ASSERT_TRUE(c.act(m)) << c.what;
    EXPECT_NE(m.text(), before) << c.what;
    ASSERT_TRUE(m.undo()) << c.what;
    EXPECT_EQ(m.text(), before) << c.what;
    EXPECT_GT(m.revision(), rev) << c.what;
  }
}

TEST(EditorModel, ResizeKeepsCellsWhereTheyAre) {
  EditorModel m = levelOf({"R . .", ". . L"});  // R at [0, 1], L at [2, 0]
  // Cells keep their [x, y], counted from the bottom left, so a wider and higher board gains its
  // empty cells on the right and at the top.
  ASSERT_TRUE(m.resize(4, 3));
  EXPECT_EQ(m.document().width(), 4);
  EXPECT_EQ(m.document().height(), 3);
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". . . .", "R . . .", ". . L ."}));
  EXPECT_EQ(m.fieldOr("gameManager", "boardWidth", 0), 4);
  // Only [0, 0] is left, and it was empty: the rock at [0, 1] and the lock at [2, 0] are both cut
  // off.
  ASSERT_TRUE(m.resize(1, 1));
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{"."}));
  // The loader's own limits bound the size.
  m.resize(kMaxBoardSide + 10, 0);
  EXPECT_EQ(m.document().width(), kMaxBoardSide);
  EXPECT_EQ(m.document().height(), kMinBoardSide);
  EXPECT_TRUE(m.validation().ok()) << m.validation().findings[0].text;
}

TEST(EditorModel, MirrorAndTurn) {
  EditorModel m = levelOf({"R L .", ". . ."});
  m.flipLeftRight();
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". L R", ". . ."}));
  m.flipUpDown();
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". . .", ". L R"}));
  // A cell [x, y] goes to [y, width - 1 - x], with the old width: L at [1, 0] lands on [0, 1] and
  // R at [2, 0] on [0, 0].
  m.turnClockwise();  // 3 x 2 -> 2 x 3: the top row becomes the right column
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". .", "L .", "R ."}));
  EXPECT_EQ(m.fieldOr("gameManager", "boardWidth", 0), 2);
  // With the turn above these make four, a full circle, so the board is back as it was before the
  // first.
  for (int k = 0; k < 3; ++k) m.turnClockwise();
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{". . .", ". L R"}));
}

TEST(EditorModel, SymmetricPaintingReachesTheMirroredCells) {
  EditorModel m = levelOf({". . . .", ". . . .", ". . . ."});
  m.symmetry = Symmetry::Both;
  // On 4 x 3 the cell [0, 0] is mirrored to [3, 0], [0, 2] and [3, 2].
  m.paint(0, 0, panel("LockedPanel"));
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{"L . . L", ". . . .", "L . . L"}));
  m.symmetry = Symmetry::LeftRight;
  m.paint(1, 1, panel("RockPanel"));
  EXPECT_EQ(panelRows(m)[1], ". R R .");
  // The painted cell and its mirror image form one step: one undo clears both.
  m.undo();
  EXPECT_EQ(panelRows(m)[1], ". . . .");
}

TEST(EditorModel, PortalsArePlacedInPairs) {
  EditorModel m = levelOf({". . . .", ". . . .", ". . . ."});
  Tool portal;
  portal.kind = Tool::Kind::Portal;
  // The same tool places entrance and exit in turn: with no pair open it starts one, otherwise it
  // closes the open one.
  m.paint(0, 2, portal);  // entrance of pair 1
  // openPortal gives the number of the pair still waiting for its exit, or 0 when there is none.
  EXPECT_EQ(m.openPortal(), 1);
  // An open pair: the loader's warning names the entrance.
  const Validation& v = m.validation();
  // An unfinished pair is a warning and not an error, so ok() holds although there are findings.
  ASSERT_TRUE(v.ok());
  ASSERT_FALSE(v.findings.empty());
  EXPECT_NE(v.findings[0].text.find("has no exit"), std::string::npos);
  EXPECT_EQ(v.findings[0].cells, (std::vector<Cell>{{0, 2}}));
  m.paint(3, 1, portal);  // its exit
  EXPECT_EQ(m.openPortal(), 0);
  m.paint(1, 2, portal);  // a second pair gets the next number
  m.paint(2, 1, portal);
  // A marks an entrance and B an exit; the digit is the number of the pair.
  EXPECT_EQ(panelRows(m), (std::vector<std::string>{"A1 A2 .  .", ".  .  B2 B1", ".  .  .  ."}));
  EXPECT_TRUE(m.validation().findings.empty()) << m.validation().findings[0].text;
  EXPECT_EQ(m.view(3, 1).panelKind, "PortalB");
  // For a portal the strength carries the pair number: the token B1 is read as kind PortalB with
  // strength 1.
  EXPECT_EQ(m.view(3, 1).strength, 1);
  // Undo reopens the pair; a removed pair's number is given again.
  m.undo();
  EXPECT_EQ(m.openPortal(), 2);
  // The first undo took away the exit B2, this one the entrance A2. Number 2 is free again, so the
  // next entrance is A2 and not A3.
  m.undo();
  m.paint(0, 0, portal);
  EXPECT_EQ(m.document().at(0, 0).panel, "A2");
  // The kinds were added to the level's panel list as they were first used.
  const Json& kinds = m.document().json()["panels"];
  // PortalB comes last because the first exit was painted after the first entrance, and each kind
  // is appended when first needed.
  EXPECT_EQ(kinds.back()["kind"], "PortalB");
}

TEST(EditorModel, RocksAndHolesTakeNoPiece) {
  EditorModel m = levelOf({". .", ". ."});
  Tool colour;
  colour.kind = Tool::Kind::Colour;
  colour.colour = 1;
  // The colour goes into the board layer and the special piece into the piece layer, so the bomb
  // painted next keeps its colour: board G with a BombPiece on it.
  m.paint(0, 0, colour);
  Tool special;
  special.kind = Tool::Kind::Piece;
  special.name = "BombPiece";
  m.paint(0, 0, special);
  EXPECT_EQ(m.document().at(0, 0).board, "G");
  EXPECT_EQ(m.view(0, 0).pieceKind, "BombPiece");
  EXPECT_TRUE(m.hasPieceKind("BombPiece"));
  // Painting the rock also resets the other two layers of the cell, the board to ? and the piece
  // to a dot.
  m.paint(0, 0, panel("RockPanel"));
  EXPECT_EQ(m.document().at(0, 0).board, "?");
  EXPECT_EQ(m.document().at(0, 0).piece, ".");
  EXPECT_TRUE(m.validation().ok()) << m.validation().findings[0].text;
}

TEST(EditorModel, PieceKindsKeepTheOrderThatLetsBigPatternsWin) {
  EditorModel m = levelOf({"."});
  // Kinds are added out of order on purpose: the list must come out in the model's fixed order,
  // not in order of insertion. NormalPiece is there without being added, and it cannot be removed.
  m.setPieceKind("SpecialFive", true);
  m.setPieceKind("VerticalPiece", true);
  m.setPieceKind("TreasurePiece", true);
  m.setPieceKind("BombPiece", true);
  std::vector<std::string> kinds;
  for (const Json& e : m.document().json()["pieces"]) kinds.push_back(e["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"NormalPiece", "VerticalPiece", "BombPiece", "SpecialFive", "TreasurePiece"}));
  EXPECT_FALSE(m.setPieceKind("NormalPiece", false));
  m.setPieceKind("BombPiece", false);
  EXPECT_FALSE(m.hasPieceKind("BombPiece"));
  m.setScore("SpecialFive", 77);
  // With the bomb gone the list is NormalPiece, VerticalPiece, SpecialFive, TreasurePiece, so
  // SpecialFive has index 2.
  EXPECT_EQ(m.document().json()["pieces"][2]["scorePerCube"], 77);
}

TEST(EditorModel, TheTreasureGoalEdgeFollowsGravity) {
  EditorModel m = levelOf({". . . .", ". . . .", ". . . ."}, R"(, "goals": {"isTimerGame": true, "isTreasureGame": true})");
  Tool goal;
  goal.kind = Tool::Kind::TreasureGoal;
  EXPECT_FALSE(m.paint(2, 1, goal));  // not on the floor
  EXPECT_TRUE(m.paint(2, 0, goal));
  // The goal is stored as a number of cells from the start of the edge: painting x = 2 gives 3,
  // the cells x = 0 to 2.
  EXPECT_EQ(m.fieldOr("goals", "treasureGoal", 0), 3);
  EXPECT_EQ(m.treasureGoalCells(), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
  m.setField("gameManager", "currentGravity", "LEFT");
  // With gravity to the left the pieces end at column x = 0, so that is now the goal edge.
  // Painting y = 1 shortens the goal to two cells, counted from the bottom.
  EXPECT_TRUE(m.paint(0, 1, goal));
  EXPECT_EQ(m.treasureGoalCells(), (std::vector<Cell>{{0, 0}, {0, 1}}));
}

TEST(EditorModel, TheLoadersFaultNamesItsCell) {
  EditorModel m = levelOf({". . .", ". . ."});
  // A mark of a kind the level does not list: the loader refuses the token at its cell.
  Json& panels = const_cast<Json&>(m.document().json())["panels"];
  (void)panels;
  Tool frost = panel("FrostPanel");
  // Painting adds a kind the list lacks, so a mark made through the model does not trip the
  // loader.
  m.paint(1, 0, frost);  // adds FrostPanel to the list: still valid
  EXPECT_TRUE(m.validation().ok());
  m.setField("gameManager", "NumOfActiveType", 12);
  const Validation& v = m.validation();
  ASSERT_FALSE(v.ok());
  EXPECT_TRUE(v.findings[0].error);
  EXPECT_NE(v.findings[0].text.find("gameManager.NumOfActiveType"), std::string::npos);
  m.undo();
  EXPECT_TRUE(m.validation().ok());

  // A gem of a colour the level does not draw, in the drawn board: its cell is named.
  Tool colour;
  colour.kind = Tool::Kind::Colour;
  // The level draws five colours, so 7 is outside them. Painting accepts it all the same; it is
  // validation that finds the fault.
  colour.colour = 7;
  m.paint(2, 1, colour);
  ASSERT_FALSE(m.validation().ok());
  EXPECT_EQ(m.validation().findings[0].cells, (std::vector<Cell>{{2, 1}})) << m.validation().findings[0].text;
}

TEST(EditorModel, CellsNamedInLoaderMessages) {
  struct Case {
    std::string message;
    std::vector<Cell> cells;
  };
  // Cells come from an explicit cell [x, y] or from a row and token. Rows count from 0 at the top
  // and tokens from 1: on a 5 x 5 board, board[1] token 3 is x = 3 - 1 = 2, y = 5 - 1 - 1 = 3. The
  // first message gives the same cell both ways and it is listed once; [9, 9] lies off the board
  // and is dropped.
  const Case cases[] = {
      {"f.json: layout.panelRows[2]: token 5 (cell [4, 2]): \"X\": expected ...", {{4, 2}}},
      {"f.json: layout: cell [0, 4]: the exit of this portal entrance, cell [3, 0], has no cell downstream", {{0, 4}, {3, 0}}},
      {"f.json: board[1]: token 3 \"Q\": expected a colour", {{2, 3}}},
      {"f.json: gameManager.size: expected a number", {}},
      {"f.json: layout: cell [9, 9]: outside", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(cellsNamedIn(c.message, 5, 5), c.cells) << c.message;
}

TEST(EditorModel, AdventureBoardsAreCheckedForTheirRules) {
  EditorModel m = levelOf({". . . .", ". R . .", ". . . .", ". . . ."}, R"(, "level": {"ID": 3, "mode": "Adventure"})");
  // Asks the model for its findings on each call, so every check sees the board as painted by
  // then.
  auto texts = [&] {
    std::string all;
    for (const Finding& f : m.validation().findings) all += f.text + "\n";
    return all;
  };
  EXPECT_NE(texts().find("not mirrored"), std::string::npos);
  m.symmetry = Symmetry::Both;
  // This cell is a rock already; the paint matters for its mirror images [2, 2], [1, 1] and [2,
  // 1]. The four make a mirrored 2 x 2 block, which trades the first finding for the one about
  // rocks side by side.
  m.paint(1, 2, panel("RockPanel"));
  EXPECT_EQ(texts().find("not mirrored"), std::string::npos) << texts();
  EXPECT_NE(texts().find("side by side"), std::string::npos);
  // With symmetry still on, this puts a rock in all four corners.
  m.paint(0, 0, panel("RockPanel"));
  EXPECT_NE(texts().find("on an edge"), std::string::npos);
}

TEST(EditorModel, SavingIsAtomicAndMarksTheModelClean) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("gemfall-editor-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "level.json").string();
  std::string error;
  // No file exists at this path yet: opening it gives a fresh, valid level instead of an error.
  std::optional<EditorModel> m = openForEditing(path, &error);  // a new file
  ASSERT_TRUE(m) << error;
  EXPECT_TRUE(m->validation().ok()) << m->validation().findings[0].text;
  m->paint(3, 3, panel("RockPanel"));
  EXPECT_TRUE(m->dirty());
  ASSERT_TRUE(m->save(&error)) << error;
  EXPECT_FALSE(m->dirty());
  std::optional<EditorModel> again = openForEditing(path, &error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), m->text());
  EXPECT_EQ(again->view(3, 3).panelKind, "RockPanel");
  // No temporary file may be left beside the level after a successful save.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // A folder that cannot take the file: the save fails and says so.
  std::ofstream(dir / "plain") << "a file, not a folder";
  // The parent of this path is a plain file, so nothing can be created below it, whatever rights
  // the test runs with.
  EditorModel lost(again->document(), (dir / "plain" / "level.json").string());
  EXPECT_FALSE(lost.save(&error));
  EXPECT_NE(error.find("cannot save"), std::string::npos);
  fs::remove_all(dir);
}

TEST(EditorModel, OpeningRefusesWhatIsNoLevelFile) {
  const fs::path dir = fs::temp_directory_path() / ("gemfall-editor-bad-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path p = dir / "bad.json";
  // The array is never closed, so parsing fails. The unnamed stream is destroyed at the end of
  // this statement, which writes the text to disk before the file is opened.
  std::ofstream(p) << "[1, 2";
  std::string error;
  EXPECT_FALSE(openForEditing(p.string(), &error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gf::editor
