#include "ui/WindowManager.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "engine/BoardCursor.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/StartCard.h"

namespace gf {

BaseWindow* WindowManager::windowFor(WindowName window) {
  switch (window) {
    case WindowName::MainMenu: return MainMenuWindow::Instance();
    case WindowName::InGame: return InGameWindow::Instance();
    case WindowName::LevelSelect: return LevelWindow::Instance();
    case WindowName::Death: return DeadWindow::Instance();
    case WindowName::Pause: return PauseWindow::Instance();
    case WindowName::EndLevel: return EndGameWindow::Instance();
    case WindowName::Setting: return SettingWindow::Instance();
    case WindowName::Store:
    case WindowName::MenuBeforePlay: return nullptr;
  }
  return nullptr;
}

void WindowManager::Show(WindowName window) {
  if (BaseWindow* w = windowFor(window)) w->Show(true);
}

void WindowManager::Hide(WindowName window) {
  if (BaseWindow* w = windowFor(window)) w->Show(false);
}

void WindowManager::logDepth() const { Log::info("window stack depth " + std::to_string(DialogStack.size())); }

void WindowManager::ShowWindow(WindowName window) {
  Hide(DialogStack.empty() ? startWindow : DialogStack.back());
  Show(window);
  DialogStack.push_back(window);
  logDepth();
}

void WindowManager::ShowPopup(WindowName window) {
  Show(window);
  DialogStack.push_back(window);
  logDepth();
}

void WindowManager::ShowLastWindow() {
  if (DialogStack.size() > 1) {
    const WindowName top = DialogStack.back();
    const WindowName below = DialogStack[DialogStack.size() - 2];
    Hide(top);
    Show(below);
    // The first entry from the bottom that names the top window goes, as the stack has
    // always done; with a window on the stack twice that is not the top one.
    auto it = std::find(DialogStack.begin(), DialogStack.end(), top);
    if (it != DialogStack.end()) DialogStack.erase(it);
  } else if (DialogStack.size() == 1) {
    Hide(DialogStack.front());
    DialogStack.clear();
    Show(startWindow);
  }
}

void WindowManager::OnBackKey() {
  if (MainMenuWindow::Instance()) {
    engine().quit();
  } else if (LevelWindow::Instance()) {
    LevelWindow::Instance()->BackClick();
  } else if (InGameWindow::Instance()) {
    // Settings over the pause window close back to it: resuming from under them would set
    // the level going again (its clock runs) while the pause window still shows.
    if (!DialogStack.empty() && DialogStack.back() == WindowName::Setting && SettingWindow::Instance())
      SettingWindow::Instance()->OkClick();
    else if (PauseWindow::Instance() && PauseWindow::Instance()->IsShowing())
      PauseWindow::Instance()->PlayClick();
    else
      InGameWindow::Instance()->PauseClick();
  }
}

void WindowManager::awake() { context().set(this); }

void WindowManager::start() { Show(startWindow); }

void WindowManager::update(double) {
  const Input& in = engine().input;
  // A full-screen advert takes the keys while it shows.
  if (AdManager::instance() && AdManager::instance()->IsShowingAd()) return;
  // The level's start card takes every key while it shows: back leaves, any other plays.
  if (StartCard* card = StartCard::Instance(); card && card->takesKeys()) {
    bool any = false;
    for (Key k : {Key::Pause, Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Tab, Key::Other})
      any = any || in.keyDown(k);
    if (in.keyDown(Key::Back)) card->OnKey(true);
    else if (any) card->OnKey(false);
    return;
  }
  if (in.keyDown(Key::Back)) {
    // With a gem picked by the keyboard, the back key only drops the pick (the cursor's own).
    if (!boardHasPick()) OnBackKey();
  }
  else if (in.keyDown(Key::Pause) && InGameWindow::Instance() && !MainMenuWindow::Instance() && !LevelWindow::Instance())
    OnBackKey();
}

bool WindowManager::boardHasPick() {
  SceneObject* o = Engine::current().find(BoardCursor::kObjectName);
  BoardCursor* c = o ? o->get<BoardCursor>() : nullptr;
  return c && c->picked();
}

void WindowManager::onDestroy() {
  context().clear(this);
}

}  // namespace gf
