// The menu scenes as the player sees them: everything on screen, nothing overlapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LayoutCheck.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/SaveManager.h"
#include "scenes/MenuScenes.h"

namespace gf::test {
namespace {

// Loads each menu scene by name, runs it for a set time and hands its canvas to the layout check.
// One test leaves the scenes alone and reads a links file into the menu configuration instead.
class MenuScreens : public ::testing::Test {
protected:
  Engine engine;
  void SetUp() override {
    Log::setEcho(false);
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    registerMenuScenes(engine);
  }
  // Each call loads the scene afresh, so the seconds count from its start: the second splash check
  // sees it 5.5 s in, not 7.
  void show(const char* scene, double seconds) {
    engine.loadSceneNow(scene);
    for (double t = 0; t < seconds; t += 0.05) engine.frame(0.05);
  }
  const SceneObject& canvas() { return *engine.find("Canvas"); }
};

// Matches direct children of "Pages" only; x is measured within that parent.
bool offFirstPage(const SceneObject& o) {
  // Level items of later pages wait off screen for a swipe.
  return o.parent() && o.parent()->name() == "Pages" && o.localPosition().x > 480;
}

TEST_F(MenuScreens, EveryScreenFitsAndNothingOverlaps) {
  show(kSplashScene, 1.5);
  expectCleanScreen(canvas(), "splash while loading");
  show(kSplashScene, 5.5);
  expectCleanScreen(canvas(), "splash with play");
  show("MainMenu", 1.5);
  expectCleanScreen(canvas(), "main menu");
  for (const char* select : {"ClassicLevel", "AdventureLevel"}) {
    show(select, 0.5);
    expectCleanScreen(canvas(), select, offFirstPage);
  }
}

TEST_F(MenuScreens, LinksComeFromTheDataFolderAndBadLinesAreSkipped) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gemfall-links-XXXXXX").string();
  // mkdtemp writes the final name over the X's in tmpl, so dir can be taken from it only
  // afterwards.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path dir = tmpl;
  DataFolder folder(dir);
  MenuScenesConfig cfg;
  const std::string defaultPolicy = cfg.policyUrl;
  cfg.loadLinks(folder);  // no file: the defaults stay
  EXPECT_EQ(cfg.policyUrl, defaultPolicy);
  ASSERT_TRUE(folder.writeAtomically("links.txt", "# our pages\nstore=https://example.org/s\r\nnonsense\npolicy=\n"));
  cfg.loadLinks(folder);
  EXPECT_EQ(cfg.storeUrl, "https://example.org/s");
  EXPECT_EQ(cfg.policyUrl, defaultPolicy);
  EXPECT_TRUE(Log::contains("links.txt line 3"));
  EXPECT_TRUE(Log::contains("links.txt line 4"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gf::test
