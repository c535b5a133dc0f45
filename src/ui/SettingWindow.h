#pragma once
// The settings pop-up: gem set (two toggles of one exclusive group), sound effects and music.
// Each change writes its key to the settings store and saves it at once; showing the window
// reads the keys back into the toggles.
//
// Also: the language (each in its own name, stepped through with the two arrows; the first
// choice follows the system), less motion, and a card of the controls (keyboard and game
// controller), opened with its button or the controller's Back / the H key.
#include "ui/BaseWindow.h"

namespace gf {

class Button;
class Label;
class SceneObject;
class Toggle;

class SettingWindow : public BaseWindow {
public:
  static SettingWindow* Instance() { return currentInstance<SettingWindow>(); }  // this game's

  Toggle* normalGem = nullptr;
  Toggle* specialGem = nullptr;
  Toggle* audio = nullptr;
  Toggle* music = nullptr;
  Button* okButton = nullptr;
  Toggle* reduceMotion = nullptr;
  Label* languageName = nullptr;  // the language shown, in its own name
  Label* languageNote = nullptr;  // "System language" while it follows the system
  Button* languagePrev = nullptr;
  Button* languageNext = nullptr;
  Button* controlsButton = nullptr;
  SceneObject* controlsCard = nullptr;  // shown over the settings
  Button* controlsClose = nullptr;

  void TypeGemChange();
  void AudioChange();
  void MusicChange();
  void OkClick();  // closes the top pop-up
  void ReduceMotionChange();
  // The next (+1) or previous (-1) language: system, English, Español, ... and round.
  void LanguageStep(int step);
  void ShowControls(bool show);

  void OnShow() override;

  void awake() override;
  void start() override;
  void update(double dt) override;
  void onDestroy() override;

private:
  void showLanguage();
};

}  // namespace gf
