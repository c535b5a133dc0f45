/*
 * Opens on a lost level: it explains the loss in text, starts a pop-in animation and adds itself
 * to the count of end windows that EndGameWindow keeps for wins and losses alike. The explanation
 * is written before the routine starts. Both buttons leave the level through LevelExits.
 */
#include "ui/DeadWindow.h"

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "goals/WinningConditions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/EndGameWindow.h"
#include "ui/LevelExits.h"
#include "ui/LevelTexts.h"

namespace gf {

void DeadWindow::ExplainLoss() {
  const WinningConditions* wc = PlexUtils::wc();
  const GameManager* gm = PlexUtils::gm();
  if (!wc) return;
  const GoalProgress& p = wc->progressAtEnd;
  if (reason) {
    std::string text;
    // A line break goes in only once there is text before it, so two lines become "a\nb" with no
    // empty line at either end.
    for (const std::string& line : texts::lossReason(p, gm ? gm->score() : 0))
      text += (text.empty() ? "" : "\n") + texts::wrapped(line, 28);
    reason->text = text;
  }
  if (hint) hint->text = texts::wrapped(texts::lossHint(p), 30);
}

void DeadWindow::OnShow() {
  ExplainLoss();
  startRoutine("AnimateEnd", AnimateEnd());
  EndGameWindow::CountEndWindow();
}

Routine DeadWindow::AnimateEnd() {
  if (labelOver) PopIn(labelOver->object());
  // Waits in unscaled time, as PopIn animates, so a slowed or stopped game clock does not hold the
  // buttons back.
  co_await waitUnscaled(1);
  if (buttonGroup) PopIn(*buttonGroup);
}

void DeadWindow::RestartClick() { LevelExits::Restart(); }
void DeadWindow::MainMenuClick() { LevelExits::LevelSelect(); }

void DeadWindow::awake() { context().set(this); }

void DeadWindow::start() {
  if (restartButton) restartButton->onClick.addListener([this] { RestartClick(); });
  if (mainMenuButton) mainMenuButton->onClick.addListener([this] { MainMenuClick(); });
}

void DeadWindow::onDestroy() {
  context().clear(this);
}

}  // namespace gf
