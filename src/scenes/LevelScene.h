#pragma once
// The level scene, built from code and a level file's data:
//   "PiecesManager"     the piece kinds, in the file's order
//   "PanelsManager"     the panel kinds, in the file's order
//   "GameManagerPanel"  GameManager, BoardLayout, AudioPlayer, CustomAnimations, VisualizedGrid, GuideOverlay; every piece
//                       and panel visual becomes its child
//   the level manager and the windows (LevelWindows.h), wired to the GameManager
// and the camera fitted so that the whole board shows on a 9:16 portrait screen, between the
// display's bands at the top and the bottom. A `board`
// of the file is applied after game start's own setup (random pieces, layout, pre-start
// re-rolls), before the visuals are made.
#include <memory>
#include <string>
#include <vector>

#include "layout/BoardFit.h"
#include "progress/ModeGame.h"
#include "scenes/LevelFile.h"

namespace gf {

class Engine;
class GameManager;

// The test for kind names that level files of this game may use (the kind table).
bool isPieceKindName(std::string_view name);
// Reads a level file against the game's kind table.
LevelLoad loadLevel(const std::string& path);

// Which level the scene is (until level files carry it), and whether it has its windows.
struct LevelSceneSetup {
  int id = 1;  // the level number within its mode
  ModeGame mode = ModeGame::Classic;
  bool windows = true;  // the level manager, the display and the end windows
  // What only shows: the moving effects, the score and combo pop-ups. Without it (the
  // simulator) the effects are the plain still ones and no pop-up shows, so that the
  // simulated clock, which jumps from one due routine to the next, steps as it always has
  // and a seed's trace stays what it was.
  bool presentation = true;
  bool startCard = false;  // with windows: the level opens with its start card (the game's scenes)
};

// The level a file stands for, from where it lies: ".../classic/007.json" is Classic 7,
// ".../adventure/012.json" Adventure 12; any other path counts as Classic 1. Sets `known`.
struct LevelPlace {
  bool known = false;
  LevelSceneSetup setup;
  std::string sceneName() const;  // "Classic 7"
};
LevelPlace levelPlaceOf(const std::string& path);

// Builds the level's objects under engine.root(). Meant to run as a scene builder.
void buildLevelScene(Engine& engine, const LevelData& level, const LevelSceneSetup& setup = {});
// Registers the level as a scene of that name.
void registerLevelScene(Engine& engine, std::string sceneName, std::shared_ptr<const LevelData> level,
                        LevelSceneSetup setup = {});

// Registers every level file of a levels folder as its scene: "<root>/classic/007.json" as
// "Classic 7", "<root>/adventure/012.json" as "Adventure 12" (three digits, from 1), Classic
// first, each mode in number order. A file that does not validate is not registered (it can
// never start): its message goes to the log and into the returned list.
// With `startCard` every level opens with its start card (the game; the simulator has none).
// A scene of the same name already registered is kept (its file is not read again); with
// `only`, only the file of that scene ("Classic 7") is read.
std::vector<std::string> registerLevelScenes(Engine& engine, const std::string& levelsRoot, bool startCard = false,
                                             const std::string& only = {});

// The GameManager of the loaded level scene, or null.
GameManager* findGameManager(Engine& engine);

// The camera that shows a board of that many cells of `size` units on a 9:16 portrait screen
// as large as it fits, with a thin margin (layout/BoardFit.h); with `bands`, centred between
// the display's bands at the top and the bottom of the screen.
BoardView portraitView(int boardWidth, int boardHeight, float size, bool bands = false);
float portraitFitHalfHeight(int boardWidth, int boardHeight, float size, bool bands = false);  // its halfHeight

}  // namespace gf
