// The settings pop-up: each toggle writes its key and saves the store at once; showing the
// window reads the keys back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Prefs.h"
#include "platform/ui/Toggle.h"
#include "ui/SettingWindow.h"
#include "ui/UiTestScenes.h"
#include "ui/WindowManager.h"

namespace gf::test {
namespace {

class Settings : public UiGame {
protected:
  // Each test has a folder of its own: CTest runs the tests of this fixture side by side.
  std::filesystem::path dir = freshFolder();
  std::unique_ptr<DataFolder> folder;
  std::unique_ptr<Prefs> prefs;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folder = std::make_unique<DataFolder>(dir);
    prefs = std::make_unique<Prefs>(folder.get());
    engine.setPrefs(prefs.get());
    load("Classic 1");
  }
  void TearDown() override {
    engine.setPrefs(nullptr);
    std::filesystem::remove_all(dir);
  }
  static std::filesystem::path freshFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gemfall-settings-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }
  SettingWindow& w() { return *SettingWindow::Instance(); }
  void open() {
    WindowManager::Instance()->ShowPopup(WindowName::Setting);
    frame();
  }
  // What a fresh start of the game would read from the store.
  Prefs stored() const {
    Prefs p(folder.get());
    p.load();
    return p;
  }
};

TEST_F(Settings, FirstShowingHasEverythingOnAndTheNormalGemsAndWritesNothing) {
  open();
  EXPECT_TRUE(w().music->isOn());
  EXPECT_TRUE(w().audio->isOn());
  EXPECT_TRUE(w().normalGem->isOn());
  EXPECT_FALSE(w().specialGem->isOn());
  EXPECT_EQ(SaveManager::typeGem(), "Items");
  for (const char* k : {"Audio", "Music", "TypeGem"}) EXPECT_FALSE(stored().has(k)) << k;
}

TEST_F(Settings, EachToggleWritesItsKeyAndSavesAtOnce) {
  open();
  struct Step {
    Toggle* SettingWindow::*toggle;
    const char* key;
    int value;
  } steps[] = {
      {&SettingWindow::specialGem, "TypeGem", 1}, {&SettingWindow::normalGem, "TypeGem", 0},
      {&SettingWindow::music, "Music", 0},        {&SettingWindow::music, "Music", 1},
      {&SettingWindow::audio, "Audio", 0},        {&SettingWindow::audio, "Audio", 1},
  };
  for (const Step& s : steps) {
    tap((w().*s.toggle)->object());
    EXPECT_EQ(stored().get(s.key, -1), s.value) << s.key;
  }
  EXPECT_FALSE(w().specialGem->isOn());  // the gem toggles are one exclusive group
}

TEST_F(Settings, ChoosingSpecialGemsNamesTheSpecialSet) {
  open();
  tap(w().specialGem->object());
  EXPECT_EQ(SaveManager::typeGem(), "SpecialItems");
  EXPECT_FALSE(w().normalGem->isOn());
  tap(w().specialGem->object());  // the chosen one cannot be clicked off
  EXPECT_TRUE(w().specialGem->isOn());
}

TEST_F(Settings, ShowingReadsTheStoredKeys) {
  struct Case {
    int music, audio, gem;
    bool musicOn, audioOn, special;
  } cases[] = {
      {0, 1, 0, false, true, false},
      {1, 0, 1, true, false, true},
      {7, 2, 3, false, false, true},  // only 1 is on; any gem value but 0 is the special set
  };
  for (const Case& c : cases) {
    prefs->set("Music", c.music);
    prefs->set("Audio", c.audio);
    prefs->set("TypeGem", c.gem);
    w().Show(true);
    EXPECT_EQ(w().music->isOn(), c.musicOn);
    EXPECT_EQ(w().audio->isOn(), c.audioOn);
    EXPECT_EQ(w().specialGem->isOn(), c.special);
    EXPECT_EQ(w().normalGem->isOn(), !c.special);
    EXPECT_EQ(SaveManager::typeGem(), c.special ? "SpecialItems" : "Items");
  }
}

TEST_F(Settings, MusicOffIsHeardAtOnce) {
  engine.audio().playMusic("BGM");
  open();
  tap(w().music->object());
  EXPECT_FALSE(engine.audio().musicPlaying());
  tap(w().music->object());
  EXPECT_TRUE(engine.audio().musicPlaying());
}

}  // namespace
}  // namespace gf::test
