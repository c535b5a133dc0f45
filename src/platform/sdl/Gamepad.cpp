/*
 * Turns SDL game controller events into key presses on the engine's input. Opened controllers sit
 * in a map keyed by SDL's joystick instance id, filled at start-up and by "added" events, and
 * emptied by "removed" events and on closing. Button presses go through a fixed table, while stick
 * motion is compared with the direction remembered for that controller, so one push gives one key
 * press.
 */
#include "platform/sdl/Gamepad.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace gf {

Gamepad::~Gamepad() { close(); }

bool Gamepad::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::error(std::string("game controllers cannot be used: ") + SDL_GetError());
    return false;
  }
  open_ = true;
  // Controllers plugged in before the game started arrive as "added" events too; opening
  // them here as well would only make the events find them open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) add(i);
  return true;
}

void Gamepad::close() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  // The controllers are closed before their subsystem goes. The flag pairs one quit with one
  // successful start, so the destructor may follow an explicit close().
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void Gamepad::add(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A controller found by open() comes again as an "added" event. SDL counts opens, so a second
  // one would need a second close.
  if (id < 0 || pads_.count(id)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::error(std::string("a game controller cannot be opened: ") + SDL_GetError());
    return;
  }
  pads_[id] = Pad{c};
  const char* name = SDL_GameControllerName(c);
  Log::info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void Gamepad::remove(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  Log::info("game controller disconnected");
}

Key Gamepad::keyOf(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B: return Key::Back;
    case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Tab;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Help;
    default: return Key::Other;
  }
}

bool Gamepad::handle(Engine& engine, const SDL_Event& ev) {
  switch (ev.type) {
    // Here SDL's `which` is a device index; in the "removed" and axis events it is the instance id
    // that keys the map.
    case SDL_CONTROLLERDEVICEADDED: add(ev.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: remove(ev.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const Key k = keyOf(SDL_GameControllerButton(ev.cbutton.button));
      if (k != Key::Other) engine.input.keyPressed(k);
      return true;
    }
    case SDL_CONTROLLERBUTTONUP: return true;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(ev.caxis.which);
      if (it == pads_.end()) return true;
      Pad& pad = it->second;
      const bool horizontal = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!horizontal && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
      int& held = horizontal ? pad.stickX : pad.stickY;
      const int v = ev.caxis.value;
      int now = held;
      // From rest, 16000 presses. Once held right, 12000 keeps the direction and 8999 lets go, but
      // a jump straight to -20000 becomes left at once, without passing through rest.
      if (held == 0) now = v >= kPress ? 1 : v <= -kPress ? -1 : 0;
      else if ((held > 0 && v < kRelease) || (held < 0 && v > -kRelease)) now = v >= kPress ? 1 : v <= -kPress ? -1 : 0;
      if (now != held && now != 0)  // y grows downward on a stick
        engine.input.keyPressed(horizontal ? (now > 0 ? Key::Right : Key::Left) : (now > 0 ? Key::Down : Key::Up));
      // Stored on release too, or the next push the same way would send no key.
      held = now;
      return true;
    }
    default: return false;
  }
}

}  // namespace gf
