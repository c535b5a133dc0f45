// gemfall-profile: prints a save file as text, and makes or changes one for tests and support.
//   gemfall-profile FILE                               print FILE, levels as stored
//   gemfall-profile --new FILE                         write a new player's profile (FILE must not exist)
//   gemfall-profile --win MODE LEVEL STARS SCORE FILE  record a won level, as the game does
// A file that cannot be read is reported and never changed.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/DataFolder.h"
#include "platform/FileRead.h"
#include "platform/Log.h"
#include "progress/ProfileFormat.h"
#include "progress/SaveManager.h"

using namespace gf;
namespace fs = std::filesystem;

namespace {

int usage() {
  std::fputs(
      "usage: gemfall-profile FILE\n"
      "       gemfall-profile --new FILE\n"
      "       gemfall-profile --win classic|adventure LEVEL STARS SCORE FILE\n",
      stderr);
  return 2;
}

// Reads FILE as a profile; on failure prints why and returns nothing.
std::optional<PlayerProfile> load(const fs::path& file, std::size_t* size = nullptr) {
  FileRead read = readRegularFile(file, SaveManager::kMaxFileSize);
  if (!read.ok()) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), read.error.c_str());
    return std::nullopt;
  }
  const std::string data = std::move(*read.bytes);
  auto r = ProfileFormat::Read(data);
  if (!r.profile) {
    std::fprintf(stderr, "%s: damaged: %s\n", file.c_str(), r.error.c_str());
    return std::nullopt;
  }
  if (size) *size = data.size();
  return r.profile;
}

void print(const char* mode, const std::vector<Level>& list) {
  std::printf("%s: %zu levels\n", mode, list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Level& l = list[i];
    std::printf("%s %zu id=%d unlock=%d star=%d score=%d best=%d\n", mode, i + 1, l.id, l.unlock ? 1 : 0, l.star,
                l.Score, l.HighScore);
  }
}

bool toInt(const char* s, int& out) {
  const char* e = s + std::strlen(s);
  return *s && std::from_chars(s, e, out).ptr == e;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  if (argc == 2 && argv[1][0] != '-') {
    std::size_t size = 0;
    auto p = load(argv[1], &size);
    if (!p) return 1;
    std::printf("%s: %zu bytes\n", argv[1], size);
    print("classic", p->listLevelClassic);
    print("adventure", p->listLevelAdventure);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--new") == 0) {
    const fs::path file = fs::absolute(argv[2]);
    if (fs::exists(file)) {
      std::fprintf(stderr, "%s: exists already; not replaced\n", argv[2]);
      return 1;
    }
    const DataFolder folder(file.parent_path());
    PlayerProfile p;
    p.NewPlayer();
    return folder.writeAtomically(file.filename().string(), ProfileFormat::Write(p)) ? 0 : 1;
  }
  if (argc == 7 && std::strcmp(argv[1], "--win") == 0) {
    const int mode = std::strcmp(argv[2], "classic") == 0 ? 0 : std::strcmp(argv[2], "adventure") == 0 ? 1 : -1;
    int level = 0, stars = 0, score = 0;
    if (mode < 0 || !toInt(argv[3], level) || !toInt(argv[4], stars) || !toInt(argv[5], score)) return usage();
    const fs::path file = fs::absolute(argv[6]);
    PlayerProfile p;
    if (fs::exists(file)) {
      auto loaded = load(file);
      if (!loaded) return 1;
      p = std::move(*loaded);
    } else {
      p.NewPlayer();
    }
    p.UpdateNewLevel();
    if (!PlayerProfile::RecordWin(*p.ListFor(mode), level, stars, score)) {
      std::fprintf(stderr, "level %d is not in the %s list\n", level, argv[2]);
      return 1;
    }
    const DataFolder folder(file.parent_path());
    return folder.writeAtomically(file.filename().string(), ProfileFormat::Write(p)) ? 0 : 1;
  }
  return usage();
}
