// Game controllers, through SDL's own virtual controller: each button and the stick reach the
// game as the keyboard's keys, controllers come and go while the game runs, and the menus
// and windows can be worked with a controller alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/Gamepad.h"
#include "ui/PauseWindow.h"
#include "ui/UiTestScenes.h"

namespace gf::test {
namespace {

// Plugs SDL's virtual controller into a running game and checks which keys the game sees. Input
// goes one way: a helper sets state on the virtual joystick, pump() turns it into SDL events and
// passes them to the pad, and the pad presses keys in the engine's input. Tests read those keys
// before the next frame() or let frames run and look at scenes and windows. The joystick handle is
// shared, so attach() must come before hold(), press() or stick().
class Pad : public UiGame {
protected:
  void SetUp() override {
    // Without this hint SDL drops joystick presses while the program's windows lack keyboard
    // focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(pad.open());
    attach();
    // A fatal assertion inside attach() leaves only attach(), so SetUp checks the result itself.
    ASSERT_EQ(pad.connected(), 1) << SDL_GetError();
  }
  // Detaching comes first so that the pad is still open when the removal event is pumped. This
  // also works after a test that has already detached, as detach() returns on a null handle.
  void TearDown() override {
    detach();
    pad.close();
  }
  void attach() {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declaring the full range of axes and buttons lets hold() and stick() pass controller enum
    // values as raw joystick indexes.
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr) << SDL_GetError();
    pump();
  }
  void detach() {
    if (!joy) return;
    // Looked up before closing, because the instance id is read through the open handle.
    const int index = deviceIndex();
    SDL_JoystickClose(joy);
    joy = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    pump();
  }
  // Device indexes shift as controllers come and go, so the current one is found by instance id;
  // -1 means it is no longer listed.
  int deviceIndex() const {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joy);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }
  // Hands SDL's pending events to the controllers; the keys they press stay for the next frame.
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) pad.handle(engine, ev);
  }
  void hold(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
    pump();
  }
  // Press and release each get a frame of their own, so a second press counts as a new one.
  void press(SDL_GameControllerButton b) {
    hold(b, true);
    frame();
    hold(b, false);
    frame();
  }
  void stick(SDL_GameControllerAxis a, int v) {
    SDL_JoystickSetVirtualAxis(joy, a, Sint16(v));
    pump();
  }
  // Keys come out in the order of this list, which an expected vector with several keys would have
  // to follow.
  std::vector<Key> keysNow() const {
    std::vector<Key> out;
    for (Key k : {Key::Back, Key::Pause, Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Tab, Key::Debug, Key::Help})
      if (engine.input.keyDown(k)) out.push_back(k);
    return out;
  }

  Gamepad pad;
  SDL_Joystick* joy = nullptr;
};

TEST_F(Pad, EachButtonIsAKeyOfTheKeyboard) {
  struct Case {
    SDL_GameControllerButton button;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {Key::Enter}},          {SDL_CONTROLLER_BUTTON_B, {Key::Back}},
      {SDL_CONTROLLER_BUTTON_START, {Key::Pause}},      {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::Up}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key::Down}},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::Left}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::Right}}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Key::Tab}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {Key::Tab}}, {SDL_CONTROLLER_BUTTON_BACK, {Key::Help}},
      {SDL_CONTROLLER_BUTTON_X, {}},
  };
  for (const Case& c : cases) {
    hold(c.button, true);
    EXPECT_EQ(keysNow(), c.keys) << SDL_GameControllerGetStringForButton(c.button);
    // The pressed key lasts until a frame has run; without this the check after the release would
    // still find it.
    frame();
    hold(c.button, false);
    EXPECT_TRUE(keysNow().empty()) << "letting go presses nothing";
    frame();
  }
}

TEST_F(Pad, TheStickPressesOnceAcrossItsThresholdAndNotAgainUntilLetGo) {
  struct Step {
    SDL_GameControllerAxis axis;
    int value;
    std::vector<Key> keys;
  };
  const Step steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, {Key::Right}},
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // between the thresholds: still held
      {SDL_CONTROLLER_AXIS_LEFTX, 30000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 4000, {}},   // let go
      {SDL_CONTROLLER_AXIS_LEFTX, 17000, {Key::Right}},
      {SDL_CONTROLLER_AXIS_LEFTX, -25000, {Key::Left}},  // straight across
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, -20000, {Key::Up}},    // a stick's y grows downward
      {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, 20000, {Key::Down}},
      {SDL_CONTROLLER_AXIS_RIGHTX, 32000, {}},           // the right stick is not used
  };
  // Steps build on each other: 12000 yields nothing because 20000 already holds Right, and 17000
  // presses again only because 4000 let go.
  for (const Step& s : steps) {
    stick(s.axis, s.value);
    EXPECT_EQ(keysNow(), s.keys) << SDL_GameControllerGetStringForAxis(s.axis) << " " << s.value;
    frame();
  }
}

TEST_F(Pad, ControllersComeAndGoWhileTheGameRuns) {
  detach();
  EXPECT_EQ(pad.connected(), 0);
  attach();
  EXPECT_EQ(pad.connected(), 1);
  // The new attachment has a new instance id, so Enter arrives only if the pad opened this
  // controller too.
  hold(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(keysNow(), std::vector<Key>{Key::Enter}) << "a controller plugged in again plays";
}

TEST_F(Pad, TheMenusAndTheWindowsWorkWithAControllerAlone) {
  load("MainMenu");
  seconds(1);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the focus comes to the first button
  press(SDL_CONTROLLER_BUTTON_A);
  seconds(0.5);
  EXPECT_EQ(scene(), "ClassicLevel");
  press(SDL_CONTROLLER_BUTTON_B);  // back to the main menu
  seconds(0.5);
  EXPECT_EQ(scene(), "MainMenu");

  load("Classic 1");
  seconds(0.5);
  press(SDL_CONTROLLER_BUTTON_START);
  seconds(1);
  // Fatal, since the presses below make sense only with the window open.
  ASSERT_TRUE(PauseWindow::Instance()->IsShowing());
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_A);  // the first button: resume
  seconds(1.5);
  EXPECT_FALSE(PauseWindow::Instance()->IsShowing());
}

}  // namespace
}  // namespace gf::test
