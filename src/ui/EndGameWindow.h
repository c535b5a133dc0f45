#pragma once
// The level-won window: counts the score up, then shows the stars one per second, then the
// buttons (next level, restart, level select). Every second end window of a run, won or
// lost, also asks for an interstitial advert; `numToAds` is that shared count.
#include <array>
#include <string>

#include "ui/BaseWindow.h"

namespace gf {

class Button;
class Label;
class Sprite;

class EndGameWindow : public BaseWindow {
public:
  static EndGameWindow* Instance() { return currentInstance<EndGameWindow>(); }  // this game's
  // End windows shown since the last interstitial, in this game; survives scene loads.
  struct AdCount {
    int n = 0;
  };
  static int& numToAds() { return currentState<AdCount>().n; }
  static constexpr int kFramesToCount = 24;

  Button* playButton = nullptr;
  Button* restartButton = nullptr;
  Button* mainMenuButton = nullptr;
  std::array<Sprite*, 3> star{};
  SceneObject* groupButton = nullptr;
  Label* score = nullptr;
  Label* timeLine = nullptr;  // the time left...
  Label* starRule = nullptr;  // ...and what two and three stars need
  int NumStar = 0;
  int tmpScore = 0;
  int Score = 0;

  void SetInfo(int s, int sc) {
    NumStar = s;
    Score = sc;
  }
  // A win whose save failed: one line in the window says so, and why ("the disk is full").
  // Empty: saved, and the line stays hidden.
  Label* saveNote = nullptr;
  void SetSaveProblem(const std::string& why);
  static std::string SaveProblemText(const std::string& why);

  void OnShow() override;
  void OnHide() override;  // disables the star sprites

  void PlayClick();  // the next level
  void RestartClick();
  void MainMenuClick();

  // One more end window; at the second the interstitial is asked for and the count restarts.
  static void CountEndWindow();

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  Routine AniStar();
};

}  // namespace gf
