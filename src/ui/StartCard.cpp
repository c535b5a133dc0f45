/*
 * Holds a level behind its opening card until the player taps or presses a key. OnShow pauses the
 * level and the board, and the first update while showing fills in the texts. Play then releases
 * the hold and shrinks the card, while Leave goes to the level select. Both test and set played_,
 * so only the first of them acts.
 */
#include "ui/StartCard.h"

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "goals/WinningConditions.h"
#include "platform/Engine.h"
#include "platform/ui/Label.h"
#include "progress/LevelManager.h"
#include "ui/InGameWindow.h"
#include "ui/LevelExits.h"
#include "ui/LevelTexts.h"

namespace gf {
namespace {
// A tap on the object (press and release over it) starts play. Not a button: the keyboard's
// focus ring has nothing to ring round the whole screen.
class CardTap : public Component {
public:
  void onPointerClick() override {
    if (StartCard::Instance()) StartCard::Instance()->Play();
  }
};

void setText(Label* l, const std::string& text) {
  if (l) l->text = text;
}
}  // namespace

void StartCard::makeTappable(SceneObject& area) { area.add<CardTap>(); }

// The level state and the board's pause are set together so that they agree; either object may be
// absent.
void StartCard::setHeld(bool held) {
  if (LevelManager* lm = LevelManager::Instance()) lm->levelState = held ? LevelState::Pause : LevelState::Playing;
  if (GameManager* gm = PlexUtils::gm()) gm->setPause(held);
}

void StartCard::fill() {
  const LevelManager* lm = LevelManager::Instance();
  const WinningConditions* wc = PlexUtils::wc();
  const bool adventure = lm && lm->typeLevel == ModeGame::Adventure;
  setText(mode, texts::cardMode(adventure));
  setText(title, texts::cardTitle(lm ? lm->ID : 1));
  if (wc) {
    setText(goal, texts::wrapped(texts::goalLine(texts::goalFacts(*wc, adventure)), 20));
    // A level without a timer gets empty time and star lines, which also clears text from an
    // earlier fill.
    setText(time, wc->isTimerGame ? texts::cardTime(wc->TimeGiven) : std::string());
    setText(stars, wc->isTimerGame ? texts::starRule(wc->TimeGiven) : std::string());
  }
  setText(intro, introText.empty() ? std::string() : texts::wrapped(tr(introText), 29));
  setText(tapToPlay, texts::cardTapToPlay());
  // The gravity is drawn when the board starts; the card is filled on its first frame, after.
  const GameManager* gm = PlexUtils::gm();
  if (adventure && gm) {
    const int g = int(gm->currentGravity);
    if (gravityArrow) gravityArrow->setLocalRotation(InGameWindow::GravityTurn(g));
    if (gravity) gravity->setActive(true);
    // The in-game window is given the same direction, so its display agrees with the card's arrow.
    if (InGameWindow::Instance()) InGameWindow::Instance()->ShowGravity(g);
  }
  filled_ = true;
  // Remembered so that update fills the card again only after the language has changed.
  filledIn_ = i18n::generation();
}

void StartCard::OnShow() {
  setHeld(true);
  if (card) {
    card->setLocalScale({0.6f, 0.6f, 1});
    engine().tweens.scale(*card, Vec3::one(), 0.35).setEase(Ease::OutBack).setUnscaled();
  }
}

void StartCard::Play() {
  if (played_) return;
  played_ = true;
  setHeld(false);
  if (veil) veil->setActive(false);
  if (card) {
    // A tap within the first 0.35 s finds the opening tween still running; left alone, it would
    // fight the shrink over the same scale.
    engine().tweens.cancelAll(card);
    engine().tweens.scale(*card, {0, 0, 0}, kShrinkSeconds).setEase(Ease::InQuad).setUnscaled();
  }
  // The hold is already released, so play runs on under the shrinking card; root goes off only
  // once the shrink is over.
  startRoutine("HideCard", hideLater());
}

Routine StartCard::hideLater() {
  co_await waitUnscaled(kShrinkSeconds);
  if (root) root->setActive(false);
}

// The hold is not released here: the level stays paused while the player is taken out of it.
void StartCard::Leave() {
  if (played_) return;
  played_ = true;
  LevelExits::LevelSelect();
}

void StartCard::OnKey(bool back) {
  if (back)
    Leave();
  else
    Play();
}

void StartCard::awake() { context().set(this); }

void StartCard::start() { Show(true); }

void StartCard::update(double) {
  // Filled again in another language when the language changes.
  if (IsShowing() && (!filled_ || filledIn_ != i18n::generation())) fill();
}

void StartCard::onDestroy() {
  context().clear(this);
}

}  // namespace gf
