/*
 * Plays the game unattended and saves numbered screenshots on the way. run() goes from the splash
 * through the menus, a win on level 1, the saved profile and the board's stops to an Adventure
 * start card and a loss on time. Game time moves only through frame(), in fixed steps, and
 * until(), play() and seconds() are loops around it. Taps go in as pointer presses at an object's
 * place on the screen. A stop that is not reached in time is logged and ends the tour with 1,
 * since the later stops build on it.
 */
#include "app/game/Tour.h"
#include "app/game/TourBoard.h"

#include <functional>
#include <string>

#include "ads/Admenu.h"
#include "ads/HouseAds.h"
#include "art/Png.h"
#include "fx/CustomAnimations.h"
#include "engine/GameManager.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/ui/Button.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/LevelItem.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/PauseWindow.h"
#include "ui/DeadWindow.h"
#include "ui/StartCard.h"

namespace gf {
namespace {

constexpr double kFrame = 1.0 / 60;

class Tour {
public:
  Tour(Engine& e, FrontEnd& f, std::filesystem::path dir) : engine_(e), fe_(f), dir_(std::move(dir)) {}

  int run() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // Null when another advert service is installed; the advert stops are then passed over.
    HouseAds* house = dynamic_cast<HouseAds*>(&engine_.ads());

    seconds(1.5);
    shot("01-splash");
    // The button comes up after the splash's 5 s of loading, of which 1.5 have passed, so 8 s
    // leaves a margin.
    if (!until("the splash's play button", [] { return Admenu::Instance() && Admenu::Instance()->playButton &&
                                                    Admenu::Instance()->playButton->object().activeInHierarchy(); }, 8))
      return 1;
    tap(Admenu::Instance()->playButton->object());
    if (house && house->showing()) {
      seconds(1);
      shot("02-advert");
      // With the second above this makes 3.5 s, past the card's 3 s countdown, so the close button
      // is there to tap.
      seconds(2.5);
      if (auto* card = house->card()) tap(*card->get<HouseAdCard>()->closeButton);
    }
    if (!until("the main menu", [] { return MainMenuWindow::Instance() != nullptr; }, 5)) return 1;
    seconds(1.5);
    shot("03-main-menu");

    tap(MainMenuWindow::Instance()->classicButton->object());
    if (!until("the Classic level select", [] { return LevelWindow::Instance() != nullptr; }, 5)) return 1;
    seconds(1);
    shot("04-level-select");

    // The first entry of the list is the level the rest of this run counts on.
    tap(LevelWindow::Instance()->listLevel.front()->playButton->object());
    if (!until("level 1", [this] { return findGameManager(engine_) != nullptr; }, 5)) return 1;
    seconds(1.5);
    shot("05-start-card-classic");
    if (!startCardAway()) return 1;
    // Without a stop condition play() just runs its time and returns true, so there is nothing to
    // check.
    play(12);
    shot("06-level-in-play");

    tap(InGameWindow::Instance()->pauseButton->object());
    seconds(1.2);
    shot("07-pause");
    tap(PauseWindow::Instance()->resumeButton->object());
    seconds(1.2);

    // The banner comes before the end window, so it is waited for first; the play() below then
    // carries the same game on to the window.
    if (!goalReachedBanner()) return 1;
    if (!play(240, [] { return EndGameWindow::Instance() && EndGameWindow::Instance()->IsShowing(); })) {
      Log::error("tour: the greedy player did not win level 1");
      return 1;
    }
    seconds(6);  // the count-up, one star a second, then the buttons
    shot("08-level-won");

    tap(EndGameWindow::Instance()->mainMenuButton->object());
    if (!until("the level select again", [] { return LevelWindow::Instance() != nullptr; }, 5)) return 1;
    seconds(1);
    shot("09-level-select-after-a-win");

    // Looked up before the board's stops, so the answer describes the profile as the win left it.
    const bool saved = engine_.data() && engine_.data()->exists(SaveManager::kFileName);
    if (!boardStops()) return 1;
    Log::info(std::string("tour: the profile ") + (saved ? "is written in " : "is missing from ") +
              (engine_.data() ? engine_.data()->root().string() : std::string("(no data folder)")));
    if (!saved) return 1;
    // The order counts: a missing Adventure card ends the tour before Classic 12 is loaded.
    if (!adventureStartCard() || !timesUp()) return 1;
    return 0;
  }

private:
  // ---- The level's start card and its end: the banner, the loss window -----------------

  // The start card of the level just loaded is up: a tap anywhere takes it away.
  bool startCardAway() {
    if (!until("the start card", [] { return StartCard::Instance() && StartCard::Instance()->IsShowing(); }, 3)) return false;
    // Any point would do; this one is in the middle across and at three quarters of the screen's
    // height. The frame after the press and the one after the release let the game see each of
    // them.
    const Vec2 centre{float(engine_.camera.screenWidth) / 2, float(engine_.camera.screenHeight) * 0.75f};
    engine_.pointerDown(centre);
    frame();
    engine_.pointerUp(centre);
    frame();
    return until("play after the start card", [] { return !StartCard::Instance()->IsShowing(); }, 2);
  }

  // Level 1 is played on until its goal is met: the banner while the bonus fires.
  bool goalReachedBanner() {
    // The window and its banner are checked in turn, because either may be missing while a scene
    // is changing.
    auto bannerUp = [] { return InGameWindow::Instance() && InGameWindow::Instance()->banner && InGameWindow::Instance()->banner->activeSelf(); };
    if (!play(240, bannerUp)) {
      Log::error("tour: the goal's banner did not come");
      return false;
    }
    seconds(0.8);
    shot("11-goal-reached-banner");
    return true;
  }

  // An Adventure level's start card, with the gravity drawn for it.
  bool adventureStartCard() {
    engine_.loadScene("Adventure 3");
    if (!until("Adventure 3", [this] { return findGameManager(engine_) != nullptr; }, 5)) return false;
    seconds(1);
    shot("10-start-card-adventure");
    return startCardAway();
  }

  // Classic 12 played too slowly: time runs out, the banner shows while the specials left on
  // the board fire, then the loss window says why.
  bool timesUp() {
    engine_.loadScene("Classic 12");
    if (!until("Classic 12", [this] { return findGameManager(engine_) != nullptr; }, 5)) return false;
    seconds(0.5);
    if (!startCardAway()) return false;
    // One move in 30 s, against 0.8 normally, so the level's time runs out before its goal is met.
    pace_ = 30;  // a player far too slow for it
    auto bannerUp = [] { return InGameWindow::Instance() && InGameWindow::Instance()->banner && InGameWindow::Instance()->banner->activeSelf(); };
    const bool up = play(400, bannerUp);
    // Restored before the result is looked at, so both ways out leave the normal pace.
    pace_ = 0.8;
    if (!up) {
      Log::error("tour: the time's-up banner did not come");
      return false;
    }
    seconds(0.8);
    shot("12-times-up-banner");
    if (!until("the loss window", [] { return DeadWindow::Instance() && DeadWindow::Instance()->IsShowing(); }, 60)) return false;
    // The second end window of the run brings the advert: it is closed once it may be.
    if (HouseAds* house = dynamic_cast<HouseAds*>(&engine_.ads()); house && house->showing()) {
      // First a picture during the countdown at 1.5 s, then one at 3.5 s, when the card can be
      // closed.
      seconds(1.5);
      shot("13-advert-countdown");
      seconds(2);
      shot("14-advert-closable");
      if (auto* card = house->card()) tap(*card->get<HouseAdCard>()->closeButton);
    }
    seconds(2.5);
    shot("15-times-up-loss-window");
    return true;
  }

  void frame() { engine_.frame(kFrame); }
  void seconds(double s) {
    // The small margin absorbs rounding in the repeated sum of 1/60, which could otherwise add a
    // frame: 1 s is meant to be 60 frames.
    for (double t = 0; t < s - 1e-9; t += kFrame) frame();
  }
  // Tests before each frame, so a condition that already holds costs no time. The limit is in game
  // seconds, not real ones: 5 s is about 300 frames however fast they run.
  bool until(const char* what, const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      frame();
    }
    Log::error(std::string("tour: ") + what + " did not come");
    return false;
  }
  void tap(const SceneObject& o) {
    // Worked out once and used for press and release, so both land on the same point even if the
    // object moves or goes away in the frame between.
    const Vec2 at = engine_.camera.worldToScreen(o.position());
    engine_.pointerDown(at);
    frame();
    engine_.pointerUp(at);
    frame();
  }
  // The greedy player on the board for up to `limit` seconds, or until `stop` holds.
  bool play(double limit, const std::function<bool()>& stop = {}) {
    // Made on first use and kept for the later levels.
    if (!bot_) bot_ = sim::makeBot("greedy");
    for (double t = 0; t < limit; t += kFrame) {
      if (stop && stop()) return true;
      // Looked up in each frame, because the scene, and the manager with it, can change while this
      // loop runs.
      GameManager* gm = findGameManager(engine_);
      if (gm && engine_.scheduler.time() >= nextMove_ && gm->awaitsMove()) {
        if (auto m = bot_->chooseMove(*gm, random_)) gm->draggedFromHere({m->x, m->y}, m->dir);
        // Set even when the bot finds no move, so it is asked again only after the pause.
        nextMove_ = engine_.scheduler.time() + pace_;  // a player's pace
      }
      frame();
    }
    // Running out of time is a failure only when there was something to wait for.
    return !stop;
  }
  // The board's stops (TourBoard.h): bursts and specials.
  bool boardStops() {
    // Lends the tour's own actions to runBoardStops(). The functions hold `this`, so they must not
    // be kept beyond this object's life.
    TourHands hands;
    hands.frame = [this] { frame(); };
    hands.shot = [this](const std::string& name) { shot(name); };
    hands.tap = [this](const SceneObject& o) { tap(o); };
    hands.startCardAway = [this] { return startCardAway(); };
    hands.playUntilBurst = [this](double limit) {
      GameManager* gm = findGameManager(engine_);
      CustomAnimations* effects = gm ? gm->object().get<CustomAnimations>() : nullptr;
      if (!effects) return false;
      // The count is taken first and play() stops as soon as it has grown, so only an effect
      // placed during this call ends the wait.
      const int before = effects->placed;
      return play(limit, [effects, before] { return effects->placed > before; });
    };
    // Without a data folder the system's temporary folder is used instead.
    return runBoardStops(engine_, hands, engine_.data() ? engine_.data()->root() : std::filesystem::temp_directory_path());
  }
  void shot(const std::string& name) {
    fe_.layout(engine_);
    const std::filesystem::path file = dir_ / (name + ".png");
    // A picture that cannot be written is logged, but the tour goes on and its result does not
    // change.
    if (art::writePng(fe_.capture(engine_), file.string())) Log::info("tour: " + file.string());
    else Log::error("tour: cannot write " + file.string());
  }

  Engine& engine_;
  FrontEnd& fe_;
  std::filesystem::path dir_;
  std::unique_ptr<sim::Bot> bot_;
  // A fixed seed, so the bot draws the same numbers on each run.
  Random random_{7};
  // Zero lets the first move come as soon as a board waits for one.
  double nextMove_ = 0;
  double pace_ = 0.8;  // seconds between the player's moves
};

}  // namespace

// Returns 0 when all the stops were reached and 1 otherwise.
int runTour(Engine& engine, FrontEnd& frontEnd, const std::filesystem::path& folder) {
  return Tour(engine, frontEnd, folder).run();
}

}  // namespace gf
