/*
 * Builds, extends and updates the per-mode lists of level records. Both lists are handled by the
 * same helpers, which rely on a record's position giving its level number.
 */
#include "progress/PlayerProfile.h"

#include "progress/SettingGame.h"

namespace gf {
namespace {

void fill(std::vector<Level>& list, int size) {
  list.clear();
  for (int i = 0; i < size; ++i) list.push_back(Level::AtPosition(i, i == 0));
}

void topUp(std::vector<Level>& list, int size) {
  const int c = int(list.size());
  if (c >= size) return;
  // A list with no records has no last level to look at; level 1 must be playable.
  const bool unlockFirst = c == 0 || list.back().star > 0;
  // c is the size before anything is added, since the list grows inside the loop. With 60 stored
  // and a target of 80, k runs from 0 to 19 and fills positions 60 to 79.
  for (int k = 0; c + k < size; ++k) list.push_back(Level::AtPosition(c + k, k == 0 && unlockFirst));
}

}  // namespace

void PlayerProfile::NewPlayer() {
  fill(listLevelClassic, SettingGame::NUMBER_LEVEL_CLASSIC);
  fill(listLevelAdventure, SettingGame::NUMBER_LEVEL_ADVENTURE);
}

void PlayerProfile::UpdateNewLevelAdventure() { topUp(listLevelAdventure, SettingGame::NUMBER_LEVEL_ADVENTURE); }
void PlayerProfile::UpdateNewLevelClassic() { topUp(listLevelClassic, SettingGame::NUMBER_LEVEL_CLASSIC); }

void PlayerProfile::UpdateNewLevel() {
  UpdateNewLevelAdventure();
  UpdateNewLevelClassic();
}

std::vector<Level>* PlayerProfile::ListFor(int mode) {
  return mode == 0 ? &listLevelClassic : mode == 1 ? &listLevelAdventure : nullptr;
}

const std::vector<Level>* PlayerProfile::ListFor(int mode) const {
  // The cast is harmless because the other overload just picks an address, and the result becomes
  // const again on return.
  return const_cast<PlayerProfile*>(this)->ListFor(mode);
}

bool PlayerProfile::RecordWin(std::vector<Level>& list, int levelNumber, int stars, int score) {
  if (levelNumber < 1 || levelNumber > int(list.size())) return false;
  Level& l = list[std::size_t(levelNumber - 1)];
  l.star = stars;
  l.Score = score;
  if (score > l.HighScore) l.HighScore = score;
  // levelNumber counts from 1, so used as an index it already points at the next record: winning
  // level 5 updates index 4 and unlocks index 5. The last level has no successor, hence the test.
  if (levelNumber < int(list.size())) list[std::size_t(levelNumber)].unlock = true;
  return true;
}

}  // namespace gf
