// Packaged files read through SDL_RWops, as on Android, and copied out to a folder of the
// game's own: only what is missing or differs is written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/sdl/AssetFile.h"
#include "progress/TempFolder.h"

namespace gf {
namespace {
namespace fs = std::filesystem;

using test::TempFolder;

void write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AssetFile, AShippedLevelReadsWholeThroughTheRwLayer) {
  const fs::path level = fs::path(GEMFALL_SOURCE_DIR) / "levels/classic/001.json";
  const auto bytes = readAsset(level.string());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, slurp(level));
  EXPECT_FALSE(readAsset((fs::path(GEMFALL_SOURCE_DIR) / "levels/classic/000.json").string()));
}

TEST(AssetFile, PackagedFilesAreCopiedOutOnceAndMendedWhenTheyDiffer) {
  Log::setEcho(false);
  TempFolder tmp;
  const fs::path pkg = tmp.path() / "apk", out = tmp.path() / "data/assets";
  write(pkg / "levels/classic/001.json", "{\"one\":1}");
  write(pkg / "levels/classic/002.json", "{\"two\":2}");
  write(pkg / "levels/classic/004.json", "{\"after a gap\":4}");  // not reached: 003 is missing
  write(pkg / "levels/adventure/001.json", "{\"a\":1}");
  write(pkg / "fonts/DejaVuSans.ttf", std::string("\0font", 5));

  EXPECT_EQ(copyPackagedAssets(pkg.string(), out), 4);
  EXPECT_EQ(slurp(out / "levels/classic/002.json"), "{\"two\":2}");
  EXPECT_EQ(slurp(out / "levels/adventure/001.json"), "{\"a\":1}");
  EXPECT_EQ(slurp(out / "fonts/DejaVuSans.ttf"), std::string("\0font", 5));
  EXPECT_FALSE(fs::exists(out / "levels/classic/004.json"));

  // A second start rewrites only the file that changed (the game was updated, or it was damaged).
  write(out / "levels/classic/001.json", "damaged");
  const auto untouched = fs::last_write_time(out / "levels/classic/002.json");
  EXPECT_EQ(copyPackagedAssets(pkg.string(), out), 4);
  EXPECT_EQ(slurp(out / "levels/classic/001.json"), "{\"one\":1}");
  EXPECT_EQ(fs::last_write_time(out / "levels/classic/002.json"), untouched);

  EXPECT_EQ(copyPackagedAssets((tmp.path() / "nothing").string(), tmp.path() / "empty"), 0);
  EXPECT_TRUE(Log::contains("no packaged level files"));
}

}  // namespace
}  // namespace gf
