/*
 * Draws the game's own advert as a card and reports how it ended. show() builds the card as a
 * detached object tree, hands the caller's callback to HouseAdCard and keeps only the card's
 * object id. While that id still finds an object, showing() is true and isReady() refuses another
 * card. HouseAdCard then runs the countdown on unscaled time, and Close() takes the card away and
 * makes the report.
 */
#include "ads/HouseAds.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiKit.h"
#include "progress/Level.h"

namespace gf {
namespace {

// What the card says. The other mode is the one the player is not in now.
struct CardText {
  std::string heading, art, line1, line2;
};
// The progress text needs both its content name and a `standing` function; otherwise the text
// about the other mode is used.
CardText textFor(const std::string& content, const std::function<PlayerStanding()>& standing) {
  if (content == "house/progress" && standing) {
    const PlayerStanding s = standing();
    const ModeStanding& c = s.classic;
    const ModeStanding& a = s.adventure;
    // The star count is passed twice: first to choose between "star" and "stars", then as the
    // third value printed.
    return {N_("Your progress"), "ui/adArt/progress",
            trp("Classic: %1$s of %2$s levels, %3$s star", "Classic: %1$s of %2$s levels, %3$s stars", c.stars, c.won,
                c.levels, c.stars),
            trp("Adventure: %1$s of %2$s levels, %3$s star", "Adventure: %1$s of %2$s levels, %3$s stars", a.stars,
                a.won, a.levels, a.stars)};
  }
  // A prefix test, so "AdventureLevel" and "Adventure 3" both count as Adventure, and the menus
  // get the card for Adventure.
  const bool inAdventure = Engine::current().activeSceneName().rfind("Adventure", 0) == 0;
  if (inAdventure)
    return {N_("Classic mode"), "ui/adArt/classic", N_("Eighty boards, steady gravity:"), N_("plan every cascade.")};
  return {N_("Adventure mode"), "ui/adArt/adventure", N_("Gravity turns each level:"), N_("gems fall up, left or right!")};
}

}  // namespace

// A level without stars adds to neither sum: stars of 3, 0 and 2 give won 2 and stars 5.
ModeStanding standingOf(const std::vector<Level>& list, int levels) {
  ModeStanding s;
  s.levels = levels;
  for (const Level& l : list)
    if (l.star > 0) {
      ++s.won;
      s.stars += l.star;
    }
  return s;
}

void HouseAds::initialize(std::string_view, bool) { initialized_ = true; }

bool HouseAds::showing() const { return card() != nullptr; }

// Looks the id up on each call instead of keeping a pointer, so a destroyed card simply reads as
// null.
SceneObject* HouseAds::card() const {
  Engine* e = Engine::tryCurrent();
  return e && card_ ? e->object(card_) : nullptr;
}

bool HouseAds::isReady(std::string_view placement) const {
  return initialized_ && placement == placement_ && !showing();
}

std::string HouseAds::content(std::string_view placement) const {
  if (placement != placement_) return {};
  // The parity of shown_ makes the turns: 0 gives the other mode, 1 the progress, 2 the other mode
  // again.
  return shown_ % 2 == 0 || !standing ? "house/othermode" : "house/progress";
}

void HouseAds::show(std::string_view placement, std::function<void(AdResult)> done) {
  // A refused call still reports, at once, so a caller waiting for its callback is not left
  // hanging.
  if (!isReady(placement)) {
    Log::error("house advert: nothing to show for placement \"" + std::string(placement) + "\"");
    if (done) done(AdResult::Failed);
    return;
  }
  // Must come before the count goes up: content() reads shown_, and a step later it would name the
  // other card.
  const CardText text = textFor(content(placement), standing);
  ++shown_;

  // Built detached, so that its scripts wake with everything in place.
  auto obj = std::make_unique<SceneObject>("HouseAdCard");
  obj->add<UiCanvas>().depth = -60;
  auto& card = obj->add<HouseAdCard>();
  card.done = std::move(done);

  SceneObject& o = *obj;
  auto& veil = ui::sprite(o, "Backdrop", "ui/adBackdrop", {UiCanvas::kWidth, UiCanvas::kHeight});
  veil.object().add<HitArea>(UiCanvas::kWidth, UiCanvas::kHeight);  // nothing under the card takes the pointer
  ui::sprite(o, "Face", "ui/adCard", {900, 1320}, {0, 20, -1}, 1);
  // Dark text on the light card, as on the game's own windows.
  auto ink = [&o](const char* name, const std::string& t, float size, Vec3 pos, Color c = ui::kInk, bool bold = true) {
    ui::label(o, name, t, size, pos, c, bold).sortOrder = 12;
  };
  const Color soft{0.42f, 0.33f, 0.66f, 1};
  ink("Badge", N_("ADVERT"), 34, {-330, 610, -2}, soft);
  ink("Heading", text.heading, 76, {0, 470, -2});
  ui::sprite(o, "Art", text.art, {640, 520}, {0, 130, -2}, 2);
  ink("Line1", text.line1, 34, {0, -200, -2}, ui::kInk, false);
  ink("Line2", text.line2, 34, {0, -250, -2}, ui::kInk, false);
  ui::sprite(o, "ProgressBack", "ui/bar/back", {700, 24}, {0, -350, -2}, 2);
  card.progress = &ui::sprite(o, "Progress", "ui/bar/fill", {700, 24}, {0, -350, -3}, 3);
  card.progress->fill = 0;

  card.countdownRing = &ui::sprite(o, "CountdownRing", "ui/adCountdown", {120, 120}, {370, 610, -2}, 2).object();
  card.countdown = &ui::title(o, "Countdown", std::to_string(int(kCloseAfter)), 60, {370, 610, -3});

  // Inside the card, clear of its border.
  SceneObject& close = ui::group(o, "CloseButton", {0, -490, -2});
  ui::sprite(close, "Face", "ui/button/green", {520, 150}, {}, 3);
  ui::title(close, "Text", "Continue", 60, {0, 4, -1}).sortOrder = 12;
  close.add<HitArea>(520, 150);
  close.add<HouseAdCloseButton>().card = &card;
  // Hidden until run() has finished the countdown and switches it on.
  close.setActive(false);
  card.closeButton = &close;

  ui::boxTexts(o);
  // Moving the unique_ptr does not move the object, so the pointers stored in `card` above stay
  // good.
  card_ = Engine::current().root().addChild(std::move(obj)).id();
}

// ---------------------------------------------------------------------------------------------

void HouseAdCard::start() {
  // Set before the routine starts, because run() measures the bar and the full length from it.
  startedAt_ = Scheduler::current().unscaledTime();
  startRoutine("Countdown", run());
}

Routine HouseAdCard::run() {
  // Unscaled: the card counts real seconds whatever the game's clock does.
  for (int left = int(HouseAds::kCloseAfter); left > 0; --left) {
    if (countdown) countdown->text = std::to_string(left);
    for (int tenth = 0; tenth < 10; ++tenth) {
      co_await waitUnscaled(0.1);
      // The bar is measured against the full length, not the countdown: 1.5 s in, it stands at 1.5
      // / 6 = 0.25.
      if (progress) progress->fill = float(Scheduler::current().unscaledTime() - startedAt_) / float(HouseAds::kLength);
    }
  }
  closable_ = true;
  // The countdown goes whole, ring and number: the button below takes over.
  if (countdown) countdown->object().setActive(false);
  if (countdownRing) countdownRing->setActive(false);
  if (closeButton) closeButton->setActive(true);
  // Goes by the clock and not by counted waits, so waits that overran in the countdown do not
  // lengthen the card. The last wait may pass the end, hence the cap at 1.
  while (Scheduler::current().unscaledTime() - startedAt_ < HouseAds::kLength) {
    co_await waitUnscaled(0.1);
    if (progress) progress->fill = std::min(1.f, float(Scheduler::current().unscaledTime() - startedAt_) / float(HouseAds::kLength));
  }
  // Set only when the full length has passed; a Close() before this reports Skipped.
  watched_ = true;
  if (progress) progress->fill = 1;
}

void HouseAdCard::update(double) {
  const Input& in = engine().input;
  if (in.keyDown(Key::Enter) || in.keyDown(Key::Back)) Close();
}

void HouseAdCard::Close() {
  if (!closable_ || reported_) return;
  // Set first, so a key and a click arriving together still give one report.
  reported_ = true;
  // Ends run() if the bar is still filling, so watched_ can no longer change.
  stopAllRoutines();
  object().destroy();
  // The callback is taken out of the component and called last, after the card has been told to
  // go.
  auto report = std::move(done);
  if (report) report(watched_ ? AdResult::Finished : AdResult::Skipped);
}

}  // namespace gf
