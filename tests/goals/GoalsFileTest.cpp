/*
 * Checks how level files turn into goals: what the loader fills in, what it refuses and what it
 * only warns about, and how the result reaches the running scene. Most tests write JSON text,
 * often through levelWith, and hand it to parseLevel, whose LevelLoad gives either a level or an
 * error message that is matched by a part of its text. One test goes on to register the parsed
 * level as a scene and reads the goals back from its components. Another loads the level files
 * from the source tree instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "GoalsFixture.h"
#include "goals/TreasureDirection.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

using namespace gf;
using namespace gf::test;

namespace {
// A 6 x 5 board with the normal piece, the three specials the end converts into, and the
// treasure: five kinds.
std::string levelWith(const std::string& extra, const std::string& gravity = "DOWN") {
  // extra is one or more whole JSON members without a leading comma, which is added here and left
  // out when extra is empty, so the text stays valid. The sides differ, 6 and 5, so a test can
  // tell which of them a limit came from.
  return R"({"gameManager": {"boardWidth": 6, "boardHeight": 5, "NumOfActiveType": 5, "currentGravity": ")" + gravity +
         R"("},
  "pieces": [{"kind": "NormalPiece", "skins": 6}, {"kind": "HorizontalPiece"}, {"kind": "VerticalPiece"},
             {"kind": "BombPiece"}, {"kind": "TreasurePiece", "isSpecial": true, "skins": 2}])" +
         (extra.empty() ? "" : ",\n  " + extra) + "}";
}
}  // namespace

TEST(GoalsFile, EveryFieldHasItsDefault) {
  const LevelLoad l = parseLevel(levelWith(""), "test.json", isPieceKindName);
  ASSERT_TRUE(l.ok()) << l.error;
  const GoalsData& g = l.level->goals;
  EXPECT_FLOAT_EQ(g.checkSpeed, 1);
  EXPECT_TRUE(g.specialTheLeftovers);
  EXPECT_FLOAT_EQ(g.secondsPerSpecial, 5);
  EXPECT_EQ(g.movesPerSpecial, 5);
  EXPECT_TRUE(g.popSpecialsBeforeEnd);
  EXPECT_FALSE(g.isTimerGame || g.isScoreGame || g.isMaxMovesGame || g.isClearShadedGame || g.isGetTypesGame ||
               g.isTreasureGame);
  EXPECT_FLOAT_EQ(g.TimeGiven, 120);
  EXPECT_EQ(g.scoreToReach, 100000);
  EXPECT_EQ(g.allowedMoves, 40);
  EXPECT_EQ(g.numToGet, (std::array<int, 9>{}));
  EXPECT_EQ(g.numOfTreasures, 3);
  EXPECT_EQ(g.maxOnScreen, 2);
  EXPECT_EQ(g.chanceToSpawn, 10);
  EXPECT_EQ(g.treasureGoal, 0);
  // ID and mode get no default value: they stay empty, so a file that names no level can be told
  // from one that does.
  EXPECT_FALSE(g.ID.has_value());
  EXPECT_FALSE(g.mode.has_value());
  EXPECT_TRUE(l.level->warnings.empty());  // a file without goals is a free-play board
}

TEST(GoalsFile, TheLoaderRefusesGoalsThatCannotWork) {
  struct Case {
    std::string extra;
    std::string error;  // a part of the message; empty: loads
    // The goal cells lie across the direction of the fall, so the gravity picks the side that
    // limits them: DOWN allows up to the width, 6, and LEFT up to the height, 5. Adventure may
    // draw either, so the smaller one counts and 6 is refused there.
    std::string gravity = "DOWN";
  } cases[] = {
      {R"("goals": {"isTimerGame": true, "TimeGiven": 90, "isScoreGame": true, "scoreToReach": 5000})", ""},
      {R"("goals": {"chanceToSpawn": 0})", "goals.chanceToSpawn: expected a whole number from 1 to 100, found 0"},
      {R"("goals": {"chanceToSpawn": 101})", "goals.chanceToSpawn: expected a whole number from 1 to 100"},
      {R"("goals": {"chanceToSpawn": 100, "isTimerGame": true})", ""},
      {R"("goals": {"numToGet": [0, 1, 2]})", "goals.numToGet: expected a list of 9 whole numbers"},
      {R"("goals": {"numToGet": [0, 0, 0, 0, 0, 0, 0, 0, -1]})", "goals.numToGet[8]: expected a whole number from 0 up"},
      {R"("goals": {"isGetTypesGame": true, "isTimerGame": true, "numToGet": [0, 10, 0, 5, 0, 0, 0, 0, 0]})", ""},
      {R"("goals": {"isGetTypesGame": true, "numToGet": [0, 0, 0, 0, 0, 0, 0, 0, 0]})", "no colour has a count above 0"},
      // Five kinds: the collect check looks at colours 0 to 4 only.
      {R"("goals": {"isGetTypesGame": true, "numToGet": [0, 0, 0, 0, 0, 3, 0, 0, 0]})", "colour O is never checked"},
      {R"("goals": {"isGetTypesGame": true, "numToGet": [0, 0, 0, 0, 3, 0, 0, 0, 0]})", ""},
      {R"("goals": {"isTreasureGame": true, "treasureGoal": 6})", ""},
      {R"("goals": {"isTreasureGame": true, "treasureGoal": 7})", "goals.treasureGoal: expected the number of goal cells, from 1 to 6, the board width"},
      {R"("goals": {"isTreasureGame": true, "treasureGoal": 6})", "from 1 to 5, the board height", "LEFT"},
      {R"("goals": {"isTreasureGame": true, "treasureGoal": 0})", "from 1 to 6"},
      // Adventure draws the gravity at start: the goal must fit the shorter side.
      {R"("level": {"mode": "Adventure"}, "goals": {"isTreasureGame": true, "treasureGoal": 6})", "from 1 to 5, the shorter board side"},
      {R"("level": {"mode": "Adventure", "ID": 80}, "goals": {"isTreasureGame": true, "treasureGoal": 5})", ""},
      {R"("level": {"ID": 81})", "level.ID: expected a whole number from 1 to 80"},
      {R"("level": {"mode": "Arcade"})", "level.mode"},
      {R"("goals": {"isTimerGame": true, "TimeGiven": 0})", "goals.TimeGiven"},
      {R"("goals": {"secondsPerSpecial": 0})", "goals.secondsPerSpecial"},
      {R"("goals": {"movesPerSpecial": 0})", "goals.movesPerSpecial"},
      {R"("goals": {"timeGiven": 60})", "goals.timeGiven"},  // unknown field: the name is TimeGiven
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    const LevelLoad l = parseLevel(levelWith(c.extra, c.gravity), "test.json", isPieceKindName);
    if (c.error.empty()) {
      EXPECT_TRUE(l.ok()) << l.error;
    } else {
      EXPECT_FALSE(l.ok());
      EXPECT_NE(l.error.find(c.error), std::string::npos) << l.error;
    }
  }
}

TEST(GoalsFile, AtMostNinePieceKinds) {
  std::string kinds;
  // Ten entries, one over the limit. The separator is left out before the first so that the text
  // is valid JSON and the count is what gets refused.
  for (int i = 0; i < 10; ++i) kinds += std::string(i ? ", " : "") + R"({"kind": "NormalPiece"})";
  const LevelLoad l = parseLevel(R"({"pieces": [)" + kinds + "]}", "test.json", isPieceKindName);
  ASSERT_FALSE(l.ok());
  EXPECT_NE(l.error.find("at most 9 piece kinds"), std::string::npos) << l.error;
}

// A score goal without a clock loads with one warning, and an empty goals section with two. The
// empty section differs from leaving it out, which is free play and gives none. The warnings are
// compared in order, and their number first, since the loop indexes both lists.
TEST(GoalsFile, ALevelWithoutTimeLimitLoadsWithAWarning) {
  struct Case {
    std::string goals;
    std::vector<std::string> warnings;  // parts of each warning
  } cases[] = {
      {R"({"isTimerGame": true, "isScoreGame": true})", {}},
      {R"({"isScoreGame": true})", {"can never be won"}},
      {R"({})", {"can never be won", "never ends by itself"}},
  };
  for (const Case& c : cases) {
    const LevelLoad l = parseLevel(levelWith(R"("goals": )" + c.goals), "test.json", isPieceKindName);
    ASSERT_TRUE(l.ok()) << l.error;
    ASSERT_EQ(l.level->warnings.size(), c.warnings.size()) << c.goals;
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
      EXPECT_NE(l.level->warnings[i].find(c.warnings[i]), std::string::npos) << l.level->warnings[i];
  }
}

// Follows one file from its text to the live components: the parsed level is copied into a shared
// LevelData, the scene is registered under a name, and loading it builds the GameManager, its
// WinningConditions and the LevelManager. The test runs no frame, so what it reads was already in
// place after the load.
TEST(GoalsFile, TheLevelSceneCarriesTheGoalsAndTheLevelNamedByTheFile) {
  const LevelLoad l = parseLevel(levelWith(R"("level": {"ID": 7, "mode": "Adventure"},
      "goals": {"isTimerGame": true, "TimeGiven": 75, "isMaxMovesGame": true, "allowedMoves": 12,
                "isTreasureGame": true, "treasureGoal": 4, "numOfTreasures": 2, "chanceToSpawn": 40})"),
                                 "test.json", isPieceKindName);
  ASSERT_TRUE(l.ok()) << l.error;
  Engine engine;
  Log::setEcho(false);
  registerLevelScene(engine, "Level", std::make_shared<LevelData>(*l.level));
  engine.loadSceneNow("Level");
  GameManager* gm = findGameManager(engine);
  ASSERT_NE(gm, nullptr);
  WinningConditions* wc = gm->object().get<WinningConditions>();
  ASSERT_NE(wc, nullptr);
  EXPECT_TRUE(wc->isTimerGame);
  EXPECT_FLOAT_EQ(wc->TimeGiven, 75);
  EXPECT_EQ(wc->allowedMoves, 12);
  // The file gives only a number of goal cells; the scene turns it into a list with that many
  // entries.
  EXPECT_EQ(wc->treasureGoal.size(), 4u);
  EXPECT_EQ(wc->chanceToSpawn, 40);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->ID, 7);
  EXPECT_EQ(LevelManager::Instance()->typeLevel, ModeGame::Adventure);
  EXPECT_FLOAT_EQ(LevelManager::Instance()->TimeOfLevel, 75);
  ASSERT_NE(wc->movesText, nullptr);
  EXPECT_EQ(wc->movesText->text, "12");
  EXPECT_NE(wc->timeText, nullptr);
  // The treasure arrow shows the gravity the Adventure level drew at start, whichever it is.
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Each seed gets an engine of its own, and the seed is set before the scene loads, because the
    // gravity is drawn at start.
    Engine other;
    other.baseSeed = seed;
    registerLevelScene(other, "Level", std::make_shared<LevelData>(*l.level));
    other.loadSceneNow("Level");
    GameManager* g = findGameManager(other);
    auto* direction = g->object().get<TreasureDirection>();
    ASSERT_NE(direction, nullptr);
    ASSERT_NE(direction->myArrow, nullptr);
    // The turns: DOWN keeps the rest rotation, UP + 180, RIGHT + 90, LEFT none at all.
    const float turn[] = {270, 90, 0, 180};  // UP, DOWN, LEFT, RIGHT
    // The rest rotation is 90, so UP gives 90 + 180 = 270 and RIGHT 90 + 90 = 180, while LEFT is
    // 0. The table is indexed by the enum value, so its order must follow the enum's.
    EXPECT_FLOAT_EQ(direction->myArrow->localRotation(), turn[int(g->currentGravity)]);
    // The picture, drawn pointing down, points where the treasures go.
    const SceneObject* picture = direction->myArrow->findChild("Picture");
    ASSERT_NE(picture, nullptr);
    // The rotation is read from the picture and not from the arrow, so the picture's own turn
    // counts too. With LEFT it has to come to -90 degrees: the sine is -1 and the cosine 0, which
    // gives (-1, 0), the way pieces fall to the left.
    const float r = picture->rotation() * 3.14159265f / 180;
    const Vec2 points{std::sin(r), -std::cos(r)};  // (0, -1) turned by r, anticlockwise
    const Vec2 fall[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    EXPECT_NEAR(points.x, fall[int(g->currentGravity)].x, 1e-4) << "gravity " << int(g->currentGravity);
    EXPECT_NEAR(points.y, fall[int(g->currentGravity)].y, 1e-4) << "gravity " << int(g->currentGravity);
    seen.insert(int(g->currentGravity));
  }
  EXPECT_EQ(seen.size(), 4u);
  Log::setEcho(true);
}

TEST(GoalsFile, TheGamesLevelsLoadAndBetweenThemUseEveryGoalPanelAndSpecial) {
  namespace fs = std::filesystem;
  // Names are gathered over all the files and compared only at the end, since no single level
  // needs to use everything. The moves goal is gathered but not asked for below.
  std::set<std::string> goalsUsed, panels, pieces;
  int files = 0;
  for (const char* mode : {"classic", "adventure"})
    for (const auto& entry : fs::directory_iterator(fs::path(GEMFALL_SOURCE_DIR) / "levels" / mode)) {
      const LevelLoad l = loadLevelFile(entry.path().string(), isPieceKindName);
      ASSERT_TRUE(l.ok()) << l.error;
      ++files;
      const GoalsData& g = l.level->goals;
      for (auto [on, name] : {std::pair{g.isScoreGame, "score"}, {g.isMaxMovesGame, "moves"}, {g.isClearShadedGame, "shaded"},
                              {g.isGetTypesGame, "collect"}, {g.isTreasureGame, "treasure"}})
        if (on) goalsUsed.insert(name);
      for (const auto& p : l.level->panels) panels.insert(p.kind);
      for (const auto& p : l.level->pieces) pieces.insert(p.kind);
    }
  EXPECT_GE(files, 10);
  for (const char* goal : {"score", "shaded", "collect", "treasure"}) EXPECT_TRUE(goalsUsed.count(goal)) << goal;
  for (const char* panel : {"EmptyPanel", "LockedPanel", "RockPanel", "ShadedPanel", "FrostPanel", "PortalA", "PortalB"})
    EXPECT_TRUE(panels.count(panel)) << panel;
  for (const char* special : {"HorizontalPiece", "VerticalPiece", "BombPiece", "SpecialFive", "SpecialSix", "TreasurePiece"})
    EXPECT_TRUE(pieces.count(special)) << special;
}

// The in-game display has six collect slots (R to O): a count on W, C or K would be a goal
// the player never sees.
TEST(GoalsFile, CollectGoalsOnlyOnTheSixDisplayedColours) {
  // Nine kinds, all active, so that colours 6 to 8 are within the range the collect check looks
  // at. With fewer, the loader's rule about a colour that is never checked could refuse the file
  // before the rule tested here.
  std::string kinds = R"({"kind": "NormalPiece", "skins": 9})";
  for (int i = 1; i < 9; ++i) kinds += R"(, {"kind": "NormalPiece"})";
  struct Case {
    int colour;
    const char* error;  // empty: loads
  } cases[] = {{0, ""}, {5, ""}, {6, "goals.numToGet[6]: colour W cannot be collected"},
               {7, "goals.numToGet[7]: colour C cannot be collected"}, {8, "goals.numToGet[8]: colour K"}};
  for (const Case& c : cases) {
    std::string counts;
    // Puts a count of 4 at one colour and 0 elsewhere; colour 6 gives 0, 0, 0, 0, 0, 0, 4, 0, 0.
    for (int i = 0; i < 9; ++i) counts += std::string(i ? ", " : "") + (i == c.colour ? "4" : "0");
    const std::string text = R"({"gameManager": {"NumOfActiveType": 9}, "pieces": [)" + kinds +
                             R"(], "goals": {"isTimerGame": true, "isGetTypesGame": true, "numToGet": [)" + counts + "]}}";
    const LevelLoad l = parseLevel(text, "levels/classic/003.json", isPieceKindName);
    if (!*c.error) {
      EXPECT_TRUE(l.ok()) << l.error;
    } else {
      ASSERT_FALSE(l.ok()) << c.colour;
      // rfind with position 0 returns 0 only if the message begins with this text, so the file
      // name must come first.
      EXPECT_EQ(l.error.rfind(std::string("levels/classic/003.json: ") + c.error, 0), 0u) << l.error;
    }
  }
}

// A file's `level` section names the level where it lies, or it would record a win for
// another level (and, naming Adventure, draw Adventure gravity).
TEST(GoalsFile, TheLevelSectionMustNameTheFilesOwnPlace) {
  // The folder gives the mode and the number in the file name gives the ID. A field left out is
  // taken from the file's place: in classic/001.json, a mode of Adventure alone is reported as
  // Adventure 1. When both disagree, as with Adventure 5, the error is put on level.ID.
  struct Case {
    const char* file;
    const char* level;
    const char* error;  // empty: loads
  } cases[] = {
      {"levels/classic/001.json", R"({"ID": 1, "mode": "Classic"})", ""},
      {"levels/classic/001.json", R"({"ID": 1})", ""},
      {"levels/adventure/012.json", R"({"mode": "Adventure"})", ""},
      {"levels/classic/001.json", R"({"ID": 5, "mode": "Adventure"})",
       "levels/classic/001.json: level.ID: names Adventure 5 but the file lies where Classic 1 is read from"},
      {"levels/classic/001.json", R"({"mode": "Adventure"})", "level.mode: names Adventure 1 but the file lies where Classic 1"},
      {"/x/adventure/080.json", R"({"ID": 79, "mode": "Adventure"})", "level.ID: names Adventure 79"},
      {"test.json", R"({"ID": 5, "mode": "Adventure"})", ""},  // a file outside a levels folder names its level freely
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.level);
    const LevelLoad l = parseLevel(levelWith(std::string(R"("level": )") + c.level), c.file, isPieceKindName);
    if (!*c.error) {
      EXPECT_TRUE(l.ok()) << l.error;
    } else {
      ASSERT_FALSE(l.ok());
      EXPECT_NE(l.error.find(c.error), std::string::npos) << l.error;
    }
  }
}
