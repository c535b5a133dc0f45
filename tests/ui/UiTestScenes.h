#pragma once
// A small game for window tests: the menu scenes and bare level scenes ("Classic N",
// "Adventure N": only the windows part, no board), with helpers to press what a player would.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "progress/LevelManager.h"
#include "progress/SaveManager.h"
#include "scenes/LevelWindows.h"
#include "scenes/MenuScenes.h"
#include "ui/EndGameWindow.h"

namespace gf::test {

class UiGame : public ::testing::Test {
protected:
  Engine engine;

  UiGame() {
    Log::setEcho(false);
    Log::clear();
    EndGameWindow::numToAds() = 0;
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    registerMenuScenes(engine);
    for (int mode = 0; mode < 2; ++mode)
      for (int n = 1; n <= 80; ++n) {
        const std::string name = (mode == 0 ? "Classic " : "Adventure ") + std::to_string(n);
        engine.registerScene(name, [mode, n](Engine& e) {
          LevelWindowsSetup s;
          s.id = n;
          s.mode = ModeGame(mode);
          addLevelWindows(e, s);
        });
      }
  }
  ~UiGame() override {
    // The advert manager survives scene loads; it goes with the engine.
  }

  void load(const std::string& scene) {
    engine.loadSceneNow(scene);
    frame();
  }
  void frame(double dt = 1.0 / 60) { engine.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) {
    for (double t = 0; t < s - 1e-9; t += 0.05) frame(0.05);
  }
  void key(Key k) {
    engine.input.keyPressed(k);
    frame();
  }
  // A press and release at the centre of the object, as the player's finger would.
  void tap(const SceneObject& o) {
    const Vec2 at = engine.camera.worldToScreen(o.position());
    engine.pointerDown(at);
    engine.pointerUp(at);
  }
  void tap(const Button* b) {
    ASSERT_NE(b, nullptr);
    tap(b->object());
  }
  std::string scene() const { return engine.activeSceneName(); }
};

}  // namespace gf::test
