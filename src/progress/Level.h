#pragma once
// The saved record of one level. Field names and their order are those of the save file.
namespace gf {

class Level {
public:
  int id = 0;         // the record's position in its list (the level number is id + 1)
  int star = 0;       // stars of the last win, 0 (never won) to 3
  bool unlock = false;  // may be started from the level select
  int Score = 0;      // score of the last win
  int HighScore = 0;  // best winning score

  // A fresh record at position `position`, locked and never won.
  static Level AtPosition(int position, bool unlocked = false);

  bool operator==(const Level&) const = default;
};

}  // namespace gf
