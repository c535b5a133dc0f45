#include "ui/EndGameWindow.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "progress/LevelManager.h"
#include "ui/LevelExits.h"
#include "ui/LevelTexts.h"

namespace gf {

void EndGameWindow::CountEndWindow() {
  ++numToAds();
  if (numToAds() == 2) {
    if (AdManager::instance()) AdManager::instance()->ShowInterstitial();
    numToAds() = 0;
    Log::info("0");
  }
}

void EndGameWindow::OnShow() {
  if (const LevelManager* lm = LevelManager::Instance(); lm && lm->TimeOfLevel > 0) {
    if (timeLine) timeLine->text = texts::winTimeLine(lm->currentTime);
    if (starRule) starRule->text = texts::starRule(lm->TimeOfLevel);
  }
  startRoutine("AniStar", AniStar());
  CountEndWindow();
}

void EndGameWindow::OnHide() {
  for (Sprite* s : star)
    if (s) s->object().setActive(false);
}

Routine EndGameWindow::AniStar() {
  // A twenty-fourth of the score per frame; a score under 24 counts by ones, so that it still
  // arrives.
  const int step = std::max(1, Score / kFramesToCount);
  while (tmpScore < Score) {
    tmpScore = std::min(Score, tmpScore + step);
    if (score) score->text = std::to_string(tmpScore);
    co_await nextFrame();
  }
  for (int i = 0; i < NumStar && i < int(star.size()); ++i) {
    if (Sprite* s = star[std::size_t(i)]) {
      s->object().setActive(true);
      PopIn(s->object());
    }
    co_await waitUnscaled(1);
  }
  if (groupButton) PopIn(*groupButton);
}

std::string EndGameWindow::SaveProblemText(const std::string& why) {
  // The reason is one of DataFolder::writeFailure's few words (translated), or the system's.
  return why.empty() ? std::string() : trf("Progress not saved: %s", tr(why));
}

void EndGameWindow::SetSaveProblem(const std::string& why) {
  if (!saveNote) return;
  saveNote->text = SaveProblemText(why);
  // One line across the panel: a longer reason is set smaller rather than cut or wrapped.
  constexpr float kLargest = 34, kWidth = 760, kCharWidth = 0.7f;  // of the font size, at most
  saveNote->fontSize = std::min(kLargest, kWidth / (kCharWidth * float(std::max<std::size_t>(1, saveNote->text.size()))));
  saveNote->object().setActive(!why.empty());
}

void EndGameWindow::PlayClick() { LevelExits::NextLevel(); }
void EndGameWindow::RestartClick() { LevelExits::Restart(); }
void EndGameWindow::MainMenuClick() { LevelExits::LevelSelect(); }

void EndGameWindow::awake() { context().set(this); }

void EndGameWindow::start() {
  if (playButton) playButton->onClick.addListener([this] { PlayClick(); });
  if (restartButton) restartButton->onClick.addListener([this] { RestartClick(); });
  if (mainMenuButton) mainMenuButton->onClick.addListener([this] { MainMenuClick(); });
}

void EndGameWindow::onDestroy() {
  context().clear(this);
}

}  // namespace gf
