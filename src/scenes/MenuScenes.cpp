/*
 * Builds the splash, main menu and level-select scenes in code and registers one builder for each
 * scene with the engine. A builder creates the canvas, hangs the pictures and buttons on it, and
 * hands the scripts pointers to the controls they work with. Only then does boxCanvas run, because
 * it looks up the finished canvas by name and sees just the texts that exist by then. Classic and
 * Adventure share one builder that takes the mode. The registered functions hold their own copies
 * of the config, so loadLinks has to be called before registerMenuScenes to have an effect.
 */
#include "scenes/MenuScenes.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "ads/AdManager.h"
#include "ads/Admenu.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "progress/SettingGame.h"
#include "ui/KeyboardFocus.h"
#include "ui/LevelItem.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/ShowDotPage.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiKit.h"
#include "ui/WindowManager.h"

namespace gf {
namespace {

// The splash's loading bar fills over the loading time.
class LoadingBar : public Component {
public:
  // Assigned right after the component is added; while it is null the routine ends at its first
  // check.
  Sprite* fill = nullptr;
  double seconds = Admenu::kLoadingSeconds;
  void start() override { startRoutine("Fill", run()); }

private:
  // Progress comes from the scheduler's clock and not from counting steps, so a late step does not
  // lengthen the loading time. Halfway through `seconds` the bar stands at 0.5. The value is
  // capped at 1 and written before the break, so the bar ends exactly full.
  Routine run() {
    const double begun = Scheduler::current().time();
    while (fill) {
      const double t = (Scheduler::current().time() - begun) / seconds;
      fill->fill = float(t < 1 ? t : 1);
      if (t >= 1) break;
      co_await wait(0.05);
    }
  }
};

// The object's name matters: boxCanvas finds the canvas by it.
SceneObject& canvas(Engine& e) {
  SceneObject& c = e.create("Canvas");
  c.add<UiCanvas>();
  c.add<KeyboardFocus>();
  return c;
}

// A window: the script on an object that stays active, its controls under `root`.
template <class W>
W& window(SceneObject& parent, const std::string& name, float z = 0) {
  SceneObject& holder = ui::group(parent, name, {0, 0, z});
  W& w = holder.add<W>();
  // Callers put every control under this root, so switching the root off hides the window while
  // the script's own object stays active.
  w.root = &ui::group(holder, "Root");
  return w;
}

// Builds the splash window and, once per run, the advert manager.
void splashObjects(Engine& e, const MenuScenesConfig& cfg) {
  // When the splash is built again, the existing manager is kept with the identifiers it was first
  // given; a different config does not reach it.
  if (!AdManager::instance()) {
    SceneObject& adObj = e.create("AdManager");
    AdManager& ads = adObj.add<AdManager>();
    ads.gameId = cfg.gameId;
    ads.interAdID = cfg.interAdID;
    ads.testMode = cfg.testMode;
  }
  SceneObject& c = canvas(e);
  ui::sprite(c, "Background", "ui/background/splash", {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 1}, -10);
  Admenu& menu = c.add<Admenu>();
  menu.hasAd = cfg.hasAd;
  SceneObject& logo = ui::sprite(c, "Logo", "ui/logo", {900, 450}, {0, 420, 0}).object();
  // At zero scale the logo cannot be seen until something scales it up; the menu script gets the
  // pointer for that object below.
  logo.setLocalScale({0, 0, 0});
  menu.logoGame = &logo;
  ui::title(c, "Tagline", "Match, cascade, shine!", 58, {0, 110, -1});

  Sprite& bar = ui::sprite(c, "Loading", "ui/bar/back", {640, 44}, {0, -420, 0}, 1);
  // The fill is a child of the bar, as is the text, so both follow the bar when it is moved or
  // switched off. It starts empty, and LoadingBar raises it from 0 to 1.
  Sprite& fill = ui::sprite(bar.object(), "Fill", "ui/bar/fill", {640, 44}, {0, 0, -0.5f}, 2);
  fill.fill = 0;
  ui::title(bar.object(), "Text", "Loading...", 48, {0, 70, -0.5f});
  bar.object().add<LoadingBar>().fill = &fill;
  menu.loading = &bar;

  // The button takes the same place as the loading bar, at y -420, so the two are meant to be seen
  // one after the other.
  menu.playButton = &ui::button(c, "PlayButton", "ui/button/green", {560, 180}, {0, -420, -1}, N_("PLAY"), 84);
  ui::label(c, "Version", "Gemfall 0.1", 32, {0, -900, -1}, ui::kWhite, false);
}

void mainMenuObjects(Engine& e, const MenuScenesConfig& cfg) {
  SceneObject& c = canvas(e);
  SceneObject& wm = e.create("WindowManager");
  wm.add<WindowManager>().startWindow = WindowName::MainMenu;

  MainMenuWindow& w = window<MainMenuWindow>(c, "MainMenuWindow");
  w.storeUrl = cfg.storeUrl;
  w.policyUrl = cfg.policyUrl;
  w.delayTransition = 0.3f;
  SceneObject& root = *w.root;
  ui::sprite(root, "Background", "ui/background/menu", {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 1}, -10);
  ui::sprite(root, "Logo", "ui/logo", {860, 430}, {0, 500, 0});

  // The five buttons hang on one group, so scaling the group from zero brings them in together.
  // Their positions are relative to it: the classic button at y 220 in a group at y -220 stands at
  // y 0 of the window.
  SceneObject& g = ui::group(root, "GroupButton", {0, -220, -1});
  g.setLocalScale({0, 0, 0});
  w.groupButton = &g;
  w.classicButton = &ui::button(g, "ClassicButton", "ui/button/blue", {640, 170}, {0, 220, 0}, N_("CLASSIC"), 72);
  w.adventureButton = &ui::button(g, "AdventureButton", "ui/button/orange", {640, 170}, {0, 20, 0}, N_("ADVENTURE"), 72);
  w.moreButton = &ui::button(g, "MoreButton", "ui/button/purple", {640, 140}, {0, -170, 0}, N_("MORE GAMES"), 58);
  w.policyButton = &ui::button(g, "PolicyButton", "ui/button/small", {300, 110}, {-170, -340, 0}, N_("Privacy"), 44);
  w.exitButton = &ui::button(g, "ExitButton", "ui/button/small", {300, 110}, {170, -340, 0}, N_("Quit"), 44);
  // Hangs on the root and not on the button group, so the group's zero scale does not hide it.
  w.progressLabel = &ui::title(root, "Progress", "", 48, {0, -760, -1});
  // Switched off last, once all the controls exist; the window starts hidden, and the manager's
  // startWindow names it.
  w.root->setActive(false);
}

// One page holds 4 x 5 = 20 levels. The position sums in levelSelectObjects centre exactly this
// grid, so their offsets 1.5 and 2 must change along with these counts.
constexpr int kColumns = 4, kRows = 5, kPerPage = kColumns * kRows;
constexpr float kCell = 210, kItem = 180;

// Builds the tile of one level with its button, number, stars, lock and warning, and stores
// pointers to them in the LevelItem. The tile starts out locked in looks: the lock is visible,
// while the stars and the warning are off.
LevelItem& levelItem(SceneObject& page, int id, Vec3 pos) {
  // Sixteen bytes hold "Level", up to ten digits and the end mark. Level 7 becomes "Level007", and
  // a longer number is written in full.
  char name[16];
  std::snprintf(name, sizeof name, "Level%03d", id);
  SceneObject& o = ui::group(page, name, pos);
  o.add<Sprite>("ui/levelButton", Vec2{kItem, kItem}).sortOrder = 4;
  o.add<HitArea>(kItem, kItem);
  Button& b = o.add<Button>();
  LevelItem& item = o.add<LevelItem>();
  item.ID = id;
  item.playButton = &b;
  SceneObject& digits = ui::group(o, "Digits", {0, 22, -0.5f});
  for (int i = 0; i < 3; ++i) item.numLabel.push_back(&ui::sprite(digits, "Digit" + std::to_string(i), "ui/digit/0", {46, 70}, {}, 6));
  // Comes after the loop, so that numLabel already holds its three digit sprites.
  item.SetNumber(id);
  const Vec3 starPos[3] = {{-50, -56, -0.5f}, {0, -64, -0.5f}, {50, -56, -0.5f}};
  for (int i = 0; i < 3; ++i) {
    // The empty slot stays visible, and the star lies over it at a higher sort order, so switching
    // a star on covers its slot and switching it off shows the slot again.
    item.starSlots.push_back(&ui::sprite(o, "StarSlot" + std::to_string(i), "ui/star/slot", {46, 46}, starPos[i], 6).object());
    Sprite& s = ui::sprite(o, "Star" + std::to_string(i), "ui/star/small", {46, 46}, starPos[i] + Vec3{0, 0, -0.2f}, 7);
    s.object().setActive(false);
    item.star[std::size_t(i)] = &s;
  }
  // The lock sits below the number, where the stars of a won level go.
  item.lockSprite = &ui::sprite(o, "Lock", "ui/levelLock", {66, 66}, {0, -46, -1}, 8);
  item.warning = &ui::sprite(o, "Warning", "ui/warning", {56, 56}, {64, 64, -1.2f}, 9);
  item.warning->object().setActive(false);
  return item;
}

void levelSelectObjects(Engine& e, ModeGame mode, const MenuScenesConfig& cfg) {
  SceneObject& c = canvas(e);
  SceneObject& wm = e.create("WindowManager");
  wm.add<WindowManager>().startWindow = WindowName::LevelSelect;

  const bool adventure = mode == ModeGame::Adventure;
  LevelWindow& w = window<LevelWindow>(c, "LevelWindow");
  w.modeGame = mode;
  // The function is copied into the lambda together with the mode, so the window does not depend
  // on `cfg` outliving the build.
  if (cfg.levelPlayable)
    w.levelPlayable = [f = cfg.levelPlayable, mode](int n) { return f(mode, n); };
  else  // a level whose file is missing or invalid has no scene
    w.levelPlayable = [adventure](int n) {
      // Looked up at each call and not while building, so level scenes registered after the menu
      // scenes are still found. Level 7 of the adventure mode is the scene "Adventure 7".
      return Engine::current().hasScene((adventure ? "Adventure " : "Classic ") + std::to_string(n));
    };
  SceneObject& root = *w.root;
  ui::sprite(root, "Background", adventure ? "ui/background/adventure" : "ui/background/classic",
             {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 1}, -10);
  ui::title(root, "Title", adventure ? "ADVENTURE" : "CLASSIC", 96, {40, 800, -1});
  w.backButton = &ui::button(root, "BackButton", "ui/button/back", {140, 140}, {-440, 800, -1});

  const int count = adventure ? SettingGame::NUMBER_LEVEL_ADVENTURE : SettingGame::NUMBER_LEVEL_CLASSIC;
  // Rounds up, so that a partly filled last page counts: 45 levels give (45 + 19) / 20 = 3 pages.
  const int pages = (count + kPerPage - 1) / kPerPage;
  SceneObject& gridObj = ui::group(root, "LevelGrid", {0, 20, -1});
  // Spans the full width and more than the tiles' height: the rows run from y 448 to -448, which
  // with half a tile at each end makes 1076 units.
  gridObj.add<HitArea>(UiCanvas::kWidth, 1200);
  ScrollView& scroll = gridObj.add<ScrollView>();
  SceneObject& content = ui::group(gridObj, "Pages", {0, 0, -0.5f});
  scroll.setContent(&content);
  // Must equal the page step used for x below, or the pages would come to rest off centre.
  scroll.pageSize = {ShowDotPage::kPageWidth, 0};
  // A released drag lands on the nearest page at once and its dot lights in the same frame.
  scroll.snapDuration = 0;
  scroll.setPages(pages);
  for (int id = 1; id <= count; ++id) {
    // Level numbers start at 1, pages and slots at 0. Level 26 gives page 1 and slot 5, which is
    // column 1, row 1: x is one page width plus (1 - 1.5) * 210 = -105, and y is (2 - 1) * 224 =
    // 224. Rows fill from the top down.
    const int k = (id - 1) / kPerPage, slot = (id - 1) % kPerPage;
    const float x = ShowDotPage::kPageWidth * float(k) + (float(slot % kColumns) - 1.5f) * kCell;
    const float y = (2 - float(slot / kColumns)) * (kCell + 14);
    // Filled in level order, so level n stands at index n - 1.
    w.listLevel.push_back(&levelItem(content, id, {x, y, 0}));
  }

  SceneObject& dots = ui::group(root, "Dots", {0, -700, -1});
  ShowDotPage& pager = dots.add<ShowDotPage>();
  pager.listRoot = &scroll;
  for (int p = 0; p < pages; ++p) {
    // Centres the row of dots for odd and even counts alike: three pages give -64, 0 and 64, two
    // give -32 and 32.
    const float x = (float(p) - float(pages - 1) / 2) * 64;
    ui::sprite(dots, "DotOff" + std::to_string(p), "ui/dot/off", {36, 36}, {x, 0, 0}, 4);
    Sprite& on = ui::sprite(dots, "Dot" + std::to_string(p), "ui/dot/on", {36, 36}, {x, 0, -0.2f}, 5);
    // Only the first page's dot starts lit; the unlit picture stays beneath each one. The dots are
    // added in page order, so a page's index is also its dot's index.
    on.visible = p == 0;
    pager.dotPage.push_back(&on);
  }
  ui::label(root, "Hint", "Swipe for more levels", 40, {0, -790, -1}, ui::kWhite, false);
  w.root->setActive(false);
}

}  // namespace

void MenuScenesConfig::loadLinks(const DataFolder& folder) {
  const auto text = folder.read("links.txt");
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // Files with Windows line ends leave a carriage return here, which would otherwise become part
    // of the address.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first equals sign only, so an address may contain more of them: "store=a?b=c"
    // gives the value "a?b=c". Spaces are not trimmed, so " store=a" is an unknown key and gets
    // logged, as does a known key with an empty value. If a key is repeated, the last line wins.
    const auto eq = line.find('=');
    const std::string key = eq == std::string::npos ? line : line.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    if (key == "store" && !value.empty())
      storeUrl = value;
    else if (key == "policy" && !value.empty())
      policyUrl = value;
    else
      Log::error("links.txt line " + std::to_string(n) + ": expected store=<address> or policy=<address>; skipped");
  }
}

// Every text gets the room of the card or band it stands on (see ui::boxTexts).
void boxCanvas(Engine& engine) {
  if (SceneObject* c = engine.find("Canvas")) ui::boxTexts(*c);
}

void buildSplash(Engine& engine, const MenuScenesConfig& config) {
  splashObjects(engine, config);
  boxCanvas(engine);
}
void buildMainMenu(Engine& engine, const MenuScenesConfig& config) {
  mainMenuObjects(engine, config);
  boxCanvas(engine);
}
void buildLevelSelect(Engine& engine, ModeGame mode, const MenuScenesConfig& config) {
  levelSelectObjects(engine, mode, config);
  boxCanvas(engine);
}

void registerMenuScenes(Engine& engine, MenuScenesConfig config) {
  // Stays first among the four, since the splash has to be scene number 0.
  engine.registerScene(kSplashScene, [config](Engine& e) { buildSplash(e, config); });
  engine.registerScene("MainMenu", [config](Engine& e) { buildMainMenu(e, config); });
  engine.registerScene("ClassicLevel", [config](Engine& e) { buildLevelSelect(e, ModeGame::Classic, config); });
  engine.registerScene("AdventureLevel", [config](Engine& e) { buildLevelSelect(e, ModeGame::Adventure, config); });
}

}  // namespace gf
