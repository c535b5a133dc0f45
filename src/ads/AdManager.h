#pragma once
// Wraps the advert service: initialises it, tells whether an interstitial is ready, shows one.
// Created with the splash scene and kept across every later scene load, so that all scenes
// reach the same instance. The game has no banner and no rewarded video: those operations do
// nothing.
#include <string>

#include "platform/Component.h"
#include "platform/GameContext.h"
#include "platform/Services.h"

namespace gf {

class AdManager : public Component {
public:
  static AdManager* instance() { return currentInstance<AdManager>(); }  // this game's

  std::string gameId = "gemfall";
  bool testMode = false;
  std::string interAdID = "interstitial";
  std::string rewardAdID = "rewarded";  // no operation uses it

  bool IsHasAd() const;    // the service has an interstitial ready
  void ShowInterstitial();  // shows it if the placement has showable content, else nothing
  // Called once when an interstitial closes, whatever its result: at the splash it goes on to
  // the main menu; anywhere else the player stays where they were.
  void InterAdEvent(AdResult result);
  bool IsShowingAd() const { return showing_; }  // between show and its completion

  void HideBanner() {}
  void ShowBanner() {}
  void RequestBanner() {}
  void RequestInterstitial() {}
  void RequestRewardBasedVideo() {}
  void ShowRewardBasedVideo() {}

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  bool showing_ = false;
};

}  // namespace gf
