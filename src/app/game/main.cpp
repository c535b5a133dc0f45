// gemfall: the game in an SDL2 window.
#include <SDL.h>

#include <charconv>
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
#include "progress/SettingsKeys.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/XdgUrlOpener.h"

namespace {

const char* kUsage =
    "usage: gemfall [--software] [--seed N] [--level PATH|classic/N] [--levels DIR] [--data DIR] [--no-ads]\n"
    "               [--size WxH] [--screenshot FILE.png --frames N] [--bench-frames N] [--timing]\n"
    "  --software      draw with SDL's software renderer (also GEMFALL_SOFTWARE=1)\n"
    "  --seed N        seed of the game's random numbers (default: the clock)\n"
    "  --level L       start in a level: a level file, or classic/N and adventure/N\n"
    "  --levels DIR    the folder of level files (classic/NNN.json, adventure/NNN.json)\n"
    "  --no-ads        no advert service at all (no advert is ever ready)\n"
    "  --demo          show the board of every gem and panel instead of the game\n"
    "  --tour DIR      play a newcomer's path (splash to a won level) and picture each stop in DIR\n"
    "  --data DIR      where the profile and the settings live\n"
    "  --size WxH      window size in points\n"
    "  --screenshot F  run N frames (--frames, default 1) of 1/60 s, save the last as PNG, quit\n"
    "  --bench-frames N  run N frames as fast as possible and report the CPU time per frame\n"
    "  --timing        log when the first frame is on screen\n"
    "  --tap X,Y@F, --drag X1,Y1,X2,Y2@F, --key NAME@F\n"
    "                  input at frame F (counted while something is drawn), positions as shares\n"
    "                  of the portrait view (0,0 top left .. 1,1 bottom right); keys: back, pause,\n"
    "                  up, down, left, right, enter, tab, debug\n";

struct Args {
  gf::FrontEndOptions fe;
  std::uint64_t seed = 0;
  bool seeded = false;
  std::string level, data, levels, tour;
  bool noAds = false, demo = false;
};

bool parseNumber(std::string_view s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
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
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (arg == "--software") {
      a.fe.software = true;
    } else if (arg == "--no-ads") {
      a.noAds = true;
    } else if (arg == "--demo") {
      a.demo = true;
    } else if (arg == "--tour") {
      if (!value(v)) return 2;
      a.tour = v;
    } else if (arg == "--levels") {
      if (!value(v)) return 2;
      a.levels = v;
    } else if (arg == "--timing") {
      a.fe.timing = true;
    } else if (arg == "--seed" || arg == "--frames" || arg == "--bench-frames") {
      if (!value(v)) return 2;
      if (!parseNumber(v, n) || n < 0) {
        std::fprintf(stderr, "gemfall: %.*s wants a whole number, not \"%.*s\"\n", int(arg.size()), arg.data(), int(v.size()), v.data());
        return 2;
      }
      if (arg == "--seed") a.seed = std::uint64_t(n), a.seeded = true;
      else if (arg == "--frames") a.fe.frames = int(std::min(n, 1000000LL));
      else a.fe.benchFrames = int(std::min(n, 1000000LL));
    } else if (arg == "--level") {
      if (!value(v)) return 2;
      a.level = v;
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
        std::fprintf(stderr, "gemfall: %.*s cannot read \"%.*s\"\n%s", int(arg.size()), arg.data(), int(v.size()), v.data(), kUsage);
        return 2;
      }
      a.fe.script.push_back(in);
    } else if (arg == "--size") {
      if (!value(v)) return 2;
      const auto x = v.find('x');
      long long w = 0, h = 0;
      if (x == v.npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 90 || h < 160 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "gemfall: --size wants WIDTHxHEIGHT, e.g. 540x960\n");
        return 2;
      }
      a.fe.width = int(w), a.fe.height = int(h);
    } else {
      std::fprintf(stderr, "gemfall: unknown option %.*s\n%s", int(arg.size()), arg.data(), kUsage);
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (int rc = parse(argc, argv, args); rc != 0) return rc < 0 ? 0 : rc;

  gf::DataFolder data(args.data.empty() ? gf::DataFolder::defaultRoot() : std::filesystem::path(args.data));
  gf::Prefs prefs(&data);
  prefs.load();
  gf::XdgUrlOpener urls;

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
  gf::SettingsKeys::ApplyGemSet(prefs);
  gf::HouseAds houseAds;
  engine.setAds(args.noAds ? nullptr : &houseAds);

  // The splash must be scene number 0, so the demo board is registered only when asked for.
  std::string first = "Demo";
  if (args.demo) {
    engine.registerScene("Demo", gf::demo::buildDemoScene);
  } else {
    gf::GameScenesOptions scenes;
    scenes.levelsRoot = args.levels.empty() ? gf::findLevelsRoot(exeDir) : std::filesystem::path(args.levels);
    scenes.level = args.level;
    first = gf::registerGameScenes(engine, data, scenes);
    if (first.empty()) return 2;
  }
  gf::FrontEnd fe;
  if (!fe.open(args.fe)) return 1;
  gf::Log::info("drawing with the " + fe.rendererName() + " renderer");

  engine.loadSceneNow(first);
  if (!args.tour.empty()) {
    const int rc = gf::runTour(engine, fe, args.tour);
    engine.setAds(nullptr);
    return rc;
  }

  // Sounds are made once the first frame is on screen, so the window comes up at once.
  gf::SdlAudio audio;
  engine.setAudio(&audio);
  audio.playMusic("BGM");
  fe.afterFirstFrame = [&] { audio.open(); };

  const int rc = fe.run(engine);
  engine.setAudio(nullptr);
  prefs.save();
  return rc;
}
