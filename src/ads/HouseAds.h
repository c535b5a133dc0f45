#pragma once
// The game's own advert service. It never touches the network: its interstitial is a
// full-screen card drawn by the game (a word about the other mode, or the player's progress)
// that can be closed after a visible 3 s countdown. Closing it before its full length reports
// Skipped, after it Finished. The four operations of AdService are the whole contract, so a
// real service can take its place on a phone.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace gf {

class Label;
class Sprite;
class Level;

// The player's standing in one mode as the progress card tells it: levels won, stars won, and
// how many levels the mode has.
struct ModeStanding {
  int won = 0;
  int stars = 0;
  int levels = 0;
};
struct PlayerStanding {
  ModeStanding classic, adventure;
};
// Won levels (a star or more) and stars counted over a mode's list; `levels` as given.
ModeStanding standingOf(const std::vector<Level>& list, int levels);

class HouseAds : public AdService {
public:
  static constexpr double kCloseAfter = 3;  // seconds before the card may be closed
  static constexpr double kLength = 6;      // seconds after which it counts as watched

  explicit HouseAds(std::string placement = "interstitial") : placement_(std::move(placement)) {}

  void initialize(std::string_view gameId, bool testMode) override;
  bool isReady(std::string_view placement) const override;
  // "house/othermode" or "house/progress" (they take turns, when there is a standing to tell)
  // for our placement, else nothing.
  std::string content(std::string_view placement) const override;
  void show(std::string_view placement, std::function<void(AdResult)> done) override;

  // What the progress card tells, asked each time it is shown; the game gives it (the
  // profile's progress and the number of levels each mode has loaded). Unset: the card about
  // the other mode every time.
  std::function<PlayerStanding()> standing;

  bool initialized() const { return initialized_; }
  bool showing() const;      // a card is on screen
  SceneObject* card() const;  // the card on screen, or null
  int shown() const { return shown_; }

private:
  std::string placement_;
  bool initialized_ = false;
  int shown_ = 0;
  ObjectId card_ = 0;
};

// The card's behaviour: countdown, close button, and the one report to the service's caller.
class HouseAdCard : public Component {
public:
  std::function<void(AdResult)> done;
  Label* countdown = nullptr;     // "3", "2", "1", then hidden
  SceneObject* countdownRing = nullptr;  // the disc behind it, hidden with it
  SceneObject* closeButton = nullptr;  // shown once the card may be closed
  Sprite* progress = nullptr;     // fills over the card's length

  bool closable() const { return closable_; }
  void Close();  // ignored until closable; reports once and removes the card

  void start() override;
  void update(double dt) override;  // Enter or the back key close it once closable

private:
  Routine run();
  bool closable_ = false, watched_ = false, reported_ = false;
  double startedAt_ = 0;
};

// The card's close button: a click closes the card it belongs to.
class HouseAdCloseButton : public Component {
public:
  HouseAdCard* card = nullptr;
  void onPointerClick() override {
    if (card) card->Close();
  }
};

}  // namespace gf
