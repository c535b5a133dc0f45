/*
 * Reads packaged files whole through SDL_RWops and copies them into an ordinary folder.
 * copyPackagedAssets() first collects the names by probing the numbered levels, then reads each
 * file with readAsset() and writes it only if sameFile() finds a difference.
 */
#include "platform/sdl/AssetFile.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"

namespace gf {
namespace {
// 64 MiB; readAsset() gives nothing for a larger file.
constexpr Sint64 kMaxAsset = 64 << 20;

// A target that is missing or cannot be opened counts as different, so it gets written.
bool sameFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str() == bytes;
}
}  // namespace

std::optional<std::string> readAsset(const std::string& name) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw);
  std::optional<std::string> out;
  // SDL_RWsize() reports a failure as a negative size, which must not reach the cast to size_t
  // below.
  if (size >= 0 && size <= kMaxAsset) {
    std::string bytes(std::size_t(size), '\0');
    if (size == 0 || SDL_RWread(rw, bytes.data(), 1, std::size_t(size)) == std::size_t(size)) out = std::move(bytes);
  }
  SDL_RWclose(rw);
  return out;
}

int copyPackagedAssets(const std::string& from, const std::filesystem::path& to) {
  // An empty `from` stays empty rather than becoming "/", so the names stay relative.
  const std::string base = from.empty() || from.back() == '/' ? from : from + "/";
  std::vector<std::string> names;
  for (const char* mode : {"classic", "adventure"})
    for (int n = 1; n < 1000; ++n) {
      char name[64];
      std::snprintf(name, sizeof name, "levels/%s/%03d.json", mode, n);
      SDL_RWops* rw = SDL_RWFromFile((base + name).c_str(), "rb");
      // The first gap ends a mode: with 001, 002 and 004 present, 004 is not copied.
      if (!rw) break;
      SDL_RWclose(rw);
      names.emplace_back(name);
    }
  for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) names.emplace_back(font);
  int found = 0;
  for (const std::string& name : names) {
    const auto bytes = readAsset(base + name);
    if (!bytes) continue;
    // Counts what the package holds, including files already up to date or failing to be written.
    ++found;
    const std::filesystem::path target = to / name;
    if (sameFile(target, *bytes)) continue;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // Written under another name and then renamed, so a write that fails leaves the old target in
    // place. The inner braces close the stream before the rename.
    const std::filesystem::path tmp = target.string() + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out.write(bytes->data(), std::streamsize(bytes->size()));
      if (!out) {
        Log::error("cannot copy the packaged " + name + " to " + target.string());
        continue;
      }
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) Log::error("cannot copy the packaged " + name + " to " + target.string() + ": " + ec.message());
  }
  if (found == 0) Log::error("no packaged level files or fonts found" + (base.empty() ? std::string() : " under " + base));
  return found;
}

}  // namespace gf
