#pragma once
// The splash window: loads the player's profile, shows a loading bar for 5 s (routine
// "WaitAd"), then a play button that leads to the main menu, through an interstitial advert
// when one is ready. The back key quits at any time.
#include "platform/Component.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"

namespace gf {

class Button;
class Sprite;

class Admenu : public Component {
public:
  static Admenu* Instance() { return currentInstance<Admenu>(); }  // this game's
  static constexpr double kLoadingSeconds = 5;

  Button* playButton = nullptr;
  Sprite* loading = nullptr;
  bool hasAd = false;  // when set and no advert is ready, play does nothing
  SceneObject* logoGame = nullptr;

  void ShowButton(bool on);  // the loading bar exactly when off, the play button when on
  void PlayClick();

  void awake() override;
  void start() override;
  void update(double dt) override;
  void onDestroy() override;

private:
  Routine WaitAd();
};

}  // namespace gf
