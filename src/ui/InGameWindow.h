#pragma once
// The heads-up display of a level: score, score to reach, level number, time bar, the goal
// groups (score, collect, treasure) and the pause button. The level manager writes into it
// through LevelDisplay.
#include <array>
#include <string>
#include <vector>

#include "platform/Vec3.h"
#include "progress/LevelManager.h"
#include "ui/BaseWindow.h"

namespace gf {

class Button;
class Label;
class Slider;

class InGameWindow : public BaseWindow, public LevelDisplay {
public:
  static InGameWindow* Instance() { return currentInstance<InGameWindow>(); }  // this game's

  Button* pauseButton = nullptr;
  SceneObject* targetScoreObj = nullptr;
  SceneObject* targetCandyObj = nullptr;
  SceneObject* targetTreasureObj = nullptr;
  Slider* sliderTime = nullptr;
  Label* score = nullptr;
  Label* targetScore = nullptr;
  Label* targetTreasure = nullptr;
  Label* level = nullptr;
  std::array<SceneObject*, 6> listTargetCandy{};
  std::vector<Vec3> listPosTargetCandy;
  std::array<Label*, 6> listLabelTargetCandy{};
  SceneObject* goalCaption = nullptr;  // the caption of the counted goals, shown with them
  Label* timeSeconds = nullptr;        // the seconds left, beside the time bar
  SceneObject* banner = nullptr;       // "Time's up!" and the like while the level ends
  Label* bannerText = nullptr;
  SceneObject* gravityArrow = nullptr;  // Adventure: which way the gems fall (drawn pointing down)

  // The banner over the board while the end of the level plays out; it goes when an end
  // window opens.
  void ShowBanner(const std::string& text);
  void HideBanner();
  // Turns the gravity arrow to the board's gravity (0 UP, 1 DOWN, 2 LEFT, 3 RIGHT).
  void ShowGravity(int gravity);
  // The turn of an arrow drawn pointing down that makes it point the way of that gravity.
  static float GravityTurn(int gravity);

  void Score(int v);
  void TargetScore(int v);
  void TargetTreasure(int v);
  void Level(int v);

  void PauseClick();  // state Pause, then the pause pop-up

  void OnShow() override;

  // LevelDisplay
  void setScoreText(int v) override { Score(v); }
  void setTargetScoreText(int v) override { TargetScore(v); }
  void setTargetTreasureText(int v) override { TargetTreasure(v); }
  void setLevelNumber(int v) override { Level(v); }
  void setTimeFraction(float share) override;
  void setTimeLeft(float seconds) override;
  void showScoreGoal() override;
  void showTreasureGoal() override;
  void showCandyGoal(int colour) override;
  void setCandyCount(int colour, int count) override;
  void placeCandyIcon(int colour, int slot) override;

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace gf
