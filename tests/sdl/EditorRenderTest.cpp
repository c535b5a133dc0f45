// The level editor drawn by the front end: the board's cells show the level's own pictures
// where they lie, a fault's cell is marked red, and every picture the editor names is one
// the art library draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "art/Pictures.h"
#include "editor/EditorScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/ui/Sprite.h"
#include "support/Pixels.h"

namespace gf::editor {
namespace {

using test::Rgb;

class EditorRender : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    drawer = std::make_unique<SceneDrawer>(renderer);
    engine.camera.screenWidth = 540;
    engine.camera.screenHeight = 960;
    session = std::make_shared<EditorSession>();
    // A rock at [1, 2], a blue start gem at [3, 0], a lock over a red gem at [4, 2].
    session->model.emplace(*LevelDocument::parse(R"({
      "gameManager": {"boardWidth": 6, "boardHeight": 4, "NumOfActiveType": 4},
      "pieces": [{"kind": "NormalPiece", "skins": 4}],
      "board": ["? ? ? ? ? ?", "? ? ? ? R ?", "? ? ? ? ? ?", "? ? ? B ? ?"],
      "panels": [{"kind": "BasicPanel"}, {"kind": "RockPanel"}, {"kind": "LockedPanel"}],
      "layout": {"panelRows": [". . . . . .", ". R . . L .", ". . . . . .", ". . . . . ."]},
      "goals": {"isTimerGame": true, "TimeGiven": 60, "isScoreGame": true, "scoreToReach": 500}})"),
                           "render.json");
    session->rate = false;
    registerEditorScenes(engine, session);
    engine.loadSceneNow(kEditorScene);
    engine.frame(1.0 / 60);
  }
  void TearDown() override {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw() {
    drawer->draw(engine);
    SDL_RenderPresent(renderer);
  }
  Rgb at(Vec2 s) const {
    return test::pixelAt(surface, int(s.x), int(s.y));
  }
  SceneObject& cell(int x, int y) { return *engine.find("Board")->child(std::size_t(y * 6 + x)); }
  Vec2 screenOf(const SceneObject& o) const { return engine.camera.worldToScreen(o.position()); }

  Engine engine;
  std::shared_ptr<EditorSession> session;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneDrawer> drawer;
};

TEST_F(EditorRender, CellsShowTheLevelsPicturesAndAFaultIsMarked) {
  draw();
  const Rgb blue = at(screenOf(cell(3, 0)));
  EXPECT_GT(blue.b, 140);
  EXPECT_GT(blue.b, blue.r + 50) << blue.r << " " << blue.g << " " << blue.b;
  const Rgb rock = at(screenOf(cell(1, 2)));
  EXPECT_LT(std::abs(rock.r - rock.g), 40) << "a grey rock";
  EXPECT_GT(rock.r, 70);
  const Rgb plain = at(screenOf(cell(0, 3)));
  EXPECT_LT(plain.r + plain.g, 200) << "an empty cell is dark";

  // A gem painted on the rock: the loader refuses the board token and the cell turns red.
  Tool green;
  green.kind = Tool::Kind::Colour;
  green.colour = 1;
  session->model->paint(1, 2, green);
  engine.input.charPressed('q', false, false);  // any key: the editor refreshes on its next frame
  engine.pointerDown(screenOf(cell(5, 3)));     // a click on the board paints with the tool: a lock
  engine.pointerUp(screenOf(cell(5, 3)));
  engine.frame(1.0 / 60);
  draw();
  const Rgb fault = at(Vec2{screenOf(cell(1, 2)).x - 9, screenOf(cell(1, 2)).y - 9});
  EXPECT_GT(fault.r, fault.g + 60) << fault.r << " " << fault.g << " " << fault.b;
  EXPECT_FALSE(session->model->validation().ok());
}

TEST_F(EditorRender, EveryPictureIsOneTheArtLibraryDraws) {
  std::vector<std::string> unknown;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (const Sprite* s = o.get<Sprite>(); s && !art::isKnownPicture(s->picture)) unknown.push_back(s->picture);
    for (const auto& c : o.children()) walk(*c);
  };
  walk(engine.root());
  EXPECT_TRUE(unknown.empty()) << unknown.front();
}

}  // namespace
}  // namespace gf::editor
