#pragma once
// The player's progress: one list of level records per mode. Level N of a mode is the record
// at position N - 1 of its list.
#include <vector>

#include "progress/Level.h"

namespace gf {

class PlayerProfile {
public:
  std::vector<Level> listLevelClassic;
  std::vector<Level> listLevelAdventure;

  // Both lists get 80 fresh records (Classic first); only level 1 of each is unlocked.
  void NewPlayer();
  // Top up a list saved when its mode had fewer levels. The first added record is unlocked
  // when the last stored level was won; an empty list gets level 1 unlocked, so that a player
  // can always start. Lists of 80 or more are left alone.
  void UpdateNewLevelAdventure();
  void UpdateNewLevelClassic();
  void UpdateNewLevel();  // Adventure, then Classic

  // The list of a mode by its number (0 Classic, 1 Adventure); null for any other number.
  std::vector<Level>* ListFor(int mode);
  const std::vector<Level>* ListFor(int mode) const;

  // The win of level `levelNumber` (from 1) in `list`: replaces its stars and last score,
  // raises its best score, and unlocks the next level if the list has one. Returns false and
  // changes nothing when the level is not in the list.
  static bool RecordWin(std::vector<Level>& list, int levelNumber, int stars, int score);

  bool operator==(const PlayerProfile&) const = default;
};

}  // namespace gf
