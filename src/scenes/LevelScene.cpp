#include "scenes/LevelScene.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "ads/AdManager.h"
#include "art/Pictures.h"
#include "engine/BoardCursor.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "fx/CustomAnimations.h"
#include "fx/EffectTemplates.h"
#include "goals/WinningConditions.h"
#include "layout/BoardFit.h"
#include "layout/BoardLayout.h"
#include "layout/GuideOverlay.h"
#include "layout/VisualizedGrid.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Sprite.h"
#include "progress/LevelManager.h"
#include "scenes/KindTable.h"
#include "scenes/LevelWindows.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/KeyboardFocus.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/StartCard.h"
#include "ui/LevelTexts.h"

namespace gf {
namespace {

Template spriteTemplate(std::string picture) {
  Template t;
  t.name = picture;
  t.build = [picture] {
    auto o = std::make_unique<SceneObject>(picture);
    o->add<Sprite>(picture, Vec2{1, 1});
    return o;
  };
  return t;
}

void applyKindSettings(PieceDefinition& pd, const PieceKindData& k, const std::string& gemSet) {
  if (k.scorePerCube) pd.scorePerCube = *k.scorePerCube;
  if (k.isSpecial) pd.isSpecial = *k.isSpecial;
  if (k.ignoreReset) pd.ignoreReset = *k.ignoreReset;
  if (k.createdByMatch) pd.createdByMatch = *k.createdByMatch;
  if (k.isDestructible) pd.isDestructible = *k.isDestructible;
  if (k.allowGravity) pd.allowGravity = *k.allowGravity;
  pd.skin.clear();
  for (int c = 0; c < k.skins; ++c) pd.skin.push_back(spriteTemplate(piecePicture(k.kind, c, gemSet)));
}

void applyGameSettings(GameManager& gm, const GameSettings& g) {
  static_cast<GameManagerSettings&>(gm) = g;
  if (g.scoreHUD) gm.scoreHUD = fxtemplates::scorePopUp();
  if (!g.defaultBackPanel.empty()) gm.defaultBackPanel = spriteTemplate(g.defaultBackPanel);
}

// The board's cursor takes the keys only while the in-game display is the top window: no
// pop-up over it, no advert in front of everything.
bool boardHasKeys() {
  if (AdManager::instance() && AdManager::instance()->IsShowingAd()) return false;
  if (StartCard::Instance() && StartCard::Instance()->takesKeys()) return false;
  if (!InGameWindow::Instance() || !InGameWindow::Instance()->IsShowing()) return false;
  for (BaseWindow* w : {static_cast<BaseWindow*>(PauseWindow::Instance()), static_cast<BaseWindow*>(SettingWindow::Instance()),
                        static_cast<BaseWindow*>(EndGameWindow::Instance()), static_cast<BaseWindow*>(DeadWindow::Instance())})
    if (w && w->IsShowing()) return false;
  return true;
}

// Enter presses the window control that has the keyboard focus, if one has it.
bool enterTakenByWindows() {
  SceneObject* canvas = Engine::current().find("Canvas");
  const KeyboardFocus* focus = canvas ? canvas->get<KeyboardFocus>() : nullptr;
  return focus && focus->focused();
}
}  // namespace

bool isPieceKindName(std::string_view name) { return KindTable::instance().piece(name) != nullptr; }

LevelLoad loadLevel(const std::string& path) {
  LevelLoad l = loadLevelFile(path, isPieceKindName);
  if (l.ok())
    for (const std::string& w : l.level->warnings) Log::info(w);
  return l;
}

float portraitFitHalfHeight(int boardWidth, int boardHeight, float size, bool bands) {
  return portraitView(boardWidth, boardHeight, size, bands).halfHeight;
}

BoardView portraitView(int boardWidth, int boardHeight, float size, bool bands) {
  PortraitScreen screen;
  if (bands) screen.topBand = kTopBand, screen.bottomBand = kBottomBand;
  return fitBoard(boardWidth, boardHeight, size, screen);
}

void buildLevelScene(Engine& engine, const LevelData& level, const LevelSceneSetup& given) {
  // The file may name its level itself; else its place (or the caller) does.
  LevelSceneSetup setup = given;
  if (level.goals.ID) setup.id = *level.goals.ID;
  if (level.goals.mode) setup.mode = *level.goals.mode;
  // Trace times count from here: the level scene's start.
  Trace::setOrigin(engine.scheduler.time());
  const std::string gemSet = engine.prefs().has("TypeGem") && engine.prefs().get("TypeGem") != 0 ? "SpecialItems" : "Items";

  SceneObject& pieceManager = engine.create("PiecesManager");
  std::vector<PieceDefinition*> kinds;
  for (const PieceKindData& k : level.pieces) {
    PieceDefinition* pd = KindTable::instance().addPieceTo(pieceManager, k.kind);
    if (!pd) {  // the loader checks names; a level built by hand may still name a stray one
      Log::error(level.file + ": no piece kind is called \"" + k.kind + "\"; left out");
      kinds.push_back(nullptr);
      continue;
    }
    applyKindSettings(*pd, k, gemSet);
    kinds.push_back(pd);
  }

  SceneObject& panelManager = engine.create("PanelsManager");
  addPanelKinds(panelManager, level);

  // Configured before its awake runs: built detached, then added to the scene.
  auto gmObject = std::make_unique<SceneObject>(std::string(PlexUtils::gmPanelName));
  GameManager& gm = gmObject->add<GameManager>();
  applyLayout(gmObject->add<BoardLayout>(), level);
  gmObject->add<VisualizedGrid>();  // the editing guides...
  gmObject->add<GuideOverlay>();    // ...shown over the board by the debug key
  gmObject->add<AudioPlayer>();
  CustomAnimations& animations = gmObject->add<CustomAnimations>();
  for (int k = 0; k < art::kGemColours; ++k) {
    const art::GemHue h = art::gemHue(k);
    animations.colourTints.push_back({h.r, h.g, h.b, 1});
  }
  if (setup.presentation)
    animations.useDefaultTemplates();
  else
    animations.usePlainTemplates();
  // The combo counter, over the board's upper part, upright whatever the board does.
  if (!setup.presentation) {
  } else if (auto combo = fxtemplates::comboPopUp().instantiate()) {
    const float above = float(level.gameManager.boardHeight) * level.gameManager.size * 0.22f;
    combo->setLocalPosition({0, above, -20});
    gm.comboTxtObject = &engine.root().addChild(std::move(combo));
  }
  WinningConditions& goals = gmObject->add<WinningConditions>();
  applyGoals(goals, level.goals);
  applyGameSettings(gm, level.gameManager);
  if (!setup.presentation) gm.displayScoreHUD = false, gm.restHintPulse = false;
  gm.pieceManager = &pieceManager;
  gm.panelManager = &panelManager;
  if (level.board) {
    const BoardPreset& b = *level.board;
    for (int x = 0; x < b.width; ++x)
      for (int y = 0; y < b.height; ++y) {
        const PresetCell& c = b.at(x, y);
        if (c.keep) continue;
        PieceDefinition* kind = c.kind >= 0 && std::size_t(c.kind) < kinds.size() ? kinds[std::size_t(c.kind)] : nullptr;
        if (!kind) continue;
        gm.startingPieces.push_back(PresetPiece{x, y, kind, c.colour});
      }
  }
  if (setup.windows) {
    LevelWindowsSetup w;
    w.id = setup.id;
    w.mode = setup.mode;
    w.gemSet = gemSet == "Items" ? "Items" : "SpecialItems";
    w.startCard = setup.startCard;
    w.intro = level.goals.intro;
    LevelManager* lm = &addLevelWindows(engine, w);
    if (SceneObject* inGame = engine.find("InGameWindow")) addGoalDisplay(*inGame, goals);
    // The banner while the end plays out: "Time's up!", or the goal's own words.
    if (setup.presentation)
      goals.onEnding = [](const std::string& reason) {
        if (InGameWindow::Instance()) InGameWindow::Instance()->ShowBanner(texts::endBanner(reason));
      };
    if (setup.startCard) {
      // Held from the start as under the pause window: not even the clock's first second
      // counts before the player taps the card away.
      lm->levelState = LevelState::Pause;
      gm.setPause(true);
    }
    gm.links.isAdventureMode = [lm] { return lm->typeLevel == ModeGame::Adventure; };
    gm.links.scoreChanged = [lm](int score) { lm->Score(score); };
    BoardCursor& cursor = BoardCursor::addTo(gm);
    cursor.links.boardHasKeys = boardHasKeys;
    cursor.links.enterTaken = enterTakenByWindows;
  } else {
    const ModeGame mode = setup.mode;
    gm.links.isAdventureMode = [mode] { return mode == ModeGame::Adventure; };
    BoardCursor::addTo(gm);  // no windows: the keys are always the board's
  }
  // Pieces entering at the edge, and effects, show only inside the board's cells.
  const GameSettings& g = level.gameManager;
  gmObject->add<ClipRect>(Vec2{float(g.boardWidth) * g.size, float(g.boardHeight) * g.size});
  SceneObject& placed = engine.root().addChild(std::move(gmObject));

  const BoardView view = portraitView(g.boardWidth, g.boardHeight, g.size, setup.windows);
  engine.camera.orthographic = true;
  engine.camera.position = placed.position() + Vec3{0, view.offsetY, 0};
  engine.camera.orthographicSize = view.halfHeight;
}

void registerLevelScene(Engine& engine, std::string sceneName, std::shared_ptr<const LevelData> level,
                        LevelSceneSetup setup) {
  engine.registerScene(std::move(sceneName), [level, setup](Engine& e) { buildLevelScene(e, *level, setup); });
}

LevelPlace levelPlaceOf(const std::string& path) {
  namespace fs = std::filesystem;
  LevelPlace place;
  const fs::path p(path);
  const std::string name = p.filename().string();
  const std::string mode = p.parent_path().filename().string();
  const bool numbered = name.size() == 8 && name.compare(3, 5, ".json") == 0 &&
                        std::all_of(name.begin(), name.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
  if (!numbered || (mode != "classic" && mode != "adventure")) return place;
  const int number = std::stoi(name.substr(0, 3));
  if (number < 1) return place;
  place.known = true;
  place.setup.id = number;
  place.setup.mode = mode == "classic" ? ModeGame::Classic : ModeGame::Adventure;
  return place;
}

std::string LevelPlace::sceneName() const {
  return (setup.mode == ModeGame::Adventure ? "Adventure " : "Classic ") + std::to_string(setup.id);
}

std::vector<std::string> registerLevelScenes(Engine& engine, const std::string& levelsRoot, bool startCard, const std::string& only) {
  namespace fs = std::filesystem;
  std::vector<std::string> errors;
  for (const char* mode : {"classic", "adventure"}) {
    const fs::path dir = fs::path(levelsRoot) / mode;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    std::map<int, std::pair<fs::path, LevelPlace>> files;  // by number
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      const LevelPlace place = levelPlaceOf(entry.path().string());
      // Anything under a level's name but a folder is tried, so that a FIFO or a device in
      // its place is refused with its reason rather than passed over without a word.
      if (place.known && !entry.is_directory(ec)) files[place.setup.id] = {entry.path(), place};
    }
    for (const auto& [number, file] : files) {
      const std::string name = file.second.sceneName();
      if ((!only.empty() && name != only) || engine.hasScene(name)) continue;
      LevelLoad l = loadLevel(file.first.string());
      if (!l.ok()) {
        Log::error(l.error);
        errors.push_back(l.error);
        continue;
      }
      LevelSceneSetup setup = file.second.setup;
      setup.startCard = startCard;
      registerLevelScene(engine, name, std::make_shared<const LevelData>(std::move(*l.level)), setup);
    }
  }
  return errors;
}

GameManager* findGameManager(Engine& engine) {
  SceneObject* o = engine.find(PlexUtils::gmPanelName);
  return o ? o->get<GameManager>() : nullptr;
}

}  // namespace gf
