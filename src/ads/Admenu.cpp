/*
 * Runs the splash up to the first tap: start() hides the play button and starts the routine that
 * loads the profile, waits, then swaps the loading bar for the button.
 */
#include "ads/Admenu.h"

#include "ads/AdManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "progress/SaveManager.h"

namespace gf {

void Admenu::ShowButton(bool on) {
  if (loading) loading->object().setActive(!on);
  if (playButton) playButton->object().setActive(on);
}

void Admenu::PlayClick() {
  stopAllRoutines();
  AdManager* ads = AdManager::instance();
  if (ads && ads->IsHasAd())
    ads->ShowInterstitial();  // the main menu follows when the advert closes
  else if (!hasAd)
    engine().loadScene("MainMenu");
}

Routine Admenu::WaitAd() {
  // Loaded before the wait, so the profile is read by the time the play button can appear.
  SaveManager::LoadProfile();
  co_await wait(kLoadingSeconds);
  ShowButton(true);
}

void Admenu::awake() { context().set(this); }

void Admenu::start() {
  Log::info(std::string("hasAd ") + (hasAd ? "true" : "false"));
  if (playButton) playButton->onClick.addListener([this] { PlayClick(); });
  // Unscaled, so the logo's bounce does not depend on the game clock's speed.
  if (logoGame) engine().tweens.scale(*logoGame, Vec3::one(), 1.0).setEase(Ease::OutElastic).setUnscaled();
  ShowButton(false);
  startRoutine("WaitAd", WaitAd());
}

void Admenu::update(double) {
  if (engine().input.keyDown(Key::Back)) engine().quit();
}

void Admenu::onDestroy() {
  context().clear(this);
}

}  // namespace gf
