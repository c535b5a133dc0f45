/*
 * Turns the start-up options into registered scenes and names the one to load first.
 * registerGameScenes() registers the menus, then either everything else or, when deferring()
 * allows, at most the one level asked for. registerDeferredScenes() adds the rest later and
 * repeats the deferring() test, so it must get the same options. Level counts and the check for
 * playable levels read the engine's scene list, so their answers grow once the deferred scenes are
 * in.
 */
#include "app/game/GameScenes.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>

#include "ads/HouseAds.h"
#include "editor/EditorScene.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScenes.h"

namespace gf {
namespace fs = std::filesystem;

// The first candidate with a classic or adventure folder wins. When none has one, the installed
// path is returned even though no levels were found there. The error_code keeps a missing folder
// from throwing.
fs::path findLevelsRoot(const fs::path& executableDir) {
  std::error_code ec;
  const fs::path candidates[] = {
      executableDir / "../share/gemfall/levels",
#ifdef GEMFALL_SOURCE_DIR
      fs::path(GEMFALL_SOURCE_DIR) / "levels",
#endif
      fs::current_path(ec) / "levels",
  };
  for (const fs::path& p : candidates)
    if (fs::is_directory(p / "classic", ec) || fs::is_directory(p / "adventure", ec)) return p.lexically_normal();
  return candidates[0];
}

namespace {
// "classic/7" -> "Classic 7"; anything else -> empty.
std::string sceneOfShortName(const std::string& s) {
  for (const auto& [prefix, scene] : {std::pair{"classic/", "Classic "}, std::pair{"adventure/", "Adventure "}}) {
    const std::string p = prefix;
    if (s.rfind(p, 0) != 0) continue;
    int n = 0;
    const char* b = s.data() + p.size();
    const char* e = s.data() + s.size();
    auto [end, err] = std::from_chars(b, e, n);
    // The number must fill the rest of the text and be above zero: "classic/007" gives "Classic
    // 7", while "classic/7.json", "classic/0" and a number too large for an int give empty.
    if (err == std::errc() && end == e && n > 0) return scene + std::to_string(n);
  }
  return {};
}

// A level given by its path is not deferred, because its scene name is chosen by checking which
// names are already taken.
bool deferring(const GameScenesOptions& options) {
  return options.deferLevels && options.editFile.empty() && (options.level.empty() || !sceneOfShortName(options.level).empty());
}

void registerAllLevels(Engine& engine, const GameScenesOptions& options) {
  // Files that do not validate are summed up in one log line and do not stop the start.
  const auto errors = registerLevelScenes(engine, options.levelsRoot.string(), /*startCard=*/true);
  if (!errors.empty()) Log::error(std::to_string(errors.size()) + " level file(s) in " + options.levelsRoot.string() + " do not validate and cannot be played");
}

// The editor: the file --edit names, else a new level beside the working folder. False when
// --edit names a file that cannot be read.
bool registerEditor(Engine& engine, const GameScenesOptions& options) {
  std::string error;
  auto session = editor::openSession(options.editFile.empty() ? "new-level.json" : options.editFile, &error);
  if (!session && !options.editFile.empty()) {
    std::fprintf(stderr, "gemfall: %s\n", error.c_str());
    return false;
  }
  // Without --edit a stray new-level.json that cannot be read costs the editor, not the game.
  if (!session) Log::error("the level editor is not available: " + error);
  else {
    editor::registerEditorScenes(engine, session);
    editor::addEditorKey(engine);
  }
  return true;
}
}  // namespace

void registerDeferredScenes(Engine& engine, const GameScenesOptions& options) {
  // The editor's scene, registered last, marks the work as done: once it is there, a further call
  // does nothing.
  if (!deferring(options) || engine.hasScene(editor::kEditorScene)) return;
  const int before = engine.sceneCount();
  const auto started = std::chrono::steady_clock::now();
  registerAllLevels(engine, options);
  registerEditor(engine, options);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char line[120];
  std::snprintf(line, sizeof line, "%d more scenes (the level files and the editor) after the first frame, in %.1f ms", engine.sceneCount() - before, ms);
  Log::info(line);
}

int loadedLevelCount(const Engine& engine, bool adventure) {
  const std::string prefix = adventure ? "Adventure " : "Classic ";
  int n = 0;
  for (int i = 0; i < engine.sceneCount(); ++i) {
    const std::string name = engine.sceneName(i);
    // At least one character must follow the prefix, and digits only: "Classic 12" counts,
    // "ClassicLevel" lacks the space and does not.
    if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0 &&
        name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
      ++n;
  }
  return n;
}

PlayerStanding playerStanding(const Engine& engine) {
  // The level totals come from the registered scenes, so before the deferred ones are in they are
  // too low for the card.
  return {standingOf(SaveManager::MyProfile().listLevelClassic, loadedLevelCount(engine, false)),
          standingOf(SaveManager::MyProfile().listLevelAdventure, loadedLevelCount(engine, true))};
}

std::string registerGameScenes(Engine& engine, const DataFolder& data, const GameScenesOptions& options) {
  MenuScenesConfig menus;
  menus.loadLinks(data);
  // A level whose file is missing or does not validate shows locked in the level select.
  menus.levelPlayable = [&engine](ModeGame mode, int n) {
    return engine.hasScene((mode == ModeGame::Adventure ? "Adventure " : "Classic ") + std::to_string(n));
  };
  registerMenuScenes(engine, menus);

  const bool defer = deferring(options);
  if (!defer) {
    // Levels before the editor, the same order registerDeferredScenes() uses.
    registerAllLevels(engine, options);
    if (!registerEditor(engine, options)) return {};
  }
  // An edit file rules out deferring, so the editor's scene has been registered by now.
  if (!options.editFile.empty()) return editor::kEditorScene;

  if (options.level.empty()) return kSplashScene;
  if (const std::string scene = sceneOfShortName(options.level); !scene.empty()) {
    // Only the named level is registered here, which keeps the start short; the others wait for
    // registerDeferredScenes().
    if (defer) registerLevelScenes(engine, options.levelsRoot.string(), /*startCard=*/true, scene);
    if (engine.hasScene(scene)) return scene;
    std::fprintf(stderr, "gemfall: %s is not a playable level (no valid file in %s)\n", options.level.c_str(),
                 options.levelsRoot.string().c_str());
    return {};
  }
  // A level file given by its path: it plays as the level its place names, or Classic 1.
  LevelLoad load = loadLevel(options.level);
  if (!load.ok()) {
    std::fprintf(stderr, "gemfall: %s\n", load.error.c_str());
    return {};
  }
  LevelPlace place = levelPlaceOf(options.level);
  place.setup.startCard = true;
  std::string name = place.sceneName();
  // The usual name may already belong to a registered level, so the file then gets one of its own,
  // such as "Level file 007.json".
  if (engine.hasScene(name)) name = "Level file " + fs::path(options.level).filename().string();
  // The level data is moved out of `load` and shared as const, so it cannot be changed through the
  // scene.
  registerLevelScene(engine, name, std::make_shared<const LevelData>(std::move(*load.level)), place.setup);
  return name;
}

}  // namespace gf
