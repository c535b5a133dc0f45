#pragma once
// The game's scenes in their order: the splash (number 0), "MainMenu", "ClassicLevel",
// "AdventureLevel", then "Classic N" and "Adventure N" for every level file that validates.
#include <filesystem>
#include <string>

namespace gf {

class DataFolder;
class Engine;
struct PlayerStanding;

struct GameScenesOptions {
  std::filesystem::path levelsRoot;  // holds classic/NNN.json and adventure/NNN.json
  std::string level;                 // --level: "classic/N", "adventure/N" or a file
  std::string editFile;              // --edit: the level file the editor opens first
  // The splash, or the one level --level names, first; the other levels and the editor
  // afterwards (registerDeferredScenes, once the first frame is on screen). Not with --edit
  // or a level file given by its path, whose place depends on the levels already there.
  bool deferLevels = false;
};

// Where the level files are: beside the installed game (share/gemfall/levels), else the
// source tree the game was built from, else ./levels.
std::filesystem::path findLevelsRoot(const std::filesystem::path& executableDir);

// Registers every scene and returns the name of the first one to load (the splash, the
// level that --level names, or the editor with --edit). Empty, with a message on stderr,
// when --level names a level that cannot be played or --edit a file that cannot be read.
// The level editor's scenes come last; the debug key opens it from the main menu.
std::string registerGameScenes(Engine& engine, const DataFolder& data, const GameScenesOptions& options);
// What registerGameScenes left for later with `deferLevels`: every level file and the editor,
// in the same order as without (nothing when nothing was left).
void registerDeferredScenes(Engine& engine, const GameScenesOptions& options);

// How many level scenes of a mode are registered ("Classic N", "Adventure N"): the levels it
// has loaded.
int loadedLevelCount(const Engine& engine, bool adventure);
// What the house advert's progress card tells: the profile's levels and stars won, over the
// levels each mode has loaded.
PlayerStanding playerStanding(const Engine& engine);

}  // namespace gf
