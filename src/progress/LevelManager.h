#pragma once
// The record of the level being played: which level (mode and number), the time given and
// left, the running score, the remaining counts of a collect goal, and the level's state. It
// writes these into the in-game display as they change, and at the end of the level decides
// win or loss, gives one to three stars from the time left, records a win in the profile,
// saves it, and opens the end-of-level or game-over window.
//
// The display and the two end windows live in the windows layer; the level manager reaches
// them through LevelDisplay and the two outcome hooks, which the scene wires up.
#include <array>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameContext.h"
#include "progress/LevelState.h"
#include "progress/ModeGame.h"

namespace gf {

// What the level manager writes into (the in-game window implements it).
class LevelDisplay {
public:
  virtual ~LevelDisplay() = default;
  virtual void setScoreText(int score) = 0;
  virtual void setTargetScoreText(int target) = 0;
  virtual void setTargetTreasureText(int count) = 0;
  virtual void setLevelNumber(int id) = 0;
  virtual void setTimeFraction(float share) = 0;  // time left / time given
  virtual void setTimeLeft(float /*seconds*/) {}   // the seconds beside the time bar
  virtual void showScoreGoal() = 0;
  virtual void showTreasureGoal() = 0;
  virtual void showCandyGoal(int colour) = 0;  // the collect group and the colour's icon
  virtual void setCandyCount(int colour, int count) = 0;
  virtual void placeCandyIcon(int colour, int slot) = 0;  // moves the icon to a slot position
};

class LevelManager : public Component {
public:
  static LevelManager* Instance() { return currentInstance<LevelManager>(); }  // this game's
  static constexpr int kCandyColours = 6;

  float TimeOfLevel = 0;  // seconds given
  float currentTime = 0;  // seconds left
  int score = 0;
  std::array<int, kCandyColours> NumberCollectCandy{};
  int ID = 1;    // level number within its mode, from 1
  int Star = 0;  // stars of the win, 1 to 3; 0 until won
  ModeGame typeLevel = ModeGame::Classic;
  LevelState levelState = LevelState::StartGame;

  LevelDisplay* display = nullptr;
  std::function<void(int star, int score)> showWin;  // EndGameWindow.SetInfo, then Show(EndLevel)
  // Why the win could not be saved ("the disk is full"), set before showWin; empty when it was.
  std::string saveProblem;
  std::function<void()> showLoss;                    // Show(Death)

  float CurrentTimeOfLevel() const { return currentTime; }
  void CurrentTimeOfLevel(float v);  // also sets the time bar to v / TimeOfLevel
  int Score() const { return score; }
  void Score(int v);
  void TargetScore(int v);     // shown only, not stored
  void NumberTreasure(int v);  // shown only, not stored

  void SetupScoreGame(int mscore);
  void SetupTreasureGame(int num);
  void SetupCandyGame(int index, int num);  // ignored for an index above 5
  void SetNumCandy(int index, int num);     // never stores a negative count
  void SetNumTreasure(int num) { NumberTreasure(num); }
  void SoftCandyGame();  // packs the shown collect icons to the first slots, in colour order

  void EndGame();  // won exactly when time is left; acts on the first call only
  void WinGame();
  void LoseGame();

  // Stars for `left` seconds left of `given`: below a third 1, below two thirds 2, else 3.
  static int StarsFor(float given, float left);

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  bool ended_ = false;  // EndGame has run
};

}  // namespace gf
