#pragma once
// The main menu: Classic, Adventure, the developer's store page, the privacy policy, quit.
// A press animates its button and acts after delayTransition (routine "ActionButton"); the
// action is read when the wait ends, so a later press during the wait replaces it and only
// one action runs. Classic, Adventure and policy lock the menu until it is shown again, or
// until the player comes back to the game from the browser.
#include <string>

#include "ui/BaseWindow.h"

namespace gf {

class Button;
class Label;

class MainMenuWindow : public BaseWindow {
public:
  static MainMenuWindow* Instance() { return currentInstance<MainMenuWindow>(); }  // this game's

  Button* classicButton = nullptr;
  Button* moreButton = nullptr;
  Button* adventureButton = nullptr;
  Button* exitButton = nullptr;
  Button* policyButton = nullptr;
  int idButton = 0;  // 0 Classic, 1 Adventure, 2 store page, 3 privacy policy
  SceneObject* groupButton = nullptr;
  Label* progressLabel = nullptr;  // the player's progress in a line, written when shown

  std::string storeUrl;   // the developer's page in the app store
  std::string policyUrl;  // the privacy-policy document

  void ClassicClick();
  void AdventureClick();
  void MoreClick();    // neither tests nor sets the lock
  void PolicyClick();
  void ExitClick();

  // The game window got the focus back (the player returns from the browser): the lock goes.
  // It goes also when the page cannot be opened, and kLockWithoutBrowser seconds after it
  // was opened when the window never lost the focus (no browser came up).
  void OnApplicationFocus(bool hasFocus);
  static constexpr double kLockWithoutBrowser = 2;

  static std::string ProgressText();  // e.g. "7 stars in 3 levels"; a welcome for a newcomer

  void OnShow() override;

  void awake() override;
  void start() override;
  void update(double dt) override;
  void onDestroy() override;

private:
  void press(Button* b, int id, bool locking);
  Routine ActionButton();
  Routine releaseLockLater();
};

}  // namespace gf
