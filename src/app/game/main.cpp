// gemfall: the game in an SDL2 window.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ads/HouseAds.h"
#include "app/game/DemoScene.h"
#include "app/game/GameScenes.h"
#include "app/game/Tour.h"
#include "app/game/WebProbe.h"
#include "fx/AudioPlayer.h"
#include "progress/SettingsKeys.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Heap.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/TextClip.h"
#include "platform/Prefs.h"
#include "platform/i18n/Translate.h"
#include "platform/sdl/AppEvents.h"
#include "platform/sdl/AppPaths.h"
#include "platform/sdl/AssetFile.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/MixAudio.h"
#include "platform/sdl/PlatformHints.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/WebLoop.h"
#include "ui/AppLifecycle.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/XdgUrlOpener.h"
#endif
#include "platform/sdl/SystemLocale.h"

namespace {

const char* kUsage =
    "usage: gemfall [--software] [--seed N] [--level PATH|classic/N] [--edit FILE.json] [--levels DIR] [--data DIR]\n"
    "               [--no-ads]\n"
    "               [--size WxH] [--screenshot FILE.png --frames N] [--bench-frames N] [--timing] [--verbose]\n"
    "  --software      draw with SDL's software renderer (also GEMFALL_SOFTWARE=1)\n"
    "  --seed N        seed of the game's random numbers (default: the clock)\n"
    "  --level L       start in a level: a level file, or classic/N and adventure/N\n"
    "  --edit FILE     open the level editor on FILE (made when saved if new); also F1 on the main menu\n"
    "  --levels DIR    the folder of level files (classic/NNN.json, adventure/NNN.json)\n"
    "  --no-ads        no advert service at all (no advert is ever ready)\n"
    "  --demo          show the board of every gem and panel instead of the game\n"
    "  --tour DIR      play a newcomer's path (splash to a won level) and picture each stop in DIR\n"
    "  --data DIR      where the profile and the settings live\n"
    "  --lang CODE     the texts' language for this run (en es pt_BR fr de it ru tr pl id ja ko zh_CN)\n"
    "  --size WxH      window size in points\n"
    "  --screenshot F  run N frames (--frames, default 1) of 1/60 s, save the last as PNG, quit\n"
    "  --bench-frames N  run N frames as fast as possible and report the CPU time per frame\n"
    "  --timing        log when the first frame is on screen\n"
    "  --verbose       the log's informational lines on stderr too (they always go to\n"
    "                  gemfall.log in the data folder; stderr shows the errors)\n"
    "  --tap X,Y@F, --drag X1,Y1,X2,Y2@F, --key NAME@F\n"
    "                  input at frame F (counted while something is drawn) or at F seconds\n"
    "                  after the start when F ends in s (@2.5s); positions as shares\n"
    "                  of the portrait view (0,0 top left .. 1,1 bottom right); keys: back, pause,\n"
    "                  up, down, left, right, enter, tab, debug\n";

struct Args {
  gf::FrontEndOptions fe;
  std::uint64_t seed = 0;
  bool seeded = false;
  std::string level, data, levels, tour, edit, lang;
  bool noAds = false, demo = false, verbose = false;
};

constexpr int kMaxFrames = 1000000;
constexpr const char* kLogFile = "gemfall.log";

// One line on stderr: "gemfall: " and the text.
int refuse(const std::string& text) {
  std::fprintf(stderr, "gemfall: %s\n", text.c_str());
  return 2;
}

// The folders and files the options name, checked before anything starts: each refusal is
// one line, and nothing waits on or reads a thing that is not what the option asks for.
int checkPaths(const Args& a) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto folderProblem = [&](const std::string& path) -> std::string {
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return "does not exist";
    if (!fs::is_directory(st)) return "is not a folder";
    return {};
  };
  if (!a.levels.empty()) {
    std::string problem = folderProblem(a.levels);
    if (problem.empty() && !fs::is_directory(fs::path(a.levels) / "classic", ec) &&
        !fs::is_directory(fs::path(a.levels) / "adventure", ec))
      problem = "holds no classic/ or adventure/ folder of level files";
    if (!problem.empty()) return refuse("--levels " + gf::clipText(a.levels, 200) + ": " + problem);
  }
  if (!a.data.empty()) {
    // A data folder that is not there yet is made (a first start); anything else in its place is refused.
    const fs::file_status st = fs::status(a.data, ec);
    if (fs::exists(st) && !fs::is_directory(st)) return refuse("--data " + gf::clipText(a.data, 200) + ": is not a folder");
    if (!fs::exists(st)) {
      fs::create_directories(a.data, ec);
      if (ec) return refuse("--data " + gf::clipText(a.data, 200) + ": cannot be made (" + ec.message() + ")");
    }
  }
  if (!a.tour.empty()) {
    const fs::file_status st = fs::status(a.tour, ec);
    if (fs::exists(st) && !fs::is_directory(st)) return refuse("--tour " + gf::clipText(a.tour, 200) + ": is not a folder");
  }
  if (!a.fe.screenshot.empty() && fs::is_directory(a.fe.screenshot, ec))
    return refuse("--screenshot " + gf::clipText(a.fe.screenshot, 200) + ": is a folder; give the name of a PNG file");
  return 0;
}

// Returns 0 to go on, otherwise the exit code.
int parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gemfall: %.*s needs a value\n%s", int(arg.size()), arg.data(), kUsage);
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (arg == "--software") {
      a.fe.software = true;
    } else if (arg == "--verbose") {
      a.verbose = true;
    } else if (arg == "--no-ads") {
      a.noAds = true;
    } else if (arg == "--demo") {
      a.demo = true;
    } else if (arg == "--tour") {
      if (!value(v)) return 2;
      a.tour = v;
    } else if (arg == "--lang") {
      if (!value(v)) return 2;
      if (!gf::i18n::findLanguage(v)) {
        std::string known;
        for (const auto& l : gf::i18n::languages()) known += " " + std::string(l.code);
        std::fprintf(stderr, "gemfall: --lang wants one of%s, not \"%.*s\"\n", known.c_str(), int(v.size()), v.data());
        return 2;
      }
      a.lang = v;
    } else if (arg == "--levels") {
      if (!value(v)) return 2;
      a.levels = v;
    } else if (arg == "--timing") {
      a.fe.timing = true;
    } else if (arg == "--seed") {
      if (!value(v)) return 2;
      // The same seeds as the simulator's: a game and its simulated replay agree.
      if (!gf::parseSeed(v, a.seed)) return refuse("--seed expects " + std::string(gf::kSeedExpected) + ", got " + gf::quoteText(v));
      a.seeded = true;
    } else if (arg == "--frames" || arg == "--bench-frames") {
      if (!value(v)) return 2;
      int n = 0;
      if (!gf::parseWhole(v, n) || n < 0 || n > kMaxFrames)
        return refuse(std::string(arg) + " expects a whole number from 0 to " + std::to_string(kMaxFrames) + ", got " + gf::quoteText(v));
      (arg == "--frames" ? a.fe.frames : a.fe.benchFrames) = n;
    } else if (arg == "--level") {
      if (!value(v)) return 2;
      a.level = v;
    } else if (arg == "--edit") {
      if (!value(v)) return 2;
      a.edit = v;
    } else if (arg == "--data") {
      if (!value(v)) return 2;
      a.data = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return 2;
      a.fe.screenshot = v;
    } else if (arg == "--tap" || arg == "--drag" || arg == "--key") {
      if (!value(v)) return 2;
      gf::ScriptedInput in;
      if (!gf::parseScriptedInput(arg.substr(2), v, in)) {
        std::fprintf(stderr, "gemfall: %.*s cannot read %s\n%s", int(arg.size()), arg.data(), gf::quoteText(v).c_str(), kUsage);
        return 2;
      }
      a.fe.script.push_back(in);
    } else if (arg == "--size") {
      if (!value(v)) return 2;
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == v.npos || !gf::parseWhole(v.substr(0, x), w) || !gf::parseWhole(v.substr(x + 1), h) || w < 90 || h < 160 || w > 8192 || h > 8192)
        return refuse("--size expects WIDTHxHEIGHT from 90x160 to 8192x8192, e.g. 540x960, got " + gf::quoteText(v));
      a.fe.width = int(w), a.fe.height = int(h);
    } else {
      std::fprintf(stderr, "gemfall: unknown option %s\n%s", gf::quoteText(arg).c_str(), kUsage);
      return 2;
    }
  }
  return checkPaths(a);
}

}  // namespace

int main(int argc, char** argv) {
  gf::heap::tune();
  Args args;
  if (int rc = parse(argc, argv, args); rc != 0) return rc < 0 ? 0 : rc;

  if (gf::kMobileOrWeb) gf::Log::setSink(&gf::logToSdl);
  gf::DataFolder data(args.data.empty() ? gf::appDataRoot() : std::filesystem::path(args.data));
  // In the browser the folder lives in memory: each change is persisted to the page's storage.
  if (gf::WebLoop::inBrowser()) data.setOnChange(&gf::WebLoop::persistData);
  // The log goes to a file in the data folder; stderr shows its errors (everything with --verbose).
  gf::Log::setEchoInfo(args.verbose || gf::kMobileOrWeb);  // a phone's log and the browser's console take all
  {
    std::error_code ec;
    std::filesystem::create_directories(data.root(), ec);
    const std::filesystem::path logFile = data.pathOf(kLogFile);
    if (logFile.empty() || !gf::Log::setFile(logFile))
      gf::Log::error("cannot write the log file " + (data.root() / kLogFile).string() + "; the log goes to stderr only");
  }
  gf::Prefs prefs(&data);
  prefs.load();
#ifdef __EMSCRIPTEN__
  gf::SdlUrlOpener urls;
#else
  gf::XdgUrlOpener urls;
#endif

  gf::Engine engine;
  engine.setPrefs(&prefs);
  engine.setData(&data);
  engine.setUrls(&urls);
  engine.baseSeed = args.seeded ? args.seed : std::uint64_t(SDL_GetPerformanceCounter());

  std::filesystem::path exeDir;
  if (char* base = SDL_GetBasePath()) {
    exeDir = base;
    SDL_free(base);
    args.fe.fontDirs.push_back(exeDir / "../share/gemfall/fonts");
  }
#ifdef GEMFALL_SOURCE_DIR
  args.fe.fontDirs.push_back(std::filesystem::path(GEMFALL_SOURCE_DIR) / "fonts");  // the CJK subsets of the tree it was built from
#endif
#ifdef __ANDROID__
  // The APK's assets reach no file call but SDL_RWops: copied out once (and after an update).
  gf::copyPackagedAssets("", gf::packagedAssetsRoot());
#endif
  args.fe.fontDirs.push_back(gf::packagedAssetsRoot() / "fonts");
  gf::SettingsKeys::ApplyGemSet(prefs);
  // The texts' language: the one chosen in the settings, else the system's.
  const auto locales = gf::preferredLocales();
  gf::i18n::setSystemLocales(locales);
  gf::SettingsKeys::ApplyLanguage(prefs);
  gf::SettingsKeys::ApplyReduceMotion(prefs);
  if (!args.lang.empty()) gf::i18n::setLanguage(args.lang);  // for this run only, not kept
  gf::Log::info("language " + std::string(gf::i18n::language().english));
  gf::HouseAds houseAds;
  engine.setAds(args.noAds ? nullptr : &houseAds);

  // The splash must be scene number 0, so the demo board is registered only when asked for.
  std::string first = "Demo";
  gf::GameScenesOptions scenes;
  if (args.demo) {
    engine.registerScene("Demo", gf::demo::buildDemoScene);
  } else {
    scenes.levelsRoot = !args.levels.empty() ? std::filesystem::path(args.levels)
                        : gf::WebLoop::inBrowser() || gf::kMobileOrWeb ? gf::packagedAssetsRoot() / "levels"
                                                  : gf::findLevelsRoot(exeDir);
    scenes.level = args.level;
    scenes.editFile = args.edit;
    // The splash (or the level asked for) is drawn before the other 160 level files are read.
    scenes.deferLevels = args.tour.empty() && args.fe.screenshot.empty() && args.fe.benchFrames == 0;
    first = gf::registerGameScenes(engine, data, scenes);
    if (first.empty()) return 2;
    houseAds.standing = [&engine] { return gf::playerStanding(engine); };
  }
  // The audio service is in place before the first scene loads: a level's AudioPlayer takes
  // the service when it is created, so a game started in a level (--level) kept the silent
  // one for good. Sounds are made, and the other levels read, once the first frame is on
  // screen, so the window comes up at once. The tour stays silent.
  gf::FrontEnd fe;
  gf::MixAudio audio;  // in the browser the page lets it sound from the first touch on
  if (args.tour.empty()) {
    engine.setAudio(&audio);
    gf::AudioPlayer::startMusicAtLaunch(audio, prefs);
    fe.afterFirstFrame = [&] {
      if (!args.demo) gf::registerDeferredScenes(engine, scenes);
      audio.open();
    };
  }
  // The first scene is loaded before the window opens: the front end steps and draws its
  // first frame while SDL makes the window, where it can.
  engine.loadSceneNow(first);
  if (!fe.open(args.fe, args.tour.empty() ? &engine : nullptr)) return 1;
  gf::Log::info("drawing with the " + fe.rendererName() + " renderer");
  if (!args.tour.empty()) {
    const int rc = gf::runTour(engine, fe, args.tour);
    engine.setAds(nullptr);
    return rc;
  }

  // Going to the background (a phone's home key, a hidden browser tab) pauses and saves.
  gf::AppEvents lifecycle;
  lifecycle.background = [&] { gf::AppLifecycle::WillEnterBackground(engine); };
  lifecycle.terminating = [&] { gf::AppLifecycle::Terminating(engine); };
  lifecycle.lowMemory = [&] { gf::AppLifecycle::LowMemory(engine); };
  fe.onEvent = [&](const SDL_Event& ev) { lifecycle.dispatch(ev); };

#ifdef __EMSCRIPTEN__
  gf::setProbedEngine(&engine);
  // Never returns: the browser's animation frames drive the game from here on.
  gf::WebLoop::run(
      fe, engine,
      [&] {
        audio.pump();
        return audio.isOpen() && !audio.ready();
      },
      lifecycle.background);
#endif
  const int rc = fe.run(engine);
  engine.setAudio(nullptr);
  prefs.save();
  return rc;
}
