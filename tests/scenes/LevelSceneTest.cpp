#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "fx/AudioPlayer.h"
#include "fx/CustomAnimations.h"
#include "fx/HUDPopUp.h"
#include "engine/Board.h"
#include "platform/ui/Label.h"
#include "layout/BoardLayout.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "progress/LevelManager.h"
#include "scenes/LevelScene.h"

using namespace gf;

namespace {
LevelData parsed(const std::string& text) {
  const LevelLoad l = parseLevel(text, "test.json", isPieceKindName);
  EXPECT_TRUE(l.ok()) << l.error;
  return l.ok() ? *l.level : LevelData{};
}

GameManager& load(Engine& e, const LevelData& lvl) {
  registerLevelScene(e, "Level", std::make_shared<LevelData>(lvl));
  e.loadSceneNow("Level");
  GameManager* gm = findGameManager(e);
  EXPECT_NE(gm, nullptr);
  return *gm;
}
}  // namespace

TEST(LevelScene, BuildsTheLevelObjectsWithTheFileSettings) {
  Engine e;
  const LevelData lvl = parsed(R"({
    "gameManager": {"boardWidth": 6, "boardHeight": 7, "NumOfActiveType": 5, "size": 3,
                    "gemSwitchSpeed": 0.3, "currentGravity": "UP", "movingResetsCombo": false},
    "pieces": [{"kind": "NormalPiece", "scorePerCube": 10, "skins": 5},
               {"kind": "aTemplate1", "scorePerCube": 40, "isSpecial": true, "createdByMatch": false, "skins": 2}]
  })");
  GameManager& gm = load(e, lvl);
  SceneObject& panel = gm.object();
  EXPECT_EQ(panel.name(), "GameManagerPanel");
  EXPECT_NE(panel.get<BoardLayout>(), nullptr);
  EXPECT_NE(panel.get<AudioPlayer>(), nullptr);
  EXPECT_NE(panel.get<CustomAnimations>(), nullptr);
  EXPECT_EQ(gm.boardWidth, 6);
  EXPECT_EQ(gm.boardHeight, 7);
  EXPECT_EQ(gm.NumOfActiveType, 5);
  EXPECT_FLOAT_EQ(gm.size, 3);
  EXPECT_FLOAT_EQ(gm.gemSwitchSpeed, 0.3f);
  EXPECT_EQ(gm.currentGravity, Gravity::UP);
  EXPECT_FALSE(gm.movingResetsCombo);

  ASSERT_NE(e.find("PiecesManager"), nullptr);
  ASSERT_EQ(gm.pieceTypes.size(), 2u);
  const PieceDefinition& normal = *gm.pieceTypes[0];
  const PieceDefinition& other = *gm.pieceTypes[1];
  EXPECT_EQ(normal.kindName, "NormalPiece");
  EXPECT_EQ(normal.scorePerCube, 10);
  EXPECT_FALSE(normal.isSpecial);
  EXPECT_TRUE(normal.createdByMatch);  // not given: the kind's own
  EXPECT_EQ(normal.skin.size(), 5u);
  EXPECT_EQ(other.kindName, "aTemplate1");
  EXPECT_EQ(other.scorePerCube, 40);
  EXPECT_TRUE(other.isSpecial);
  EXPECT_FALSE(other.createdByMatch);
  EXPECT_EQ(other.skin.size(), 2u);
  EXPECT_FALSE(gm.panelTypes.empty());
  // The level manager hears the score, and knows which level this is.
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->ID, 1);
  gm.increaseScore(25, 0, 0);
  EXPECT_EQ(LevelManager::Instance()->Score(), 25);

  // Every piece is dressed and a child of the GameManagerPanel object.
  for (int x = 0; x < gm.boardWidth; ++x)
    for (int y = 0; y < gm.boardHeight; ++y) {
      const Board* c = gm.cell(x, y);
      ASSERT_TRUE(c && c->isFilled()) << x << "," << y;
      ASSERT_NE(c->piece->thisPiece, nullptr) << x << "," << y;
      EXPECT_EQ(c->piece->thisPiece->parent(), &panel);
      EXPECT_LT(c->piece->slotNum, 5);
    }
}

TEST(LevelScene, TheCameraFitsTheBoardOnAPortraitScreen) {
  // The display's bands take 280 design units at the top and 240 at the bottom of 1920; the
  // board keeps a fifth of a cell free on every side.
  const float usable = (1920.0f - 280.0f - 240.0f) / 1920.0f;
  struct Case {
    int w, h;
    float size;
    bool windows;
    float halfHeight;
  } cases[] = {
      {8, 10, 4, false, 29.8667f},  // the width decides: (8 + 0.4) * 4 / 2 / (9 / 16)
      {4, 4, 4, false, 15.6444f},   // (4 + 0.4) * 4 / 2 * 16 / 9
      {3, 12, 4, false, 24.8f},     // the height decides: (12 + 0.4) * 4 / 2
      {8, 10, 4, true, 29.8667f},   // 20.8 / usable is less than the width's
      {3, 12, 4, true, 24.8f / usable},
      {6, 9, 2, true, 9.4f / usable},
  };
  for (const Case& c : cases) {
    Engine e;
    LevelData lvl;
    lvl.gameManager.boardWidth = c.w;
    lvl.gameManager.boardHeight = c.h;
    lvl.gameManager.size = c.size;
    LevelSceneSetup setup;
    setup.windows = c.windows;
    registerLevelScene(e, "Level", std::make_shared<LevelData>(lvl), setup);
    e.loadSceneNow("Level");
    const float half = e.camera.orthographicSize;
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.windows ? " with windows" : ""));
    EXPECT_NEAR(half, c.halfHeight, 1e-3);
    EXPECT_TRUE(e.camera.orthographic);
    // The board is on screen, clear of the bands, and centred between them.
    const float perDesign = 2 * half / 1920;
    const float top = e.camera.position.y + half - (c.windows ? 280 : 0) * perDesign;
    const float bottom = e.camera.position.y - half + (c.windows ? 240 : 0) * perDesign;
    const float boardY = findGameManager(e)->object().position().y;
    EXPECT_GE(half * 9.0f / 16.0f + 1e-4f, c.w * c.size / 2);
    EXPECT_LE(boardY + c.h * c.size / 2, top + 1e-4f);
    EXPECT_GE(boardY - c.h * c.size / 2, bottom - 1e-4f);
    EXPECT_NEAR(boardY, (top + bottom) / 2, 1e-3);
  }
}

// The file's board is laid after game start's own setup: the pre-start re-rolls would have
// broken the lines drawn here, and they still stand.
TEST(LevelScene, TheFileBoardIsAppliedAfterGameStartsOwnSetup) {
  const std::vector<std::string> rows = {
      "R R R G",
      "G B ? B",
      "B G B G",
      "G:aTemplate1 B G G",
  };
  std::string text = R"({"gameManager": {"eliminatePreStartMatch": true, "NumOfActiveType": 3},
                         "pieces": [{"kind": "NormalPiece"}, {"kind": "aTemplate1", "isSpecial": true}],
                         "board": [)";
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ", \"" : "\"") + rows[i] + "\"";
  text += "]}";
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    Engine e;
    e.baseSeed = seed;
    GameManager& gm = load(e, parsed(text));
    const std::vector<std::string> got = gm.boardRows();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "R R R G");
    EXPECT_EQ(got[2], "B G B G");
    EXPECT_EQ(got[3], "G:aTemplate1 B G G");
    // The kept cell holds whatever game start put there; the rest of its row is as drawn.
    EXPECT_EQ(got[1].substr(0, 4), "G B ");
    EXPECT_EQ(got[1].substr(5), " B");
    EXPECT_NE(got[1][4], '.');
  }
}

TEST(LevelScene, LevelFilesBecomeScenesByModeAndNumberAndBadOnesNeverStart) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("gemfall-levels-" + std::to_string(::getpid()));
  fs::create_directories(root / "classic");
  fs::create_directories(root / "adventure");
  const std::string good = R"({"gameManager": {"boardWidth": 5}})";
  std::ofstream(root / "classic" / "010.json") << good;
  std::ofstream(root / "classic" / "002.json") << good;
  std::ofstream(root / "classic" / "003.json") << R"({"gameManager": {"boardWidth": "wide"}})";
  std::ofstream(root / "classic" / "notes.txt") << "not a level";
  std::ofstream(root / "classic" / "000.json") << good;  // levels count from 1
  std::ofstream(root / "adventure" / "001.json") << good;
  // Files no level can be read from: each is refused with one line, and the rest still play.
  std::ofstream(root / "classic" / "004.json") << R"({"gameManager": {"size": 1e309}})";
  ASSERT_EQ(::mkfifo((root / "classic" / "005.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root / "classic" / "006.json");

  Engine e;
  const std::vector<std::string> errors = registerLevelScenes(e, root.string());
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], (root / "classic" / "003.json").string() +
                           ": gameManager.boardWidth: expected a whole number from 1 to 48, found \"wide\"");
  EXPECT_EQ(errors[1], (root / "classic" / "004.json").string() +
                           ": not valid JSON at line 1, column 26: a number too large to use (\"1e309\")");
  EXPECT_EQ(errors[2], (root / "classic" / "005.json").string() + ": is a pipe (FIFO), not a regular file");
  EXPECT_EQ(errors[3], (root / "classic" / "006.json").string() + ": is a device, not a regular file");
  ASSERT_EQ(e.sceneCount(), 3);
  EXPECT_EQ(e.sceneName(0), "Classic 2");
  EXPECT_EQ(e.sceneName(1), "Classic 10");
  EXPECT_EQ(e.sceneName(2), "Adventure 1");
  EXPECT_FALSE(e.hasScene("Classic 3"));
  e.loadSceneNow("Classic 10");
  ASSERT_NE(findGameManager(e), nullptr);
  EXPECT_EQ(findGameManager(e)->boardWidth, 5);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->ID, 10);
  EXPECT_EQ(LevelManager::Instance()->typeLevel, ModeGame::Classic);
  e.loadSceneNow("Adventure 1");
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->typeLevel, ModeGame::Adventure);
  fs::remove_all(root);

  // The game's own levels all validate.
  Engine game;
  EXPECT_EQ(registerLevelScenes(game, std::string(GEMFALL_SOURCE_DIR) + "/levels"), std::vector<std::string>{});
  EXPECT_TRUE(game.hasScene("Classic 1"));
}

TEST(LevelScene, OneLevelFirstThenTheRestWithoutReadingItAgain) {
  // A game started in a level reads that one file before its first frame, the others after.
  const std::string levels = std::string(GEMFALL_SOURCE_DIR) + "/levels";
  Engine all, staged;
  registerLevelScenes(all, levels);
  EXPECT_EQ(registerLevelScenes(staged, levels, false, "Classic 5"), std::vector<std::string>{});
  ASSERT_EQ(staged.sceneCount(), 1);
  EXPECT_EQ(staged.sceneName(0), "Classic 5");
  EXPECT_EQ(registerLevelScenes(staged, levels, false, "Classic 999"), std::vector<std::string>{});
  EXPECT_EQ(staged.sceneCount(), 1);
  registerLevelScenes(staged, levels);
  ASSERT_EQ(staged.sceneCount(), all.sceneCount());  // Classic 5 once
  for (int i = 1, j = 0; i < staged.sceneCount(); ++i, ++j) {
    if (all.sceneName(j) == "Classic 5") ++j;
    EXPECT_EQ(staged.sceneName(i), all.sceneName(j)) << "the others in their own order";
  }
}

TEST(LevelScene, AFilesPlaceNamesItsLevel) {
  struct Case {
    const char* path;
    bool known;
    const char* scene;
  } cases[] = {
      {"levels/classic/001.json", true, "Classic 1"},
      {"/x/levels/adventure/080.json", true, "Adventure 80"},
      {"adventure/012.json", true, "Adventure 12"},
      {"levels/classic/000.json", false, "Classic 1"},
      {"levels/classic/7.json", false, "Classic 1"},
      {"levels/samples/001.json", false, "Classic 1"},
      {"levels/classic/001.json.bak", false, "Classic 1"},
  };
  for (const Case& c : cases) {
    const LevelPlace p = levelPlaceOf(c.path);
    EXPECT_EQ(p.known, c.known) << c.path;
    EXPECT_EQ(p.sceneName(), c.scene) << c.path;
  }
}

// The score pop-ups never showed: the levels asked for the pop-up (scoreHUD) but not for its
// display, and no level had a combo counter. In the game they show; the simulator, which
// draws nothing, keeps them off (and its plain effects) so that its clock steps as before.
TEST(LevelScene, TheGameShowsScoreAndComboPopUpsAndTheSimulatorDoesNot) {
  LevelLoad l = loadLevel(std::string(GEMFALL_SOURCE_DIR) + "/levels/classic/001.json");
  ASSERT_TRUE(l.ok()) << l.error;
  const auto level = std::make_shared<LevelData>(std::move(*l.level));
  for (bool presentation : {true, false}) {
    SCOPED_TRACE(presentation ? "game" : "simulator");
    Engine e;
    LevelSceneSetup setup;
    setup.presentation = presentation;
    registerLevelScene(e, "Level", level, setup);
    e.loadSceneNow("Level");
    GameManager* gm = findGameManager(e);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->displayScoreHUD, presentation);
    EXPECT_EQ(gm->comboScript != nullptr, presentation);
    auto* hud = dynamic_cast<HUDPopUp*>(gm->cell(3, 4)->scoreHUD);
    ASSERT_NE(hud, nullptr);
    gm->increaseScore(10, 3, 4);
    e.frame(1.0 / 60);
    EXPECT_EQ(hud->object().localScale().x > 0, presentation);
    if (presentation) {
      EXPECT_EQ(hud->myLabel->text, "+10");
    }
  }
}
