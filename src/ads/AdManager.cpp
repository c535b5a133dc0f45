#include "ads/AdManager.h"

#include "ads/Admenu.h"
#include "platform/Engine.h"

namespace gf {

void AdManager::awake() {
  instance = this;
  object().dontDestroyOnLoad = true;
}

void AdManager::start() { Engine::current().ads().initialize(gameId, testMode); }

void AdManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

bool AdManager::IsHasAd() const { return Engine::current().ads().isReady(interAdID); }

void AdManager::ShowInterstitial() {
  AdService& ads = Engine::current().ads();
  if (ads.content(interAdID).empty()) return;  // nothing showable: no retry, no message
  showing_ = true;
  // The callback finds the manager again rather than holding it: a service may call back
  // after the manager has gone.
  ads.show(interAdID, [](AdResult r) {
    if (!instance) return;
    instance->showing_ = false;
    instance->InterAdEvent(r);
  });
}

void AdManager::InterAdEvent(AdResult) {
  if (Admenu::Instance) Engine::current().loadScene("MainMenu");
}

}  // namespace gf
