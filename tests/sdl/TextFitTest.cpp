// Every window and card of the game drawn in every language, headless, into a surface: no
// text may be wider than its box (or, without one, run off the screen) at the smallest size
// it may take, and no character may lack a glyph in the font drawing it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <set>
#include <string>

#include "ads/HouseAds.h"
#include "engine/PlexUtils.h"
#include "goals/WinningConditions.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/i18n/Catalog.h"
#include "platform/i18n/Translate.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/ui/Label.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScenes.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/LevelTexts.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/StartCard.h"
#include "ui/WindowManager.h"

namespace gf {
namespace {

// The surface and the camera both take this size, so text is measured against the same screen that
// it is drawn on.
constexpr int kW = 540, kH = 960;

// A test loads a scene, runs the engine until the wanted window is up, then checks it; the
// language name and the count of checks carry over between those calls.
class EveryLanguage : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    // The profile is shared by the whole process, so it is emptied and set up as a new player's
    // before any scene can read it.
    SaveManager::MyProfile() = {};
    SaveManager::MyProfile().NewPlayer();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    drawer = std::make_unique<SceneDrawer>(renderer);
    ASSERT_TRUE(drawer->loadFonts({std::string(GEMFALL_SOURCE_DIR) + "/fonts"}));
    engine.camera.screenWidth = kW;
    engine.camera.screenHeight = kH;
    // The progress card at its longest: every level of both modes won with three stars.
    ads.standing = [] { return PlayerStanding{{80, 240, 80}, {80, 240, 80}}; };
    // The engine keeps a plain pointer to a member declared after it, and so destroyed before it;
    // TearDown therefore hands it null first.
    engine.setAds(&ads);
    registerMenuScenes(engine);
    registerLevelScenes(engine, std::string(GEMFALL_SOURCE_DIR) + "/levels", true);
  }
  // The language is global, so it is put back for later tests. The drawer goes before its
  // renderer, and the renderer before the surface it draws into.
  void TearDown() override {
    i18n::setLanguage("en");
    engine.setAds(nullptr);
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Game time moves in fixed steps with no waiting and no drawing. A part step counts as a whole
  // one: 0.25 s is 7.5 steps and runs 8 frames.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) engine.frame(1.0 / 30);
  }
  void load(const std::string& scene) {
    engine.loadSceneNow(scene);
    run(0.1);
  }
  // Draws what is on screen now; every text problem is a failure naming where it was.
  void check(const std::string& where) {
    ++checked;
    drawer->draw(engine);
    // These failures do not stop the test, so one run reports the problems of all languages and
    // windows.
    for (const auto& issue : drawer->stats().textIssues)
      ADD_FAILURE() << lang << ", " << where << ": \"" << issue.text << "\" " << issue.problem;
  }

  Engine engine;
  HouseAds ads;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneDrawer> drawer;
  std::string lang;
  int checked = 0;
};

GoalProgress progress(const char* goal, int have, int need) {
  GoalProgress p;
  p.goal = goal;
  p.have = have;
  p.need = need;
  // The colours left are a fixed sample, not worked out from have and need.
  if (std::string(goal) == "collect") p.stillToCollect = {12, 0, 30, 4, 0, 0, 0, 0, 0};
  return p;
}

TEST_F(EveryLanguage, EveryWindowAndCardFitsAndEveryCharacterHasAGlyph) {
  // A set, so an intro shared by several levels is drawn once per language.
  std::set<std::string> intros;
  for (const char* mode : {"classic", "adventure"})
    for (int n = 1; n <= 80; ++n) {
      char path[64];
      std::snprintf(path, sizeof path, "/levels/%s/%03d.json", mode, n);
      const LevelLoad l = loadLevel(std::string(GEMFALL_SOURCE_DIR) + path);
      // Levels that fail to load or have no intro are passed over here; the count asserted below
      // keeps the test from passing on a nearly empty set.
      if (l.ok() && !l.level->goals.intro.empty()) intros.insert(l.level->goals.intro);
    }
  ASSERT_GT(intros.size(), 20u);

  for (const auto& language : i18n::languages()) {
    lang = std::string(language.code);
    // Set before the scenes load, so that text looked up while they are built is already in this
    // language.
    i18n::setLanguage(language.code);

    load(kSplashScene);
    run(4.5);  // the loading bar, then the play button
    check("splash");
    load("MainMenu");
    run(1.5);
    check("main menu");
    for (const char* select : {"ClassicLevel", "AdventureLevel"}) {
      load(select);
      run(1);
      check(select);
    }
    for (const char* level : {"Classic 16", "Adventure 1", "Classic 5", "Classic 13"}) {
      load(level);
      run(0.6);
      ASSERT_NE(StartCard::Instance(), nullptr);
      check(std::string(level) + " start card");
      StartCard::Instance()->Play();
      run(0.8);
      check(std::string(level) + " in play");
    }
    // The start card with every level's intro, and the goals at their longest.
    StartCard& card = *StartCard::Instance();
    // Play has already been called on this card, so it is switched on by hand. No frame runs
    // between the changes below: each text is set and drawn at once.
    card.root->setActive(true);
    for (const std::string& intro : intros) {
      // Translated first and wrapped after, since the line breaks depend on the words of the
      // translation and the lookup needs the unbroken text.
      card.intro->text = texts::wrapped(tr(intro), 29);
      check("intro \"" + intro + "\"");
    }
    texts::GoalFacts goals[5];
    goals[0].goal = "score", goals[0].amount = 1234567;
    goals[1].goal = "collect", goals[1].perColour = {120, 80, 0, 45, 60, 0, 0, 0, 0};
    goals[2].goal = "shaded";
    goals[3].goal = "treasure", goals[3].amount = 12, goals[3].adventure = true;
    // Treasure comes once with 12 and once with 1, so that wording which depends on the number is
    // drawn for many and for one.
    goals[4].goal = "treasure", goals[4].amount = 1;
    for (const auto& g : goals) {
      card.goal->text = texts::wrapped(texts::goalLine(g), 20);
      check("goal " + g.goal);
    }
    card.root->setActive(false);

    InGameWindow& hud = *InGameWindow::Instance();
    for (const char* reason : {"time", "score", "collect", "shaded", "treasure", "moves", ""}) {
      hud.ShowBanner(texts::endBanner(reason));
      check(std::string("banner ") + reason);
    }
    hud.HideBanner();
    hud.PauseClick();
    run(1.5);
    check("pause");
    WindowManager::Instance()->ShowPopup(WindowName::Setting);
    run(1.5);
    check("settings");
    SettingWindow::Instance()->ShowControls(true);
    run(0.2);
    check("controls");
    SettingWindow::Instance()->ShowControls(false);

    // A fresh level for the end windows; the card and hud taken above belong to the scene before
    // it and are not used past here.
    load("Classic 2");
    StartCard::Instance()->Play();
    run(0.5);
    // Stars, score and save problem are all given before the window opens, so it is drawn with its
    // fullest content.
    EndGameWindow::Instance()->SetInfo(3, 123456);
    EndGameWindow::Instance()->SetSaveProblem("the disk quota is full");
    WindowManager::Instance()->ShowPopup(WindowName::EndLevel);
    run(3);
    check("level won");
    WindowManager::Instance()->ShowLastWindow();
    for (const GoalProgress& p : {progress("score", 6800, 7500), progress("collect", 10, 60), progress("shaded", 3, 40),
                                  progress("treasure", 1, 4), progress("score", 100, 7500), progress("", 0, 0)}) {
      // Written before the popup is shown, so the window opens on this case and not on the one
      // before.
      PlexUtils::wc()->progressAtEnd = p;
      WindowManager::Instance()->ShowPopup(WindowName::Death);
      run(2.5);
      check("level lost, " + p.goal);
      WindowManager::Instance()->ShowLastWindow();
      run(0.1);
    }

    for (int k = 0; k < 2; ++k) {  // the two house adverts take turns
      ads.show("interstitial", nullptr);
      run(3.5);
      check("advert " + std::to_string(k));
      // Taken away by hand so that the next advert is not drawn along with this one.
      if (SceneObject* c = ads.card()) c->destroy();
      run(0.1);
    }
  }
  // A language makes 36 checks plus one per intro, at least 21 of them, so 57 or more; twelve
  // languages already give 684, past the 650 asked for here.
  EXPECT_GT(checked, 13 * 50);
}

TEST(Catalogs, EveryCatalogTranslatesEveryTextOfTheTemplateAndReadsCleanly) {
  // The template (po/gemfall.pot, made by tools/po.sh) against every built-in catalog.
  FILE* f = std::fopen((std::string(GEMFALL_SOURCE_DIR) + "/po/gemfall.pot").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string pot;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) pot.append(buf, n);
  std::fclose(f);
  const i18n::Catalog tmpl = i18n::Catalog::parse(pot, "gemfall.pot");
  // Without this a template that parsed to nothing would leave the loop below with nothing to
  // miss.
  ASSERT_GT(tmpl.entries().size(), 100u);
  for (const auto& language : i18n::languages()) {
    if (language.code == "en") continue;
    const i18n::Catalog* cat = i18n::catalog(language.code);
    ASSERT_NE(cat, nullptr) << language.code << " is not built in";
    EXPECT_EQ(cat->language(), language.code);
    // Missing texts are gathered into one list, so a single failure names everything a catalog
    // lacks.
    std::string untranslated;
    for (const auto& e : tmpl.entries()) {
      // Entries with a plural are looked up with 2 only, so this does not show that the forms for
      // other numbers are filled in.
      const std::string* s = e.plural.empty() ? cat->find(e.context, e.id) : cat->findPlural(e.context, e.id, 2);
      if (!s) untranslated += "\n  " + e.id;
    }
    EXPECT_TRUE(untranslated.empty()) << "po/" << language.code << ".po leaves untranslated:" << untranslated;
    EXPECT_NE(i18n::nativeName(language.code), "English") << language.code;
  }
}

}  // namespace
}  // namespace gf
