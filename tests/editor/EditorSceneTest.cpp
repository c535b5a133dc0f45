// The editor scene without a window: clicks on the palette and the board paint the model,
// the play key plays the level in the level scene, and the back key returns with nothing
// lost and the player's progress untouched.
#include <gtest/gtest.h>

#include "editor/EditorScene.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"

namespace gf::editor {
namespace {

constexpr const char* kLevel = R"({"comment": "scene test",
  "gameManager": {"boardWidth": 5, "boardHeight": 4, "NumOfActiveType": 4},
  "pieces": [{"kind": "NormalPiece", "skins": 4}],
  "goals": {"isTimerGame": true, "TimeGiven": 60, "isScoreGame": true, "scoreToReach": 500}})";

class EditorSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    engine.camera.screenWidth = 540;
    engine.camera.screenHeight = 960;
    session = std::make_shared<EditorSession>();
    session->model.emplace(*LevelDocument::parse(kLevel), "scene-test.json");
    session->rate = false;
    registerEditorScenes(engine, session);
    engine.loadSceneNow(kEditorScene);
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  Vec2 screenOf(const SceneObject& o) const { return engine.camera.worldToScreen(o.position()); }
  void tap(const SceneObject& o) {
    engine.pointerDown(screenOf(o));
    engine.frame(1.0 / 60);
    engine.pointerUp(screenOf(o));
    engine.frame(1.0 / 60);
  }
  // The board's cell [x, y] (its objects run row by row from the bottom).
  SceneObject& cell(int x, int y) {
    SceneObject* board = engine.find("Board");
    EXPECT_NE(board, nullptr);
    return *board->child(std::size_t(y * session->model->document().width() + x));
  }
  // The palette tile that shows `picture`.
  SceneObject& tile(const std::string& picture) {
    SceneObject* pal = engine.find("Palette");
    for (const auto& t : pal->children())
      if (SceneObject* p = t->findChild("Picture"); p && p->get<Sprite>()->picture == picture) return *t;
    ADD_FAILURE() << "no tile " << picture;
    return *pal;
  }
  EditorModel& model() { return *session->model; }

  Engine engine;
  std::shared_ptr<EditorSession> session;
};

TEST_F(EditorSceneTest, ClicksOnThePaletteAndTheBoardPaint) {
  tap(tile("panel/rock/2"));
  tap(cell(1, 2));
  EXPECT_EQ(model().document().at(1, 2).panel, "R2");
  EXPECT_EQ(cell(1, 2).findChild("Panel")->get<Sprite>()->picture, "panel/rock/2");
  // A drag paints every cell it crosses, as one undo step.
  tap(tile("gem/Items/2"));
  engine.pointerDown(screenOf(cell(0, 0)));
  for (int x = 0; x < 5; ++x) {
    engine.pointerMove(screenOf(cell(x, 0)));
    engine.frame(1.0 / 60);
  }
  engine.pointerUp(screenOf(cell(4, 0)));
  engine.frame(1.0 / 60);
  EXPECT_EQ(model().document().rowsOf(Layer::Board).back(), "B B B B B");
  EXPECT_EQ(cell(3, 0).findChild("Gem")->get<Sprite>()->picture, "gem/Items/2");
  model().undo();
  EXPECT_FALSE(model().document().layerUsed(Layer::Board));
  // The right button erases.
  engine.input.pointerMoved(screenOf(cell(1, 2)));
  engine.input.secondaryPressed(screenOf(cell(1, 2)));
  engine.frame(1.0 / 60);
  engine.input.secondaryReleased(screenOf(cell(1, 2)));
  engine.frame(1.0 / 60);
  EXPECT_EQ(model().document().at(1, 2).panel, ".");
}

TEST_F(EditorSceneTest, AFaultMarksItsCellAndShowsTheLoadersLine) {
  model().setField("gameManager", "NumOfActiveType", 2);
  Tool yellow;
  yellow.kind = Tool::Kind::Colour;
  yellow.colour = 3;  // a colour the level no longer draws
  model().paint(4, 3, yellow);
  frames(1);
  tap(tile("panel/basic/0"));  // any click refreshes
  const Sprite* mark = cell(4, 3).findChild("Mark")->get<Sprite>();
  EXPECT_TRUE(mark->visible);
  EXPECT_GT(mark->color.r, 0.9f);
  EXPECT_LT(mark->color.g, 0.5f);
  const std::string line = engine.find("Finding1")->get<Label>()->text;
  EXPECT_EQ(line.rfind("Fault: scene-test.json: board[0]: token 5", 0), 0u) << line;
}

TEST_F(EditorSceneTest, PlayAndBackLoseNothingAndLeaveTheProfileAlone) {
  SaveManager::MyProfile() = {};
  SaveManager::MyProfile().NewPlayer();
  const PlayerProfile before = SaveManager::MyProfile();
  Tool lock;
  lock.kind = Tool::Kind::Panel;
  lock.name = "LockedPanel";
  model().paint(2, 1, lock);
  const std::string text = model().text();
  engine.input.keyPressed(Key::Enter);
  frames(2);
  ASSERT_EQ(engine.activeSceneName(), kEditorPlayScene);
  GameManager* gm = findGameManager(engine);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->boardWidth, 5);
  EXPECT_EQ(engine.data(), nullptr);  // nothing of the player's is written while testing a level
  // A win in the test game stays out of the player's progress.
  SaveManager::MyProfile().listLevelClassic.at(3).unlock = true;
  engine.input.keyPressed(Key::Back);
  frames(2);
  ASSERT_EQ(engine.activeSceneName(), kEditorScene);
  EXPECT_EQ(model().text(), text);
  EXPECT_TRUE(model().canUndo());
  EXPECT_EQ(SaveManager::MyProfile().listLevelClassic.at(3).unlock, before.listLevelClassic.at(3).unlock);
  EXPECT_EQ(cell(2, 1).findChild("Panel")->get<Sprite>()->picture, "panel/locked/1");
}

TEST_F(EditorSceneTest, PlayIsRefusedWhileTheLevelDoesNotLoad) {
  model().setField("gameManager", "size", -1);
  engine.input.keyPressed(Key::Enter);
  frames(2);
  EXPECT_EQ(engine.activeSceneName(), kEditorScene);
  EXPECT_EQ(engine.find("Status")->get<Label>()->text, "mend the fault to play");
}

TEST_F(EditorSceneTest, SettingsRowsChangeTheLevel) {
  // The Limits tab: the time limit's plus button adds five seconds.
  SceneObject* tab = engine.find("TabLimits");
  ASSERT_NE(tab, nullptr);
  tap(*tab);
  SceneObject* settings = engine.find("Settings");
  ASSERT_NE(settings, nullptr);
  SceneObject* seconds = nullptr;
  for (const auto& row : settings->children())
    if (SceneObject* c = row->findChild("Caption"); c && c->get<Label>()->text == "Seconds") seconds = row.get();
  ASSERT_NE(seconds, nullptr);
  tap(*seconds->findChild("Plus"));
  EXPECT_EQ(model().fieldOr("goals", "TimeGiven", 0), 65);
  EXPECT_EQ(seconds->findChild("Value")->get<Label>()->text, "65");
  // The Board tab: a wider board.
  tap(*engine.find("TabBoard"));
  for (const auto& row : engine.find("Settings")->children())
    if (SceneObject* c = row->findChild("Caption"); c && c->get<Label>()->text == "Width") tap(*row->findChild("Plus"));
  EXPECT_EQ(model().document().width(), 6);
  EXPECT_EQ(engine.find("Board")->childCount(), 24u);
}

TEST(EditorKeyTest, TheDebugKeyOpensTheEditorFromTheMainMenuOnly) {
  Log::setEcho(false);
  Engine engine;
  auto session = std::make_shared<EditorSession>();
  session->model.emplace(*LevelDocument::parse(kLevel), "key-test.json");
  session->rate = false;
  engine.registerScene("MainMenu", [](Engine&) {});
  engine.registerScene("Classic 1", [](Engine&) {});
  registerEditorScenes(engine, session);
  addEditorKey(engine);
  engine.loadSceneNow("Classic 1");
  engine.input.keyPressed(Key::Debug);  // in a level the key shows the guides, nothing else
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), "Classic 1");
  engine.loadSceneNow("MainMenu");
  engine.input.keyPressed(Key::Debug);
  engine.frame(1.0 / 60);
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), kEditorScene);
  // The back key leads to the main menu, the editor keeping its level.
  session->model->setComment("kept");
  engine.input.keyPressed(Key::Back);
  engine.frame(1.0 / 60);
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(session->model->document().json()["comment"], "kept");
}

TEST_F(EditorSceneTest, TheIntroIsTypedInPlace) {
  tap(*engine.find("TabBoard"));
  SceneObject* intro = engine.find("Intro");
  ASSERT_NE(intro, nullptr);
  tap(*intro->findChild("Edit"));
  engine.input.textTyped("Match rocks");
  engine.input.charPressed('z', false, false);  // a letter typed is text, not the undo key
  engine.frame(1.0 / 60);
  engine.input.charPressed('\b', false, false);
  engine.frame(1.0 / 60);
  EXPECT_EQ(intro->findChild("Text")->get<Label>()->text, "Match rock|");
  engine.input.keyPressed(Key::Enter);  // keeps it (and does not play)
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), kEditorScene);
  EXPECT_EQ(model().fieldOr("level", "intro", ""), "Match rock");
  ASSERT_TRUE(model().validation().ok());
  EXPECT_EQ(model().validation().level->goals.intro, "Match rock");
  // Escape drops a draft.
  tap(*intro->findChild("Edit"));
  engine.input.textTyped("!!!");
  engine.frame(1.0 / 60);
  engine.input.keyPressed(Key::Back);
  engine.frame(1.0 / 60);
  EXPECT_EQ(model().fieldOr("level", "intro", ""), "Match rock");
  EXPECT_EQ(engine.activeSceneName(), kEditorScene);
}

}  // namespace
}  // namespace gf::editor
