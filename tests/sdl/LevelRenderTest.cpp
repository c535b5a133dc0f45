// A real level scene drawn by the front end: its gems stand where their cells are, and the
// pause window's panel covers the board once the game is paused.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SceneDrawer.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "ui/InGameWindow.h"
#include "ui/PauseWindow.h"
#include "support/Pixels.h"

namespace gf {
namespace {

using test::Rgb;
using test::bluish;
using test::light;
using test::reddish;

class LevelRender : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    drawer = std::make_unique<SceneDrawer>(renderer, surface);  // as on the software path
    engine.camera.screenWidth = 360;
    engine.camera.screenHeight = 640;
    // Bottom row first in play: [0, 0] is the blue gem of the last row.
    const LevelLoad l = parseLevel(R"({
      "gameManager": {"boardWidth": 5, "boardHeight": 5, "NumOfActiveType": 3},
      "pieces": [{"kind": "NormalPiece", "skins": 6}],
      "board": ["R G B R G", "B R G B R", "G B R G B", "R G B R G", "B R G B R"]})",
                                   "render.json", isPieceKindName);
    ASSERT_TRUE(l.ok()) << l.error;
    registerLevelScene(engine, "Classic 1", std::make_shared<const LevelData>(*l.level));
    engine.loadSceneNow("Classic 1");
    run(0.5);
  }
  void TearDown() override {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.frame(1.0 / 60);
  }
  void draw() {
    drawer->draw(engine);
    SDL_RenderPresent(renderer);
  }
  Rgb atScreen(int x, int y) const {
    return test::pixelAt(surface, x, y);
  }
  Rgb atWorld(Vec3 w) const {
    const Vec2 s = engine.camera.worldToScreen(w);
    return atScreen(int(s.x), int(s.y));
  }
  GameManager& gm() { return *findGameManager(engine); }

  Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneDrawer> drawer;
};

TEST_F(LevelRender, GemsStandOnTheirCellsAndThePausePanelCoversTheBoard) {
  draw();
  // The gems' own bodies, a little off their centre highlight.
  const Vec3 offset{0, -0.6f, 0};
  // The colour letters of the file and the colours drawn agree: B is blue, R red.
  EXPECT_TRUE(bluish(atWorld(gm().cell(0, 0)->position + offset)));
  EXPECT_TRUE(reddish(atWorld(gm().cell(1, 0)->position + offset)));
  // Mid-height, left of the pause window's buttons: the panel's plain face once it shows.
  const int px = 360 * 115 / 540, py = 320;
  EXPECT_FALSE(light(atScreen(px, py)));

  InGameWindow::Instance()->PauseClick();
  run(1.5);
  ASSERT_TRUE(PauseWindow::Instance()->IsShowing());
  draw();
  const Rgb c = atScreen(px, py);
  EXPECT_TRUE(light(c)) << "the pause panel is over the board: " << c.r << " " << c.g << " " << c.b;
}

}  // namespace
}  // namespace gf
