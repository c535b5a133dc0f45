#include "progress/LevelManager.h"

#include "platform/Log.h"
#include "progress/SaveManager.h"

namespace gf {

void LevelManager::CurrentTimeOfLevel(float v) {
  currentTime = v;
  // A level without a time limit never sets the time given; its bar stays empty.
  if (display) {
    display->setTimeFraction(TimeOfLevel > 0 ? v / TimeOfLevel : 0.f);
    display->setTimeLeft(v);
  }
}

void LevelManager::Score(int v) {
  score = v;
  if (display) display->setScoreText(v);
}

void LevelManager::TargetScore(int v) {
  if (display) display->setTargetScoreText(v);
}

void LevelManager::NumberTreasure(int v) {
  if (display) display->setTargetTreasureText(v);
}

void LevelManager::SetupScoreGame(int mscore) {
  TargetScore(mscore);
  if (display) display->showScoreGoal();
}

void LevelManager::SetupTreasureGame(int num) {
  NumberTreasure(num);
  if (display) display->showTreasureGoal();
}

void LevelManager::SetupCandyGame(int index, int num) {
  if (index < 0 || index >= kCandyColours) return;
  NumberCollectCandy[std::size_t(index)] = num;
  if (display) {
    display->showCandyGoal(index);
    display->setCandyCount(index, num);
  }
}

void LevelManager::SetNumCandy(int index, int num) {
  if (index < 0 || index >= kCandyColours) return;
  NumberCollectCandy[std::size_t(index)] = num < 0 ? 0 : num;
  if (display) display->setCandyCount(index, NumberCollectCandy[std::size_t(index)]);
}

void LevelManager::SoftCandyGame() {
  int slot = 0;
  for (int i = 0; i < kCandyColours; ++i)
    if (NumberCollectCandy[std::size_t(i)] > 0) {
      if (display) display->placeCandyIcon(i, slot);
      ++slot;
    }
}

int LevelManager::StarsFor(float given, float left) {
  const float third = given / 3;
  const float twoThirds = (given + given) / 3;
  if (left < third) return 1;
  if (left < twoThirds) return 2;
  return 3;
}

void LevelManager::EndGame() {
  // A level ends once: a second call would record the win again, open the end window again
  // and count it twice toward the next advert.
  if (ended_) {
    Log::error("the level has already ended; its second end is ignored");
    return;
  }
  ended_ = true;
  if (currentTime != 0)
    WinGame();
  else
    LoseGame();
}

void LevelManager::WinGame() {
  Star = StarsFor(TimeOfLevel, currentTime);
  // A level started without the splash (straight from the command line) finds the profile
  // not yet loaded; saving it as it stands would replace the player's file with an empty one.
  if (SaveManager::MyProfile().listLevelClassic.empty() && SaveManager::MyProfile().listLevelAdventure.empty())
    SaveManager::LoadProfile();
  // Records the stars and score in the mode's list, unlocks the next level and saves; an
  // unknown mode records nothing but still saves.
  // A failed save is told to the player in the window: they must not believe it kept.
  saveProblem = SaveManager::RecordWin(int(typeLevel), ID, Star, score) ? std::string() : SaveManager::LastSaveProblem();
  if (showWin) showWin(Star, score);
}

void LevelManager::LoseGame() {
  if (showLoss) showLoss();
}

void LevelManager::awake() { context().set(this); }

void LevelManager::start() {
  if (display) display->setLevelNumber(ID);
}

void LevelManager::onDestroy() {
  context().clear(this);
}

}  // namespace gf
