#pragma once
// Shows and hides the scene's windows by name, keeps the stack of pop-ups opened over the
// scene's start window, and turns the back key into the right action for the scene.
//
// Windows are reached only through their classes' Instance: a window exists while its scene
// holds it, shown or not.
#include <vector>

#include "platform/Component.h"
#include "platform/GameContext.h"
#include "ui/WindowName.h"

namespace gf {

class BaseWindow;

class WindowManager : public Component {
public:
  static WindowManager* Instance() { return currentInstance<WindowManager>(); }  // this game's

  std::vector<WindowName> DialogStack;  // pop-ups over the start window, oldest first
  WindowName startWindow = WindowName::MainMenu;

  void Show(WindowName window);        // Show(true) on the window; the stack is not touched
  void Hide(WindowName window);        // Show(false) on the window; the stack is not touched
  void ShowWindow(WindowName window);  // replaces the visible window and pushes it
  void ShowPopup(WindowName window);   // shows over what is visible and pushes it
  void ShowLastWindow();               // closes the top pop-up
  void ClearStack() { DialogStack.clear(); }

  // The window of that name in the loaded scene, or null (also for Store, MenuBeforePlay).
  static BaseWindow* windowFor(WindowName window);

  // The back key (and the pause key during play): the first matching rule acts.
  //  1. a main menu exists: quit;  2. a level select exists: back to the main menu;
  //  3. an in-game window exists: with the settings on top, close them; else resume when
  //     the pause window shows, else pause.
  void OnBackKey();

  void awake() override;
  void start() override;
  void update(double dt) override;
  void onDestroy() override;

private:
  static bool boardHasPick();
  void logDepth() const;
};

}  // namespace gf
