/*
 * Puts a level's numbers, goals and banner on screen. The level manager pushes values in through
 * the LevelDisplay overrides, which end in null-checked writes to labels and objects, so a scene
 * may leave out parts it does not use. The pause button runs the other way: it changes the
 * manager's state and opens a pop-up. awake registers this window as the game's instance;
 * onDestroy withdraws it and unhooks it from the manager.
 */
#include "ui/InGameWindow.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/Engine.h"
#include "platform/ui/Slider.h"
#include "ui/LevelTexts.h"
#include "ui/WindowManager.h"

namespace gf {
namespace {
void write(Label* l, int v) {
  if (l) l->text = std::to_string(v);
}
}  // namespace

void InGameWindow::Score(int v) { write(score, v); }
void InGameWindow::TargetScore(int v) { write(targetScore, v); }
void InGameWindow::TargetTreasure(int v) { write(targetTreasure, v); }
void InGameWindow::Level(int v) { write(level, v); }

void InGameWindow::PauseClick() {
  // AppLifecycle also calls this when the game goes to the background, and reads this state first
  // so that a paused level is not paused again.
  if (LevelManager::Instance()) LevelManager::Instance()->levelState = LevelState::Pause;
  if (WindowManager::Instance()) WindowManager::Instance()->ShowPopup(WindowName::Pause);
}

void InGameWindow::OnShow() {
  if (AdManager::instance()) AdManager::instance()->HideBanner();
}

void InGameWindow::setTimeFraction(float share) {
  if (sliderTime) sliderTime->setValueWithoutNotify(share);
}

// Red covers 10 seconds down to just above 0: 10 and 0.5 are red, while 10.5 and 0 are white.
void InGameWindow::setTimeLeft(float seconds) {
  if (!timeSeconds) return;
  timeSeconds->text = texts::seconds(seconds);
  // The last ten seconds in red.
  timeSeconds->color = seconds > 0 && seconds <= 10 ? Color{1.0f, 0.42f, 0.36f, 1} : Color{1, 1, 1, 1};
}

void InGameWindow::ShowBanner(const std::string& text) {
  if (!banner) return;
  if (bannerText) bannerText->text = text;
  Engine& e = engine();
  // A banner may still be growing from an earlier call. Its tween is dropped before the scale is
  // reset, or it would go on driving the same scale alongside the new one.
  e.tweens.cancelAll(banner);
  banner->setLocalScale({0.2f, 0.2f, 1});
  banner->setActive(true);
  e.tweens.scale(*banner, Vec3::one(), 0.45).setEase(Ease::OutBack).setUnscaled();
}

void InGameWindow::HideBanner() {
  if (!banner) return;
  engine().tweens.cancelAll(banner);
  banner->setActive(false);
}

void InGameWindow::ShowGravity(int gravity) {
  if (!gravityArrow) return;
  gravityArrow->setLocalRotation(GravityTurn(gravity));
  // The arrow's parent is switched on too, so the whole group can stay hidden in a level that
  // never reports a gravity.
  if (SceneObject* group = gravityArrow->parent()) group->setActive(true);
}

// Gravity 2 (LEFT) gives -90, a clockwise quarter turn that swings the down-pointing arrow to the
// left. A value outside 0 to 3 gives 0 and so looks like DOWN.
float InGameWindow::GravityTurn(int gravity) {
  // UP, DOWN, LEFT, RIGHT; a positive turn is counter-clockwise on screen.
  static constexpr float kTurn[4] = {180, 0, -90, 90};
  return gravity >= 0 && gravity < 4 ? kTurn[gravity] : 0;
}

void InGameWindow::showScoreGoal() {
  if (targetScoreObj) targetScoreObj->setActive(true);
}

void InGameWindow::showTreasureGoal() {
  if (targetTreasureObj) targetTreasureObj->setActive(true);
  if (goalCaption) goalCaption->setActive(true);
}

void InGameWindow::showCandyGoal(int colour) {
  if (targetCandyObj) targetCandyObj->setActive(true);
  if (goalCaption) goalCaption->setActive(true);
  // Colours run from 0 to 5. Any other value still shows the group and its caption, but no icon.
  if (colour >= 0 && colour < 6 && listTargetCandy[std::size_t(colour)])
    listTargetCandy[std::size_t(colour)]->setActive(true);
}

void InGameWindow::setCandyCount(int colour, int count) {
  if (colour >= 0 && colour < 6) write(listLabelTargetCandy[std::size_t(colour)], count);
}

void InGameWindow::placeCandyIcon(int colour, int slot) {
  // The slot is checked against the list's real length, since the positions are a vector filled
  // per scene, unlike the fixed arrays of six.
  if (colour < 0 || colour >= 6 || slot < 0 || std::size_t(slot) >= listPosTargetCandy.size()) return;
  if (SceneObject* icon = listTargetCandy[std::size_t(colour)]) icon->setLocalPosition(listPosTargetCandy[std::size_t(slot)]);
}

void InGameWindow::awake() { context().set(this); }

void InGameWindow::start() {
  if (pauseButton) pauseButton->onClick.addListener([this] { PauseClick(); });
}

void InGameWindow::onDestroy() {
  // The manager's pointer is cleared only if it is this window, so another display that has
  // already taken its place stays connected.
  context().clear(this);
  // Whatever goes last when the scene is torn down, nothing writes into a window that is gone.
  if (LevelManager::Instance() && LevelManager::Instance()->display == this) LevelManager::Instance()->display = nullptr;
}

}  // namespace gf
