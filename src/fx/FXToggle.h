#pragma once
// An optional pair of on/off buttons for sound effects and music: FXToggle on the "Sound
// Buttons" object holds the four faces; an FXTracker on each face passes its clicks on.
#include "platform/Component.h"

namespace gf {

class AudioPlayer;
class SceneObject;

enum class soundButtonType : int { FX_ON = 0, FX_OFF = 1, MUSIC_ON = 2, MUSIC_OFF = 3 };

class FXToggle : public Component {
public:
  SceneObject* FxOn = nullptr;
  SceneObject* FxOff = nullptr;
  SceneObject* MusicOn = nullptr;
  SceneObject* MusicOff = nullptr;
  AudioPlayer* ap = nullptr;
  bool isScriptBroken = false;

  void awake() override { initMe(); }
  void initMe();
  void setDefaultOptions();
  void slaveClick(soundButtonType IamA);
};

class FXTracker : public Component {
public:
  FXTracker() = default;
  explicit FXTracker(soundButtonType t) : IamA(t) {}
  soundButtonType IamA = soundButtonType::FX_ON;
  FXToggle* myMaster = nullptr;
  bool isScriptBroken = false;

  void awake() override;
  void onPointerClick() override;
};

}  // namespace gf
