#pragma once
// What the game does when the system takes it out of sight or is about to stop it (a phone's
// home key or an incoming call, a browser tab hidden, the system short of memory). Called by
// the front end on the game's own thread.
namespace gf {

class Engine;

struct AppLifecycle {
  // A level in play is paused (as its pause button does), and the settings and the profile
  // are saved: the app may never come back.
  static void WillEnterBackground(Engine& engine);
  // The system ends the app: what is unsaved is saved.
  static void Terminating(Engine& engine);
  // Short of memory: the app may be ended next; its state is saved.
  static void LowMemory(Engine& engine);
  // Writes the settings and, once loaded and with a save file to keep up to date, the profile.
  static void SaveAll(Engine& engine);
};

}  // namespace gf
