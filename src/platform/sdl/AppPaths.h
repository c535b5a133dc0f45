#pragma once
// Where the game keeps its data and finds what it ships, by platform.
#include <filesystem>

namespace gf {

// The data folder (profile, settings): $GEMFALL_DATA when set; in the browser /data (the
// page keeps it in IndexedDB); on a Linux desktop the XDG folder (DataFolder::defaultRoot);
// elsewhere (Android, other systems) the folder SDL_GetPrefPath gives the app.
std::filesystem::path appDataRoot();

// Where the packaged assets (levels/, fonts/) lie as files: "/" in the browser's packaged
// file system; on Android a folder of the app's own where they are copied out of the APK at
// start (copyPackagedAssets, through SDL_RWops); elsewhere share/gemfall beside the program.
std::filesystem::path packagedAssetsRoot();

}  // namespace gf
