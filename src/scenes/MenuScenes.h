#pragma once
// The scenes around the levels: the splash (first scene of the game), "MainMenu",
// "ClassicLevel" and "AdventureLevel". Register them before the level scenes, so that the
// splash is scene number 0.
#include <functional>
#include <string>

#include "progress/ModeGame.h"

namespace gf {

class DataFolder;
class Engine;

struct MenuScenesConfig {
  // Settings of the splash scene: the advert service's identifiers and whether the play
  // button waits for an advert.
  std::string gameId = "gemfall";
  std::string interAdID = "interstitial";
  bool testMode = false;
  bool hasAd = false;
  // Pages the main menu opens (only http and https are ever opened).
  std::string storeUrl = "https://play.google.com/store/search?q=gemfall&c=apps";
  std::string policyUrl = "https://example.org/gemfall/privacy";
  // Whether level N of a mode can be played; unset: whether its scene ("Classic N",
  // "Adventure N") is registered, which it is not when its file is missing or invalid.
  std::function<bool(ModeGame, int)> levelPlayable;
  // Reads "links.txt" from the data folder ("store=<address>" and "policy=<address>" lines);
  // missing file or keys keep the defaults, other lines are logged and skipped.
  void loadLinks(const DataFolder& folder);
};

inline constexpr const char* kSplashScene = "Splash";

void registerMenuScenes(Engine& engine, MenuScenesConfig config = {});

// The builders, one per scene (registered by registerMenuScenes).
void buildSplash(Engine& engine, const MenuScenesConfig& config);
void buildMainMenu(Engine& engine, const MenuScenesConfig& config);
void buildLevelSelect(Engine& engine, ModeGame mode, const MenuScenesConfig& config);

}  // namespace gf
