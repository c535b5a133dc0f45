#include "progress/SaveManager.h"

#include <ctime>
#include <filesystem>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/i18n/Translate.h"
#include "progress/ProfileFormat.h"

namespace gf {

namespace {

const DataFolder* engineFolder() {
  Engine* e = Engine::tryCurrent();
  return e ? e->data() : nullptr;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves a damaged save aside under a name that is not taken yet. Empty when it could not.
std::string keepAside(const DataFolder& folder) {
  const std::string base = std::string(SaveManager::kFileName) + ".damaged-" + utcStamp();
  for (int n = 0; n < 100; ++n) {
    const std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    if (folder.exists(name)) continue;
    return folder.rename(SaveManager::kFileName, name) ? name : std::string();
  }
  return {};
}

// The file's bytes, or the reason they are not a save file.
ProfileFormat::ReadResult readFile(const DataFolder& folder) {
  ProfileFormat::ReadResult r;
  FileRead file = folder.readFile(SaveManager::kFileName, SaveManager::kMaxFileSize);
  if (!file.ok()) {
    r.error = file.error;
    return r;
  }
  return ProfileFormat::Read(*file.bytes);
}

}  // namespace

void SaveManager::LoadProfile() {
  if (const DataFolder* f = engineFolder()) return LoadProfile(*f);
  Log::error("no data folder: starting as a new player, and progress will not be saved");
  state().damaged.clear();
  MyProfile() = {};
  MyProfile().NewPlayer();
}

void SaveManager::LoadProfile(const DataFolder& folder) {
  state().loaded = true;
  state().damaged.clear();
  state().blocked = false;
  MyProfile() = {};
  if (!folder.exists(kFileName)) {
    // The first start: nothing is written until the first won level.
    MyProfile().NewPlayer();
  } else if (auto r = readFile(folder); r.profile) {
    MyProfile() = std::move(*r.profile);
  } else {
    state().damaged = keepAside(folder);
    if (state().damaged.empty()) {
      state().blocked = true;
      Log::error("the profile " + std::string(kFileName) + " is damaged (" + r.error + ") and could not be moved " +
                 "aside; it will not be overwritten; starting as a new player");
    } else {
      Log::error("the profile " + std::string(kFileName) + " is damaged (" + r.error + "); kept as " + state().damaged +
                 "; starting as a new player");
    }
    MyProfile().NewPlayer();
  }
  MyProfile().UpdateNewLevel();
}

bool SaveManager::SaveProfile() {
  if (const DataFolder* f = engineFolder()) return SaveProfile(*f);
  Log::error("no data folder: the profile is not saved");
  state().saveProblem = N_("no data folder");
  return false;
}

bool SaveManager::SaveProfile(const DataFolder& folder) {
  if (state().blocked && folder.exists(kFileName)) {
    // Try once more to move the damaged file out of the way before writing over it.
    state().damaged = keepAside(folder);
    if (state().damaged.empty()) {
      Log::error("the profile is not saved: the damaged " + std::string(kFileName) + " is still in the way");
      state().saveProblem = "a damaged save is in the way";
      return false;
    }
  }
  state().blocked = false;
  std::string why;
  if (!folder.writeAtomically(kFileName, ProfileFormat::Write(MyProfile()), &why)) {
    Log::error("the profile could not be saved; the previous save is kept");
    state().saveProblem = why.empty() ? "the file could not be written" : why;
    return false;
  }
  state().saveProblem.clear();
  return true;
}

// The win goes into the profile in memory whether or not it can be saved: a run without a data
// folder still unlocks the next level for the rest of the run.
void SaveManager::record(int mode, int levelNumber, int stars, int score) {
  if (auto* list = MyProfile().ListFor(mode); !list) {
    Log::error("a win in unknown mode " + std::to_string(mode) + " is not recorded");
  } else if (!PlayerProfile::RecordWin(*list, levelNumber, stars, score)) {
    Log::error("a win of level " + std::to_string(levelNumber) + ", which the profile does not have, is not recorded");
  }
}

bool SaveManager::RecordWin(int mode, int levelNumber, int stars, int score) {
  if (const DataFolder* f = engineFolder()) return RecordWin(*f, mode, levelNumber, stars, score);
  record(mode, levelNumber, stars, score);
  Log::error("no data folder: the win is kept for this run only and not saved");
  state().saveProblem = N_("no data folder");
  return false;
}

bool SaveManager::RecordWin(const DataFolder& folder, int mode, int levelNumber, int stars, int score) {
  record(mode, levelNumber, stars, score);
  return SaveProfile(folder);
}

const std::string& SaveManager::DamagedFileName() { return state().damaged; }
const std::string& SaveManager::LastSaveProblem() { return state().saveProblem; }

}  // namespace gf
