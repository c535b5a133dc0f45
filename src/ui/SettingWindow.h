#pragma once
// The settings pop-up: gem set (two toggles of one exclusive group), sound effects and music.
// Each change writes its key to the settings store and saves it at once; showing the window
// reads the keys back into the toggles.
#include "ui/BaseWindow.h"

namespace gf {

class Button;
class Toggle;

class SettingWindow : public BaseWindow {
public:
  static inline thread_local SettingWindow* Instance = nullptr;

  Toggle* normalGem = nullptr;
  Toggle* specialGem = nullptr;
  Toggle* audio = nullptr;
  Toggle* music = nullptr;
  Button* okButton = nullptr;

  void TypeGemChange();
  void AudioChange();
  void MusicChange();
  void OkClick();  // closes the top pop-up

  void OnShow() override;

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace gf
