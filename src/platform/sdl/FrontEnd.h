#pragma once
// The SDL2 front end: the window, the renderer, and the frame loop that feeds input and time
// into the engine and draws its scene.
//
// The loop never spins. While something moves (tweens, per-frame routines, a held pointer)
// it draws at the display's rate (vsync, or sleeping to the next frame where there is none);
// when nothing moves it sleeps until the next input or the next due routine.
#include <SDL.h>

#include <cstdint>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Image.h"
#include "platform/Input.h"
#include "platform/Vec3.h"
#include "platform/sdl/Gamepad.h"

namespace gf {

class Engine;
class SceneDrawer;

// Input played into a run: at frame `frame` (in a live run, frames are counted only while
// something is drawn), a tap or a key, or a drag that presses at `from`, slides to `to` over
// six frames and releases. Positions are shares of the portrait view, (0, 0) top left to
// (1, 1) bottom right. For screenshots, benchmarks and measurements.
struct ScriptedInput {
  enum class Kind { Tap, Drag, Press } kind = Kind::Tap;
  int frame = 0;
  double seconds = -1;  // >= 0: at this many seconds after the loop began instead ("@2.5s")
  Vec2 from{}, to{};
  Key key = Key::Other;
};

struct FrontEndOptions {
  bool software = false;       // the pure software path (also GEMFALL_SOFTWARE=1)
  int width = 0, height = 0;   // window size in points; 0: fitted to the display
  bool hidden = false;         // no visible window (tests)
  std::string title = "Gemfall";
  std::vector<std::filesystem::path> fontDirs;
  // Runs `frames` frames of 1/60 s each, writes the last one to this PNG file and stops.
  std::string screenshot;
  int frames = 0;
  // Runs this many frames of 1/60 s each as fast as it can and reports the CPU time per frame.
  int benchFrames = 0;
  bool timing = false;         // logs when the first frame is presented
  std::vector<ScriptedInput> script;
};

// Reads "X,Y@F" (tap), "X1,Y1,X2,Y2@F" (drag) or a key name "pause@F"; F may be a time,
// "@2.5s", seconds after the loop began. False when malformed.
bool parseScriptedInput(std::string_view kind, std::string_view text, ScriptedInput& out);

// The 9:16 portrait area centred in a drawable of the given size.
SDL_Rect letterbox(int outputWidth, int outputHeight);
// Whether an environment value asks for the software path ("1", "yes", "true", "on").
bool softwareRequested(const char* envValue);
// What a key means to the game; Key::Other for keys it does not use.
Key gameKey(SDL_Keycode k);

class FrontEnd {
public:
  FrontEnd();
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // False (with a log line) when no window can be made. With `first`, an engine whose first
  // scene is loaded, and on SDL's software path, the interactive loop's first pass (the
  // engine's first step and the frame it shows) runs on a thread of its own, into a picture of
  // the window's size, while SDL makes the window and its renderer; run() then only copies it
  // into the window and presents it.
  bool open(const FrontEndOptions& options, Engine* first = nullptr);
  // Until the window closes or the engine quits: the fixed-frame loop when the options ask for a
  // screenshot or a benchmark, the interactive loop otherwise.
  int run(Engine& engine);
  void close();

  // The interactive loop: frame() until it returns false.
  int runInteractive(Engine& engine);
  // Frames of exactly 1/60 s, each drawn whole, as fast as they come: `frames` of them then a
  // screenshot, or `benchFrames` of them and the CPU time per frame in the log.
  int runFixed(Engine& engine);

  // One pass of the interactive loop, for a caller that owns the loop (a browser's main loop).
  // Call startLoop() once first. Handles the waiting input, advances the engine when something
  // is due or moves, and draws and presents only when the picture changed. With `mayWait` it
  // sleeps until input or the next due routine while nothing moves, and paces drawn frames to
  // the display; without, it returns at once. False once the window closed or the engine quit.
  void startLoop(Engine& engine);
  bool frame(Engine& engine, bool mayWait = true);

  std::string rendererName() const;
  bool softwarePath() const { return software_; }
  SceneDrawer& drawer() { return *drawer_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Fits the engine's camera and screen to the window (run() does it on every resize).
  void layout(Engine& engine);
  // Draws the engine's scene once and reads the pixels back.
  art::Image capture(Engine& engine);

  // Called once the first frame is on screen in the interactive loop: a place for slow
  // start-up work (sounds, the other levels). The fixed-frame runs never call it.
  std::function<void()> afterFirstFrame;
  // Sees every event before the front end does (the app's lifecycle: background, low memory).
  std::function<void(const SDL_Event&)> onEvent;

private:
  friend class WebLoop;  // the browser's frames (WebLoop.cpp)
  void drawFrame(Engine& engine, bool partial);
  void paint(SDL_Renderer* r, SceneDrawer& d, Engine& engine, bool partial);  // drawFrame() at the current layout
  void fit(Engine& engine, int outputW, int outputH, float pointScale);        // layout() for a drawable of this size
  void beginLoop();                                                             // startLoop() but the layout
  double step(Engine& engine, bool inputSeen);  // advances the engine one pass of the loop; returns when it began
  bool openWindow(SDL_Point size);              // the window and its renderer, once SDL's video is up
  // The first pass drawn beside openWindow() (see open()): the picture, the drawer that made it.
  struct Early {
    void* pixels = nullptr;  // the surface's (std::free)
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
    bool stepped = false;  // the engine took the loop's first step
  } early_;
  bool earlyShown_ = false;  // the early picture was the first frame shown
  void drawEarly(Engine& engine, SDL_Point windowSize);  // on the early thread
  void finishEarly(Engine& engine);  // its picture into the window (drawn again if the size differs), presented
  void dropEarly();
  SDL_Renderer* surfaceRenderer();  // software, into the window's surface; null if none
  void remakeSurfaceRenderer();
  void present(bool whole);          // the whole window, or only what the drawer redrew
  // The first frame's log line, `shown` and afterFirst().
  void presentFirst(const std::function<void()>& shown = {});
  void afterFirst();                            // once: the start-up work left for after the first frame
  bool afterFirstDone_ = false;
  void sleepToNextFrame(double frameStart, double period) const;
  bool handle(Engine& engine, const SDL_Event& ev);  // true when the event may change the picture
  Vec2 toViewport(float x, float y) const;           // drawable pixels -> viewport pixels
  bool play(Engine& engine, int frame);              // the scripted input due at this frame (true: some)

  FrontEndOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneDrawer> drawer_;
  Gamepad gamepad_;  // game controllers, played as the keyboard
  SDL_Rect viewport_{0, 0, 0, 0};
  int outputW_ = 0, outputH_ = 0;
  float pointScale_ = 1;  // drawable pixels per window point
  bool surface_ = false;  // the renderer draws into the window's surface
  bool fixedLoop_ = false;  // frames of exactly 1/60 s (runFixed)
  bool software_ = false, vsync_ = false, quit_ = false, sdlInit_ = false, hidden_ = false, redraw_ = false;
  double period_ = 1.0 / 60;
  double openSeconds_ = 0;
  // The interactive loop's state between frames.
  struct LoopState {
    bool first = true;
    int frames = 0;         // frames stepped (the scripted input's clock)
    int drawn = 0;          // frames drawn and presented
    double began = 0;       // when the loop began
    double last = 0;        // when the engine was last advanced
    double frameStart = 0;  // when the current pass began
    double budget = 0.25;   // the longest step the clock may take: to the next due routine, with room
    std::uint64_t lastSignature = 0;
    int stillFrames = 0;    // frames in a row that looked like the one on screen
    int settle = 0;         // frames still to draw whole for stand-ins to become their own size
  } loop_;
  // Why the interactive loop woke, counted and logged every few seconds when
  // GEMFALL_LOOP_STATS names the seconds (a tool for finding what keeps an idle game awake).
  struct WakeStats {
    double every = 0, since = 0;  // 0: not counted
    int passes = 0, stepped = 0, drawn = 0;
    double stepSeconds = 0, lookSeconds = 0, drawSeconds = 0;  // engine, change check, drawing and presenting
    std::vector<std::pair<std::string, int>> causes;
    void count(std::string_view cause);
    void maybeLog(double t);
  } wakes_;
  SDL_FingerID finger_ = -1;
  bool fingerDown_ = false;
};

}  // namespace gf
