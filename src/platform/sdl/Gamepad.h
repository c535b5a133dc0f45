#pragma once
// Game controllers through SDL's game controller API, played as the keyboard is: the d-pad
// and the left stick are the arrow keys (the board's cursor, the focus in menus), A is Enter
// (pick, and press the focused button), B the back key, Start pauses, the shoulder buttons
// move the focus as Tab does. Controllers may come and go while the game runs; any number
// may be plugged in and all of them play.
//
// The stick counts as pressed past kPress of its travel and as let go again under kRelease,
// so a stick resting near the threshold does not flicker.
#include <SDL.h>

#include <map>

#include "platform/Input.h"

namespace gf {

class Engine;

class Gamepad {
public:
  static constexpr int kPress = 16000, kRelease = 9000;  // of 32767

  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Starts SDL's controller subsystem and opens the controllers already there. False (and one
  // log line) when the subsystem cannot start: the game plays on without controllers.
  bool open();
  void close();

  // Takes the controller events (plugged, unplugged, buttons, the stick); true when the event
  // was one of them. Each press reaches the engine as the key it stands for.
  bool handle(Engine& engine, const SDL_Event& ev);

  int connected() const { return int(pads_.size()); }
  // What a controller button means to the game; Key::Other for buttons it does not use.
  static Key keyOf(SDL_GameControllerButton b);

private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int stickX = 0, stickY = 0;  // -1, 0, +1: the direction the stick holds now
  };
  void add(int deviceIndex);
  void remove(SDL_JoystickID id);
  bool open_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace gf
