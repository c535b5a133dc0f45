/*
 * Checks how level text turns into settings, piece kinds and a preset board, and what the error
 * says when the text is refused. The tests with JSON of their own go through parse(), then look at
 * the LevelLoad: either ok() with a level behind it, or an error of one line. Two long case tables
 * pin down the start of the messages, first for wrong fields and values, then for damaged input.
 * The later tests walk the tables kGameSettingFields and kGoalSettingFields, so a row added there
 * is tested without new code here. Two tests also read the source tree itself: the first classic
 * level and the designers' guide.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/LevelFile.h"

using namespace gf;

namespace {
// The parser learns through this test which kind names exist, so the answers here do not depend on
// the kinds the game registers. "RainbowPiece" is refused below simply because it is not among
// these four.
const KindNameTest kKinds = [](std::string_view k) {
  return k == "NormalPiece" || k == "HorizontalPiece" || k == "VerticalPiece" || k == "aTemplate1";
};

// The text comes from memory. The path only serves as the name in front of a message, which is why
// the expected errors start with "levels/test.json: ".
LevelLoad parse(const std::string& text) { return parseLevel(text, "levels/test.json", kKinds); }
}  // namespace

// Pins the value of each setting a level file may leave out. Changing a default changes the levels
// that rely on it, so it has to show up here.
TEST(LevelFile, EmptyObjectGivesTheGameManagerDefaults) {
  const LevelLoad r = parse("{}");
  ASSERT_TRUE(r.ok()) << r.error;
  const GameSettings& g = r.level->gameManager;
  EXPECT_FALSE(g.usingPoolManager);
  EXPECT_EQ(g.boardWidth, 4);
  EXPECT_EQ(g.boardHeight, 4);
  EXPECT_FLOAT_EQ(g.size, 4.0f);
  EXPECT_FLOAT_EQ(g.paddingPercentage, 20.0f);
  // One check covers three switches: it fails if any of them is on, without telling which.
  EXPECT_FALSE(g.showCorners || g.showGrid || g.showPaddedTile);
  EXPECT_EQ(g.NumOfActiveType, 3);
  EXPECT_FALSE(g.eliminatePreStartMatch);
  EXPECT_TRUE(g.pieceDropExtraEffect);
  EXPECT_FALSE(g.moveOnlyAfterSettle);
  EXPECT_TRUE(g.movingResetsCombo);
  EXPECT_TRUE(g.delayedGravity);
  EXPECT_FLOAT_EQ(g.gravityDelayTime, 0.3f);
  EXPECT_TRUE(g.acceleratedVelocity);
  EXPECT_FALSE(g.displayScoreHUD);
  EXPECT_FALSE(g.scoreHUD);
  EXPECT_FLOAT_EQ(g.piecesDropSpeed, 0.25f);
  EXPECT_FLOAT_EQ(g.boardRefreshSpeed, 0.2f);
  EXPECT_FLOAT_EQ(g.gameUpdateSpeed, 0.2f);
  EXPECT_FLOAT_EQ(g.noMoreMoveResetTime, 2.0f);
  EXPECT_FLOAT_EQ(g.suggestionTimer, 5.0f);
  EXPECT_FLOAT_EQ(g.gemSwitchSpeed, 0.2f);
  EXPECT_EQ(g.currentGravity, Gravity::DOWN);
  EXPECT_EQ(g.defaultBackPanel, "");

  // A level without a "pieces" section still gets one kind, NormalPiece, so there is something to
  // fill the board with.
  ASSERT_EQ(r.level->pieces.size(), 1u);
  const PieceKindData& k = r.level->pieces[0];
  EXPECT_EQ(k.kind, "NormalPiece");
  // Unset kind settings keep the kind's own defaults.
  EXPECT_FALSE(k.scorePerCube || k.isSpecial || k.ignoreReset || k.createdByMatch || k.isDestructible || k.allowGravity);
  // Nine is also the highest NumOfActiveType allowed, so a kind with this default never lowers the
  // number of colours.
  EXPECT_EQ(k.skins, 9);
  EXPECT_FALSE(r.level->board.has_value());
}

// A top-level "comment" is accepted as a designer's note, while the fields that are given must win
// over the defaults and leave their neighbours alone.
TEST(LevelFile, GivenFieldsReplaceDefaultsAndOthersStay) {
  const LevelLoad r = parse(R"({
    "comment": "a designer's note",
    "gameManager": {"boardWidth": 8, "boardHeight": 10, "NumOfActiveType": 6, "size": 2.5,
                    "currentGravity": "LEFT", "delayedGravity": false, "suggestionTimer": 0},
    "pieces": [{"kind": "NormalPiece", "scorePerCube": 10, "skins": 6},
               {"kind": "VerticalPiece", "isSpecial": true, "createdByMatch": false, "ignoreReset": true}]
  })");
  ASSERT_TRUE(r.ok()) << r.error;
  const GameSettings& g = r.level->gameManager;
  EXPECT_EQ(g.boardWidth, 8);
  EXPECT_EQ(g.boardHeight, 10);
  EXPECT_EQ(g.NumOfActiveType, 6);
  EXPECT_FLOAT_EQ(g.size, 2.5f);
  EXPECT_EQ(g.currentGravity, Gravity::LEFT);
  EXPECT_FALSE(g.delayedGravity);
  // A given 0 must survive as 0 and not be taken for "not given", which would bring back the
  // default of 5.
  EXPECT_FLOAT_EQ(g.suggestionTimer, 0.0f);
  EXPECT_FLOAT_EQ(g.gemSwitchSpeed, 0.2f);  // not given: default
  const auto& p = r.level->pieces;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].scorePerCube, 10);
  EXPECT_EQ(p[0].skins, 6);
  // A kind setting has three states: true, false and not given. Here it is not given, so it stays
  // empty; createdByMatch of the second kind is given as false and must be held as false, not as
  // empty.
  EXPECT_FALSE(p[0].isSpecial.has_value());
  EXPECT_EQ(p[1].kind, "VerticalPiece");
  EXPECT_EQ(p[1].isSpecial, true);
  EXPECT_EQ(p[1].createdByMatch, false);
  EXPECT_EQ(p[1].ignoreReset, true);
  EXPECT_FALSE(p[1].scorePerCube.has_value());
  // Six active types and six skins of NormalPiece agree on 6; the next test covers the cases where
  // they differ.
  EXPECT_EQ(r.level->colourCount(), 6);
}

// The number of colours is the smaller of the two figures: 3 active types with 6 skins give 3, but
// 8 active types with 6 skins give 6, since there is no picture for a seventh.
TEST(LevelFile, ColoursAreBoundedByActiveTypesAndSkins) {
  struct Case {
    int active, skins, colours;
  } cases[] = {{3, 6, 3}, {8, 6, 6}, {1, 9, 1}, {9, 9, 9}};
  for (const Case& c : cases) {
    // The text is pasted together around the two numbers. The first case reads {"gameManager":
    // {"NumOfActiveType": 3}, "pieces": [{"kind": "NormalPiece", "skins": 6}]}.
    const LevelLoad r = parse(R"({"gameManager": {"NumOfActiveType": )" + std::to_string(c.active) +
                              R"(}, "pieces": [{"kind": "NormalPiece", "skins": )" + std::to_string(c.skins) + "}]}");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.level->colourCount(), c.colours) << c.active << " active, " << c.skins << " skins";
  }
}

// The file lists rows from the top, while y counts from the bottom: row i lands at y = boardHeight
// - 1 - i, so with two rows the first goes to y = 1 and the second to y = 0.
TEST(LevelFile, BoardRowsAreReadTopRowFirst) {
  // A token is a colour, as a letter or a digit, then optionally a colon and a kind, by name or by
  // index in "pieces". R, G, B and Y are colours 0 to 3, so Y and 3 need the four active types set
  // here. Thus "B:1" is colour 2 of HorizontalPiece, the same kind that the row above it gives by
  // name.
  const LevelLoad r = parse(R"({
    "gameManager": {"boardWidth": 3, "boardHeight": 2, "NumOfActiveType": 4},
    "pieces": [{"kind": "NormalPiece"}, {"kind": "HorizontalPiece"}],
    "board": ["R  G:HorizontalPiece  ?",
              "3  B:1                Y"]
  })");
  ASSERT_TRUE(r.ok()) << r.error;
  const BoardPreset& b = *r.level->board;
  ASSERT_EQ(b.width, 3);
  ASSERT_EQ(b.height, 2);
  // Expected cells as x, y, keep, colour and kind. A token without a colon gets kind 0, the first
  // entry of "pieces".
  struct Cell {
    int x, y;
    bool keep;
    int colour, kind;
  } cells[] = {
      {0, 1, false, 0, 0}, {1, 1, false, 1, 1}, {2, 1, true, 0, 0},  // top row
      {0, 0, false, 3, 0}, {1, 0, false, 2, 1}, {2, 0, false, 3, 0},  // bottom row
  };
  for (const Cell& c : cells) {
    const PresetCell& p = b.at(c.x, c.y);
    EXPECT_EQ(p.keep, c.keep) << c.x << "," << c.y;
    // A "?" cell carries no colour or kind of its own, so the zeros in its line of the table are
    // only filler and are not compared.
    if (c.keep) continue;
    EXPECT_EQ(p.colour, c.colour) << c.x << "," << c.y;
    EXPECT_EQ(p.kind, c.kind) << c.x << "," << c.y;
  }
}

// Every refusal is one line that names the file, the field and what was expected.
TEST(LevelFile, RefusalsNameTheFileTheFieldAndWhatWasExpected) {
  // Opening part of a level with a small board; each case adds the outer braces. It leaves
  // NumOfActiveType at its default of 3, so only R, G and B are colours, and the Y in one of the
  // cases is refused.
  const std::string board3x2 = R"("gameManager": {"boardWidth": 3, "boardHeight": 2}, )";
  // Columns count from 1 and point at the character that broke the syntax. In the first case the 8
  // is at column 32, the comma at 33, and the brace that should have been another field at 34. The
  // truncated text has 17 characters, so its error is at column 18, just past the end.
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // after "levels/test.json: "
  } cases[] = {
      {"not JSON", "{\"gameManager\": {\"boardWidth\": 8,}}", "not valid JSON: parse error at line 1, column 34"},
      {"truncated", "{\"gameManager\": {", "not valid JSON: parse error at line 1, column 18"},
      {"not an object", "[1, 2]", "expected an object of fields ({ ... }), found a list"},
      {"repeated setting", R"({"gameManager": {"boardWidth": 5, "NumOfActiveType": 4, "boardWidth": 6}})",
       "gameManager.boardWidth: appears twice; give each field once"},
      {"repeated in a list", R"({"pieces": [{"kind": "NormalPiece"}, {"kind": "aTemplate1", "skins": 2, "skins": 3}]})",
       "pieces[1].skins: appears twice; give each field once"},
      {"repeated section", R"({"board": ["R"], "gameManager": {}, "board": ["G"]})", "board: appears twice; give each field once"},
      {"unknown top field", R"({"gameManger": {}})", "gameManger: unknown field (did you mean \"gameManager\"?)"},
      {"unknown setting", R"({"gameManager": {"boardwidht": 5}})",
       "gameManager.boardwidht: unknown field (did you mean \"boardWidth\"?)"},
      {"unknown far name", R"({"gameManager": {"colours": 5}})", "gameManager.colours: unknown field"},
      {"bool as number", R"({"gameManager": {"delayedGravity": 1}})",
       "gameManager.delayedGravity: expected true or false, found 1"},
      {"int as text", R"({"gameManager": {"boardWidth": "8"}})",
       "gameManager.boardWidth: expected a whole number from 1 to 48, found \"8\""},
      {"int as fraction", R"({"gameManager": {"boardHeight": 8.5}})",
       "gameManager.boardHeight: expected a whole number from 1 to 48, found 8.5"},
      {"zero width", R"({"gameManager": {"boardWidth": 0}})",
       "gameManager.boardWidth: expected a whole number from 1 to 48, found 0"},
      {"huge width", R"({"gameManager": {"boardWidth": 4294967297}})",
       "gameManager.boardWidth: expected a whole number from 1 to 48, found 4294967297"},
      {"ten colours", R"({"gameManager": {"NumOfActiveType": 10}})",
       "gameManager.NumOfActiveType: expected a whole number from 1 to 9, found 10"},
      {"zero size", R"({"gameManager": {"size": 0}})",
       "gameManager.size: expected a number greater than 0 and at most 1000, found 0"},
      {"padding too big", R"({"gameManager": {"paddingPercentage": 50}})",
       "gameManager.paddingPercentage: expected a number from 0 and less than 50, found 50"},
      {"negative time", R"({"gameManager": {"gemSwitchSpeed": -0.1}})",
       "gameManager.gemSwitchSpeed: expected a number from 0 to 3600, found -0.1"},
      {"bad gravity", R"({"gameManager": {"currentGravity": "down"}})",
       "gameManager.currentGravity: expected one of \"UP\", \"DOWN\", \"LEFT\" or \"RIGHT\", found \"down\""},
      {"gravity as number", R"({"gameManager": {"currentGravity": 1}})",
       "gameManager.currentGravity: expected one of \"UP\", \"DOWN\", \"LEFT\" or \"RIGHT\", found 1"},
      {"settings not object", R"({"gameManager": 3})", "gameManager: expected an object of fields ({ ... }), found 3"},
      {"no kinds", R"({"pieces": []})", "pieces: expected a list of 1 to 32 piece kinds, found a list"},
      {"kinds not a list", R"({"pieces": {"kind": "NormalPiece"}})",
       "pieces: expected a list of 1 to 32 piece kinds, found an object"},
      {"kind missing", R"({"pieces": [{"scorePerCube": 10}]})",
       "pieces[0].kind: expected the name of a piece kind, e.g. \"NormalPiece\", but it is missing"},
      {"kind unknown", R"({"pieces": [{"kind": "NormalPiece"}, {"kind": "RainbowPiece"}]})",
       "pieces[1].kind: no piece kind is called \"RainbowPiece\""},
      {"kind field unknown", R"({"pieces": [{"kind": "NormalPiece", "score": 10}]})", "pieces[0].score: unknown field"},
      {"negative score", R"({"pieces": [{"kind": "NormalPiece", "scorePerCube": -5}]})",
       "pieces[0].scorePerCube: expected a whole number from 0 to 1000000, found -5"},
      {"no skins", R"({"pieces": [{"kind": "NormalPiece", "skins": 0}]})",
       "pieces[0].skins: expected a whole number from 1 to 9, found 0"},
      {"special as text", R"({"pieces": [{"kind": "NormalPiece", "isSpecial": "no"}]})",
       "pieces[0].isSpecial: expected true or false, found \"no\""},
      {"board too short", "{" + board3x2 + R"("board": ["R G B"]})",
       "board: expected 2 rows (gameManager.boardHeight) of 3 tokens (gameManager.boardWidth), top row first, found 1 row"},
      {"board not a list", "{" + board3x2 + R"("board": "R G B")",
       "not valid JSON"},  // the closing brace is missing: the syntax is checked first
      {"board as text", "{" + board3x2 + R"("board": "R G B"})",
       "board: expected a list of 2 rows (gameManager.boardHeight) of 3 tokens (gameManager.boardWidth), top row first, found \"R G B\""},
      {"row too long", "{" + board3x2 + R"("board": ["R G B", "R G B R"]})",
       "board[1]: expected 3 tokens (gameManager.boardWidth), found 4"},
      {"row not text", "{" + board3x2 + R"("board": ["R G B", ["R", "G", "B"]]})",
       "board[1]: expected a row of tokens in double quotes, like \"R G B\", found a list"},
      {"colour beyond the level's", "{" + board3x2 + R"("board": ["R G B", "R Y B"]})",
       "board[1]: token 2 \"Y\": expected a colour of this level (R G B, or a digit from 0 to 2), optionally followed by \":KindName\", or \"?\""},
      {"unknown token", "{" + board3x2 + R"("board": ["R G X", "R G B"]})", "board[0]: token 3 \"X\": expected a colour"},
      {"unknown kind in token", "{" + board3x2 + R"("board": ["R G:Bomb B", "R G B"]})",
       "board[0]: token 2 \"G:Bomb\": expected after \":\" a kind of this level's \"pieces\" (NormalPiece) or its index"},
      {"colour without a skin of the kind", R"({"gameManager": {"boardWidth": 1, "boardHeight": 1},
         "pieces": [{"kind": "NormalPiece"}, {"kind": "HorizontalPiece", "skins": 1}], "board": ["G:1"]})",
       "board[0]: token 1 \"G:1\": expected a colour from 0 to 0: kind HorizontalPiece has 1 skins"},
  };
  const std::string file = "levels/test.json: ";
  for (const Case& c : cases) {
    const LevelLoad r = parse(c.text);
    ASSERT_FALSE(r.ok()) << c.what;
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. A
    // case may therefore give just the first part of a long message.
    EXPECT_EQ(r.error.rfind(file + c.message, 0), 0u) << c.what << "\n  got: " << r.error;
    // The prefix test would not notice a line break further along, so the whole message is
    // searched for one.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(LevelFile, AnyDamageGivesOneShortLineAndNoLevel) {
  // Damage of every kind seen in real damaged files: numbers JSON allows but a double cannot
  // hold, huge names and texts, control characters, deep nesting, bytes that are not text.
  const std::string mib(1 << 20, 'K');
  // Far beyond what a double holds (about 1.8e308), and long enough to show that a quoted value is
  // cut to 60 characters followed by "...".
  const std::string digits400(400, '9');
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // the start of what follows "levels/test.json: "
  } cases[] = {
      {"1e309", R"({"gameManager": {"size": 1e309}})", "not valid JSON at line 1, column 26: a number too large to use (\"1e309\")"},
      {"-1e309", "{\"gameManager\":\n  {\"gravityDelayTime\": -1e309}}",
       "not valid JSON at line 2, column 24: a number too large to use (\"-1e309\")"},
      {"a 400-digit integer", R"({"gameManager": {"boardWidth": )" + digits400 + "}}",
       "not valid JSON at line 1, column 32: a number too large to use (\"" + std::string(60, '9') + "...\")"},
      {"a 400-digit negative integer", R"({"pieces": [{"kind": "NormalPiece", "scorePerCube": -)" + digits400 + "}]}",
       "not valid JSON at line 1, column 53: a number too large to use"},
      {"a number in a list", R"({"layout": {"panelArray": [1e400]}})", "not valid JSON at line 1, column 28"},
      {"a huge whole number in range of a double", R"({"gameManager": {"boardWidth": 1e300}})",
       "gameManager.boardWidth: expected a whole number from 1 to 48, found 1e+300"},
      {"a 1 MiB kind name", R"({"pieces": [{"kind": ")" + mib + R"("}]})",
       "pieces[0].kind: no piece kind is called \"" + std::string(60, 'K') + "...\""},
      {"a 1 MiB unknown field", R"({"gameManager": {")" + mib + R"(": 1}})",
       "gameManager." + std::string(60, 'K') + "...: unknown field"},
      {"a 1 MiB text value", R"({"gameManager": {"boardWidth": ")" + mib + R"("}})",
       "gameManager.boardWidth: expected a whole number from 1 to 48, found \"KKKK"},
      {"a 1 MiB board token", R"({"gameManager": {"boardWidth": 1, "boardHeight": 1}, "board": [")" + mib + R"("]})",
       "board[0]: token 1 \"" + std::string(60, 'K') + "...\""},
      {"an unterminated 1 MiB text", R"({"comment": ")" + mib, "not valid JSON: parse error at line 1, column 1048590"},
      {"a field name with a line break", "{\"gameManager\": {\"defaultBackP\\nel\": 1}}",
       "gameManager.defaultBackP\\nel: unknown field (did you mean \"defaultBackPanel\"?)"},
      {"a repeated field with a line break", "{\"a\\nb\": 1, \"a\\nb\": 2}", "a\\nb: appears twice"},
      {"a kind name with control characters", "{\"pieces\": [{\"kind\": \"Normal\\u0001\\u001b[2J\"}]}",
       "pieces[0].kind: no piece kind is called \"Normal\\x01\\x1b[2J\""},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'),
       "expected an object of fields ({ ... }), found a list"},
      {"deep nesting in a field", R"({"comment": )" + std::string(5000, '[') + std::string(5000, ']') + "}",
       "comment: expected a text in double quotes, found a list"},
      {"NUL bytes", std::string("{\"gameManager\": {}\0}", 20), "not valid JSON: parse error at line 1, column 19"},
      {"bytes that are not UTF-8", "{\"comment\": \"\xff\xfe\"}", "not valid JSON: parse error at line 1, column 14"},
      {"empty", "", "not valid JSON: parse error at line 1, column 1"},
  };
  for (const Case& c : cases) {
    const LevelLoad r = parse(c.text);
    // EXPECT rather than ASSERT, so one bad case does not hide the results of those after it.
    EXPECT_FALSE(r.ok()) << c.what;
    // Only the first 300 characters are printed on failure, since a message that failed to shorten
    // its quote could be a mebibyte long.
    EXPECT_EQ(r.error.rfind("levels/test.json: " + c.message, 0), 0u) << c.what << ": " << r.error.substr(0, 300);
    // A carriage return counts as a break too. Names and texts from the file are quoted in the
    // message, so their control characters must appear escaped, as in "defaultBackP\nel" written
    // with a backslash and an n.
    EXPECT_EQ(r.error.find_first_of("\r\n"), std::string::npos) << c.what << ": one line";
    // The limit holds whatever the size of the input: without the cut at 60 characters, the 1 MiB
    // names would end up in the message whole.
    EXPECT_LT(r.error.size(), 400u) << c.what << ": a readable length";
  }
}

// All three fields are wrong, yet the message is about boardWidth alone. It is compared in full,
// so nothing about the others may follow it.
TEST(LevelFile, OnlyTheFirstFaultIsReported) {
  const LevelLoad r = parse(R"({"gameManager": {"boardWidth": 0, "boardHeight": "x", "bogus": 1}})");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error, "levels/test.json: gameManager.boardWidth: expected a whole number from 1 to 48, found 0");
}

// loadLevelFile puts the path it was given in front of its messages, so the expected texts are
// built from the same root. A path that does not exist and a path to a folder get different
// messages.
TEST(LevelFile, FilesOnDisk) {
  const std::string root = GEMFALL_SOURCE_DIR;
  const LevelLoad missing = loadLevelFile(root + "/levels/nowhere/000.json", kKinds);
  EXPECT_EQ(missing.error, root + "/levels/nowhere/000.json: does not exist");
  const LevelLoad folder = loadLevelFile(root + "/levels", kKinds);
  EXPECT_EQ(folder.error, root + "/levels: is a folder, not a file");

  // This reads the level that ships with the game: giving it another board size or number of
  // colours means changing the figures below as well.
  const LevelLoad classic = loadLevelFile(root + "/levels/classic/001.json", kKinds);
  ASSERT_TRUE(classic.ok()) << classic.error;
  EXPECT_EQ(classic.level->gameManager.boardWidth, 8);
  EXPECT_EQ(classic.level->gameManager.boardHeight, 10);
  EXPECT_EQ(classic.level->colourCount(), 6);
}

namespace {
// A value of the field other than its default, inside its range.
template <class S>
nlohmann::json anotherValue(const SettingField<S>& f) {
  // The JSON type of the default tells what type the field takes, and so which of the branches
  // below applies.
  const nlohmann::json d = settingDefault(f);
  if (d.is_boolean()) return !d.get<bool>();
  // This has to come before the general number branch, because is_number() is true for whole
  // numbers too. A default of 4 becomes 5; one already at the top of its range steps down instead,
  // to stay legal.
  if (d.is_number_integer()) return d.get<long long>() < f.range.highestWhole() ? d.get<long long>() + 1 : d.get<long long>() - 1;
  // Doubling or halving a float's value is exact, so the value read back compares equal.
  if (d.is_number()) return d.get<double>() * 2 <= f.range.hi ? d.get<double>() * 2 : d.get<double>() / 2;
  // A list has to keep a form the reader accepts. Should a default ever equal this one, the
  // caller's ASSERT_NE stops the test.
  if (d.is_array()) return nlohmann::json::array({1, 0, 0, 0, 0, 0, 0, 0, 0});
  // A gravity must be one of four names, so the free text below would be refused for it.
  if (d == "DOWN") return "LEFT";
  return "panel/back";
}

// Reads each field of a table alone and checks that it lands in its own member and nowhere
// else: a table line naming one field but pointing at another shows here. (The section
// alone: the checks across the level, such as a collect goal's counts, come later.)
template <class S>
void expectEachFieldLandsInItsMember(std::span<const SettingField<S>> fields) {
  // The untouched copy against which the other members are compared after each read.
  const S defaults{};
  for (const SettingField<S>& f : fields) {
    const nlohmann::json given = anotherValue(f);
    // If the given value equalled the default, a field that was never read would look the same as
    // one read correctly.
    ASSERT_NE(given, settingDefault(f)) << f.name;
    // The inner braces are a name and a value, which the JSON library turns into an object with
    // one field, such as {"boardWidth": 5}.
    const nlohmann::json section = {{std::string(f.name), given}};
    // Reader and result are new for each field, so neither an error nor a value from an earlier
    // field can carry over.
    LevelReader reader("test");
    ObjectReader r(reader, section, "section");
    S read;
    readSettingFields(r, fields, read);
    r.finish();
    // Asked after finish(), so that a fault raised while closing the section stops the test as
    // well.
    ASSERT_FALSE(reader.failed()) << reader.error();
    for (const SettingField<S>& other : fields) {
      // Suppose the boardWidth line pointed at the boardHeight member. Reading 5 and looking
      // through the same line would still give 5, so that check alone would pass. But the
      // boardHeight line would now show 5 instead of its default 4, and the comparison with the
      // defaults fails. That is why every line is looked at after each read.
      if (other.name == f.name) EXPECT_EQ(settingJson(other, read), given) << f.name;
      else EXPECT_EQ(settingJson(other, read), settingJson(other, defaults)) << f.name << " changed " << other.name;
    }
  }
}
}  // namespace

TEST(LevelFile, EverySettingOfTheTablesIsReadIntoItsOwnField) {
  // The struct is named explicitly because template deduction does not look through a conversion
  // to std::span.
  expectEachFieldLandsInItsMember<GameSettings>(kGameSettingFields);
  expectEachFieldLandsInItsMember<GoalsData>(kGoalSettingFields);
}

TEST(LevelFile, EverySettingOfTheTablesIsRefusedOutsideItsValues) {
  // A text where a number or a switch belongs, and a number past the end of a range.
  auto check = [](const char* section, std::string_view name, const nlohmann::json& value) {
    // Builds a whole level with a single setting in it, for example {"gameManager": {"boardWidth":
    // "7"}}.
    const nlohmann::json doc = {{section, {{std::string(name), value}}}};
    // Going through text sends the value down the same path as a real file, syntax check included.
    const LevelLoad r = parse(doc.dump());
    EXPECT_FALSE(r.ok()) << section << "." << name << " = " << value.dump();
    // Only the file, section and field name are compared here; the wording after them is covered
    // by the refusal cases above.
    EXPECT_EQ(r.error.rfind("levels/test.json: " + std::string(section) + "." + std::string(name), 0), 0u) << r.error;
  };
  auto checkAll = [&](const char* section, const auto& fields) {
    for (const auto& f : fields) {
      const nlohmann::json d = settingDefault(f);
      // Picks a value of the wrong type: a number where the default is a text, and the text "7"
      // for everything else. The quotes matter, since a bare 7 could be a legal number.
      check(section, f.name, d.is_string() ? nlohmann::json(7) : nlohmann::json("7"));
      // The end of a range may itself be allowed, as 48 is for boardWidth, so the value tried is
      // one past it, here 49.
      if (d.is_number()) check(section, f.name, f.range.hi + 1);
    }
  };
  checkAll("gameManager", kGameSettingFields);
  checkAll("goals", kGoalSettingFields);
}

// Adding a row to either settings table makes this test fail until docs/levels.md mentions the new
// name.
TEST(LevelFile, EverySettingOfTheTablesIsInTheDesignersGuide) {
  std::ifstream in(std::string(GEMFALL_SOURCE_DIR) + "/docs/levels.md");
  ASSERT_TRUE(in) << "docs/levels.md";
  std::stringstream text;
  text << in.rdbuf();
  // The name must stand between backquotes, so a common word such as "size" in running text, or as
  // part of a longer name, does not count as documented.
  auto documented = [&](std::string_view name) { return text.str().find("`" + std::string(name) + "`") != std::string::npos; };
  for (const auto& f : kGameSettingFields) EXPECT_TRUE(documented(f.name)) << "gameManager." << f.name;
  for (const auto& f : kGoalSettingFields) EXPECT_TRUE(documented(f.name)) << "goals." << f.name;
}
