#pragma once
// What the game ships (level files, the font), read through SDL_RWops: on Android a relative
// name reaches the APK's assets, which no other file call can. The game reads files by path,
// so on such a platform the packaged files are copied out once into a folder of its own.
#include <filesystem>
#include <optional>
#include <string>

namespace gf {

// The whole of a packaged file, or nothing (too large, missing, unreadable).
std::optional<std::string> readAsset(const std::string& name);

// Copies levels/classic/NNN.json, levels/adventure/NNN.json (from 001 up to the first one
// missing) and fonts/DejaVuSans*.ttf from the package under `from` ("" on Android: the APK's
// assets) into the folder `to`, writing only files that are missing or differ. Returns how
// many files the package holds (0: nothing found, logged).
int copyPackagedAssets(const std::string& from, const std::filesystem::path& to);

}  // namespace gf
