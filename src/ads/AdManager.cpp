#include "ads/AdManager.h"

#include "ads/Admenu.h"
#include "platform/Engine.h"

namespace gf {

void AdManager::awake() {
  context().set(this);
  object().dontDestroyOnLoad = true;
}

void AdManager::start() { engine().ads().initialize(gameId, testMode); }

void AdManager::onDestroy() { context().clear(this); }

bool AdManager::IsHasAd() const { return engine().ads().isReady(interAdID); }

void AdManager::ShowInterstitial() {
  AdService& ads = engine().ads();
  if (ads.content(interAdID).empty()) return;  // nothing showable: no retry, no message
  showing_ = true;
  // The callback finds the manager again rather than holding it: a service may call back
  // after the manager has gone.
  ads.show(interAdID, [game = &engine()](AdResult r) {
    AdManager* m = game->context.find<AdManager>();
    if (!m) return;
    Engine::Scope scope(*game);
    m->showing_ = false;
    m->InterAdEvent(r);
  });
}

void AdManager::InterAdEvent(AdResult) {
  if (Admenu::Instance()) engine().loadScene("MainMenu");
}

}  // namespace gf
