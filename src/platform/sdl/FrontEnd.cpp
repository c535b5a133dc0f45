#include "platform/sdl/FrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "art/Pictures.h"
#include "art/Png.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/sdl/PlatformHints.h"
#include "platform/sdl/SceneDrawer.h"

namespace gf {
namespace {

constexpr int kDesignW = 9, kDesignH = 16;
constexpr double kPulsePeriod = 1.0 / 24;  // frames of an endless pulse alone
constexpr int kSettleFrames = 6;  // whole frames at most for stand-ins to settle (sizes hold 3 asks)

double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Has the system hand over the pages of `bytes` at `p` in one go, as writing to each would one
// by one (a window's pixels: about 470 faults for a 518 x 921 window). False where it cannot.
bool populate(void* p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const std::uintptr_t a = std::uintptr_t(p), b = a + bytes;
  const std::uintptr_t from = (a + page - 1) / page * page, to = b / page * page;
  return to <= from || madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
#else
  (void)p, (void)bytes;
  return false;
#endif
}

// A GPU may be there only if the kernel offers a render node or the NVIDIA device.
bool mayHaveGpu() {
  if (!devicesProbeable()) return true;  // a phone's or a browser's /dev says nothing
  std::error_code ec;
  for (int i = 128; i < 136; ++i)
    if (std::filesystem::exists("/dev/dri/renderD" + std::to_string(i), ec)) return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// An OpenGL renderer that is really a CPU rasteriser costs far more than SDL's own software
// path; such renderers are refused.
bool isSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return false;
  const char* name = reinterpret_cast<const char*>(get(0x1F01 /* GL_RENDERER */));
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software") != n.npos || n.find("SwiftShader") != n.npos;
}

// The window's size in points: the one asked for, else 9:16 at most 960 high and at most nine
// tenths of the usable height of the display.
SDL_Point windowSize(const FrontEndOptions& o, const SDL_Rect& usable) {
  if (o.width > 0 && o.height > 0) return {o.width, o.height};
  const int h = std::min(960, int(usable.h * 0.9));
  return {h * kDesignW / kDesignH, h};
}

}  // namespace

SDL_Rect letterbox(int w, int h) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  // The largest 9:16 area that fits, centred.
  int vw = w, vh = int(std::lround(double(w) * kDesignH / kDesignW));
  if (vh > h) {
    vh = h;
    vw = int(std::lround(double(h) * kDesignW / kDesignH));
  }
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

bool softwareRequested(const char* v) {
  if (!v) return false;
  const std::string_view s(v);
  return s == "1" || s == "yes" || s == "true" || s == "on";
}

Key gameKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_p:
    case SDLK_SPACE:
    case SDLK_PAUSE: return Key::Pause;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_F1:
    case SDLK_BACKQUOTE: return Key::Debug;
    case SDLK_h: return Key::Help;
    default: return Key::Other;
  }
}

bool parseScriptedInput(std::string_view kind, std::string_view text, ScriptedInput& out) {
  const auto at = text.rfind('@');
  if (at == text.npos) return false;
  auto number = [](std::string_view s, double& v) { return parseReal(s, v); };
  double f = 0;
  std::string_view when = text.substr(at + 1);
  const bool timed = when.ends_with('s');  // "@2.5s": seconds after the loop began
  if (timed) when.remove_suffix(1);
  if (!number(when, f) || f < 0 || f > 1e6 || (!timed && f != std::floor(f))) return false;
  out = {};
  out.frame = timed ? 0 : int(f);
  out.seconds = timed ? f : -1;
  const std::string_view what = text.substr(0, at);
  if (kind == "key") {
    struct Name {
      std::string_view name;
      Key key;
    };
    static constexpr Name kNames[] = {{"back", Key::Back}, {"pause", Key::Pause}, {"up", Key::Up},       {"down", Key::Down}, {"left", Key::Left},
                                      {"right", Key::Right}, {"enter", Key::Enter}, {"tab", Key::Tab}, {"debug", Key::Debug}, {"help", Key::Help}};
    for (const Name& n : kNames)
      if (n.name == what) {
        out.kind = ScriptedInput::Kind::Press;
        out.key = n.key;
        return true;
      }
    return false;
  }
  std::vector<double> v;
  for (std::size_t start = 0;;) {
    const auto comma = what.find(',', start);
    double d = 0;
    if (!number(what.substr(start, comma == what.npos ? what.npos : comma - start), d) || d < 0 || d > 1) return false;
    v.push_back(d);
    if (comma == what.npos) break;
    start = comma + 1;
  }
  if (kind == "tap" && v.size() == 2) {
    out.kind = ScriptedInput::Kind::Tap;
    out.from = out.to = {float(v[0]), float(v[1])};
    return true;
  }
  if (kind == "drag" && v.size() == 4) {
    out.kind = ScriptedInput::Kind::Drag;
    out.from = {float(v[0]), float(v[1])};
    out.to = {float(v[2]), float(v[3])};
    return true;
  }
  return false;
}

FrontEnd::FrontEnd() = default;
FrontEnd::~FrontEnd() { close(); }

void FrontEnd::close() {
  dropEarly();
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  gamepad_.close();
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlInit_ = false;
}

bool FrontEnd::open(const FrontEndOptions& o, Engine* first) {
  options_ = o;
  const double opened = now();
  software_ = o.software || softwareRequested(std::getenv("GEMFALL_SOFTWARE")) || !mayHaveGpu();
  // Touch must not arrive twice (once as a finger, once as a made-up mouse).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  applyPlatformHints();
  if (software_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  // The first frame is made on a thread of its own while SDL makes the window and its
  // renderer (only on the software path, whose pictures are the drawer's own, not a
  // renderer's). Not before SDL has opened the display: the window's size is known only then,
  // and a second thread makes the C library lock every character libX11 reads of its keyboard
  // tables (about a third more time for SDL's start). Input scripted for the very first frame
  // waits for the window's real size.
  bool early = first != nullptr && software_ && o.screenshot.empty() && o.benchFrames == 0;
  for (const ScriptedInput& in : o.script) early &= !(in.seconds < 0 && in.frame == 0);
#ifdef __EMSCRIPTEN__
  early = false;  // one thread only
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("no window can be opened: ") + SDL_GetError());
    return false;
  }
  sdlInit_ = true;
  SDL_Rect usable{0, 0, 720, 1280};
  SDL_GetDisplayUsableBounds(0, &usable);
  const SDL_Point size = windowSize(o, usable);
  std::thread earlyThread;
  if (early) earlyThread = std::thread([this, first, size] { drawEarly(*first, size); });
  const bool ok = openWindow(size);
  // Meanwhile the window's pixels are touched once (the colour of the bars), so that copying
  // the early picture in does not wait for the system to hand each page over.
  if (ok && earlyThread.joinable() && surface_)
    if (SDL_Surface* target = SDL_GetWindowSurface(window_); target && !populate(target->pixels, std::size_t(target->pitch) * std::size_t(target->h)))
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 8, 5, 18));
  if (earlyThread.joinable()) earlyThread.join();
  if (!ok) {
    dropEarly();
    return false;
  }
  // The drawer that made the early frame goes on in the window, with every picture and text it made.
  if (early_.drawer && surface_ && early_.drawer->retarget(renderer_, SDL_GetWindowSurface(window_))) {
    drawer_ = std::move(early_.drawer);
  } else {
    early_.drawer.reset();
    drawer_ = std::make_unique<SceneDrawer>(renderer_, surface_ ? SDL_GetWindowSurface(window_) : nullptr);
    drawer_->loadFonts(o.fontDirs);
  }
  openSeconds_ = now() - opened;
  return true;
}

bool FrontEnd::openWindow(SDL_Point size) {
  const FrontEndOptions& o = options_;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | platformWindowFlags();
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!window_) {
    Log::error(std::string("no window can be opened: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);

  if (!software_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && isSoftwareGl(renderer_)) {
      Log::info("the OpenGL renderer is a software rasteriser; using SDL's software path instead");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (!renderer_) {
      software_ = true;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  // The software path draws into the window's own surface, so that a frame where little
  // changed hands only the changed rectangle to the window system.
  if (!renderer_) {
    renderer_ = surfaceRenderer();
    surface_ = renderer_ != nullptr;  // only this renderer draws into the window's surface
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::error(std::string("no renderer can be made: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate > 0)
    period_ = 1.0 / mode.refresh_rate;

  if (o.timing) {
    char line[120];
    std::snprintf(line, sizeof line, "renderer %s, vsync %s, frame period %.1f ms", info.name ? info.name : "?", vsync_ ? "on" : "off", period_ * 1000);
    Log::info(line);
  }
  return true;
}

void FrontEnd::drawEarly(Engine& engine, SDL_Point size) {
  if (size.x <= 0 || size.y <= 0) return;
  // The layout of a window's surface on the software path (32-bit, no alpha), which the
  // drawer composites into and the window's surface takes as it is.
  const std::size_t bytes = std::size_t(size.x) * std::size_t(size.y) * 4;
  early_.pixels = std::malloc(bytes);
  if (!early_.pixels) return;
  // Its pixels are not cleared (the drawer draws every one); their pages are handed over at
  // once on another thread meanwhile, rather than one at a time as they are first drawn.
  std::thread pages([p = early_.pixels, bytes] { populate(p, bytes); });
  struct Joined {
    std::thread& t;
    ~Joined() { t.join(); }
  } joined{pages};
  early_.surface = SDL_CreateRGBSurfaceWithFormatFrom(early_.pixels, size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGB888);
  if (early_.surface) early_.renderer = SDL_CreateSoftwareRenderer(early_.surface);
  if (!early_.renderer) return;
  early_.drawer = std::make_unique<SceneDrawer>(early_.renderer, early_.surface);
  if (!early_.drawer->compositing()) {
    early_.drawer.reset();
    return;
  }
  early_.drawer->loadFonts(options_.fontDirs);
  // The loop's first pass, as frame() makes it, up to the present.
  beginLoop();
  fit(engine, size.x, size.y, 1);
  loop_.frameStart = now();
  step(engine, false);
  early_.stepped = true;
  loop_.lastSignature = early_.drawer->signature(engine);
  paint(early_.renderer, *early_.drawer, engine, false);
}

void FrontEnd::finishEarly(Engine& engine) {
  SDL_Surface* target = surface_ ? SDL_GetWindowSurface(window_) : nullptr;
  layout(engine);
  const bool same = target && early_.surface && target->w == early_.surface->w && target->h == early_.surface->h && outputW_ == target->w &&
                    outputH_ == target->h && drawer_->compositing();
  if (same) {
    SDL_SetSurfaceBlendMode(early_.surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(early_.surface, nullptr, target, nullptr);
    earlyShown_ = true;
  } else {
    // Not the size foreseen (a window manager's choice, another display): drawn again.
    Log::info("the first frame is drawn again at the window's size " + std::to_string(outputW_) + "x" + std::to_string(outputH_));
    loop_.lastSignature = drawer_->signature(engine);
    drawFrame(engine, false);
  }
  present(true);
  ++loop_.drawn;
  ++wakes_.drawn;
  presentFirst([this] { dropEarly(); });  // the early picture and its renderer go once the frame is shown
}

void FrontEnd::dropEarly() {
  early_.drawer.reset();
  if (early_.renderer) SDL_DestroyRenderer(early_.renderer);
  if (early_.surface) SDL_FreeSurface(early_.surface);
  early_.renderer = nullptr;
  early_.surface = nullptr;
  std::free(early_.pixels);
  early_.pixels = nullptr;
}

SDL_Renderer* FrontEnd::surfaceRenderer() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  return s ? SDL_CreateSoftwareRenderer(s) : nullptr;
}

void FrontEnd::remakeSurfaceRenderer() {
  // A new size means a new window surface; the renderer and its textures go with the old one.
  drawer_.reset();
  SDL_DestroyRenderer(renderer_);
  renderer_ = surfaceRenderer();
  if (!renderer_) {
    surface_ = false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  drawer_ = std::make_unique<SceneDrawer>(renderer_, surface_ ? SDL_GetWindowSurface(window_) : nullptr);
  drawer_->loadFonts(options_.fontDirs);
}

void FrontEnd::present(bool whole) {
  SDL_RenderPresent(renderer_);  // runs what the renderer queued; on a surface it shows nothing
  if (!surface_) return;
  // Only the rectangles drawn again go to the window.
  std::vector<SDL_Rect> rects = drawer_->stats().redrawnAreas;
  for (SDL_Rect& r : rects) r.x += viewport_.x, r.y += viewport_.y;
  if (whole || rects.empty()) SDL_UpdateWindowSurface(window_);
  else SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

std::string FrontEnd::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name ? info.name : "unknown";
}

void FrontEnd::layout(Engine& engine) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  fit(engine, ow, oh, ww > 0 ? float(ow) / float(ww) : 1.f);
}

void FrontEnd::fit(Engine& engine, int ow, int oh, float pointScale) {
  pointScale_ = pointScale;
  outputW_ = ow;
  outputH_ = oh;
  viewport_ = letterbox(ow, oh);
  engine.camera.screenWidth = std::max(1, viewport_.w);
  engine.camera.screenHeight = std::max(1, viewport_.h);
}

Vec2 FrontEnd::toViewport(float x, float y) const { return {x - float(viewport_.x), y - float(viewport_.y)}; }

void FrontEnd::drawFrame(Engine& engine, bool partial) {
  layout(engine);
  paint(renderer_, *drawer_, engine, partial);
}

void FrontEnd::paint(SDL_Renderer* r, SceneDrawer& d, Engine& engine, bool partial) {
  // The bars around the portrait view; none when it fills the output and the drawer covers it
  // itself (the compositor clears each area it draws).
  const bool bars = viewport_.x != 0 || viewport_.y != 0 || viewport_.w != outputW_ || viewport_.h != outputH_;
  if (!partial && (bars || !d.compositing())) {
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 8, 5, 18, 255);
    SDL_RenderClear(r);
  }
  SDL_RenderSetViewport(r, &viewport_);
  d.draw(engine, partial);
  // SDL maps a finger into the renderer's viewport as the event arrives: between frames the
  // viewport is the whole output, so fingers come as shares of the window, as handle() reads them.
  SDL_RenderSetViewport(r, nullptr);
}

art::Image FrontEnd::capture(Engine& engine) {
  drawFrame(engine, false);
  SDL_RenderSetViewport(renderer_, nullptr);
  art::Image img(outputW_, outputH_);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), outputW_ * 4);
  return img;
}

bool FrontEnd::handle(Engine& engine, const SDL_Event& ev) {
  if (onEvent) onEvent(ev);
  if (gamepad_.handle(engine, ev)) return true;
  switch (ev.type) {
    case SDL_QUIT: quit_ = true; return true;
    case SDL_KEYDOWN:
      if (ev.key.repeat == 0) {
        engine.input.keyPressed(gameKey(ev.key.keysym.sym));
        const SDL_Keycode k = ev.key.keysym.sym;
        if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || k == SDLK_BACKSPACE)
          engine.input.charPressed(char(k), (ev.key.keysym.mod & KMOD_CTRL) != 0, (ev.key.keysym.mod & KMOD_SHIFT) != 0);
      }
      return true;
    case SDL_TEXTINPUT: engine.input.textTyped(ev.text.text); return true;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_RIGHT) {
        engine.input.secondaryPressed(toViewport(float(ev.button.x) * pointScale_, float(ev.button.y) * pointScale_));
        return true;
      }
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
      engine.pointerDown(toViewport(float(ev.button.x) * pointScale_, float(ev.button.y) * pointScale_));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_RIGHT) {
        engine.input.secondaryReleased(toViewport(float(ev.button.x) * pointScale_, float(ev.button.y) * pointScale_));
        return true;
      }
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
      engine.pointerUp(toViewport(float(ev.button.x) * pointScale_, float(ev.button.y) * pointScale_));
      return true;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      engine.pointerMove(toViewport(float(ev.motion.x) * pointScale_, float(ev.motion.y) * pointScale_));
      return engine.input.pointerHeld() || engine.input.secondaryHeld();  // hovering changes nothing on screen
    case SDL_FINGERDOWN:
      if (fingerDown_) return false;  // one finger drives the pointer; the others are ignored
      fingerDown_ = true;
      finger_ = ev.tfinger.fingerId;
      engine.pointerDown(toViewport(ev.tfinger.x * float(outputW_), ev.tfinger.y * float(outputH_)));
      return true;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || ev.tfinger.fingerId != finger_) return false;
      engine.pointerMove(toViewport(ev.tfinger.x * float(outputW_), ev.tfinger.y * float(outputH_)));
      return true;
    case SDL_FINGERUP:
      if (!fingerDown_ || ev.tfinger.fingerId != finger_) return false;
      fingerDown_ = false;
      engine.pointerUp(toViewport(ev.tfinger.x * float(outputW_), ev.tfinger.y * float(outputH_)));
      return true;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          if (surface_) remakeSurfaceRenderer();
          layout(engine);
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: hidden_ = false; redraw_ = true; break;
        // Coming back from the browser or the store, for instance.
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.input.focusGained(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.input.focusLost(); break;
        default: break;
      }
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: redraw_ = true; return true;
    default: return false;
  }
}

bool FrontEnd::play(Engine& engine, int frame) {
  const float w = float(viewport_.w), h = float(viewport_.h);
  bool any = false;
  // Timed input becomes input at this frame once its time has come (fixed frames: 1/60 s each).
  const double elapsed = fixedLoop_ ? frame / 60.0 : now() - loop_.began;
  for (ScriptedInput& in : options_.script)
    if (in.seconds >= 0 && elapsed + 1e-9 >= in.seconds) {
      in.frame = frame;
      in.seconds = -1;
    }
  for (const ScriptedInput& in : options_.script) {
    if (in.seconds >= 0) continue;
    const int step = frame - in.frame;
    any |= in.kind == ScriptedInput::Kind::Drag ? step >= 0 && step <= 6 : step == 0;
    switch (in.kind) {
      case ScriptedInput::Kind::Press:
        if (step == 0) engine.input.keyPressed(in.key);
        break;
      case ScriptedInput::Kind::Tap:
        if (step == 0) {
          engine.pointerDown({in.from.x * w, in.from.y * h});
          engine.pointerUp({in.from.x * w, in.from.y * h});
        }
        break;
      case ScriptedInput::Kind::Drag: {
        if (step < 0 || step > 6) break;
        const float t = float(step) / 6;
        const Vec2 p{(in.from.x + (in.to.x - in.from.x) * t) * w, (in.from.y + (in.to.y - in.from.y) * t) * h};
        if (step == 0) engine.pointerDown(p);
        else if (step < 6) engine.pointerMove(p);
        else engine.pointerUp(p);
        break;
      }
    }
  }
  return any;
}

int FrontEnd::run(Engine& engine) {
  if (!renderer_) return 1;
  const bool fixed = !options_.screenshot.empty() || options_.benchFrames > 0;
  return fixed ? runFixed(engine) : runInteractive(engine);
}

int FrontEnd::runInteractive(Engine& engine) {
  if (!renderer_) return 1;
  if (early_.stepped) finishEarly(engine);  // the first pass was made while the window opened
  else startLoop(engine);
  while (frame(engine, true)) {
  }
  return 0;
}

void FrontEnd::startLoop(Engine& engine) {
  layout(engine);
  beginLoop();
}

void FrontEnd::beginLoop() {
  loop_ = {};
  loop_.last = loop_.began = now();
  wakes_ = {};
  if (const char* e = std::getenv("GEMFALL_LOOP_STATS"); e && *e) {
    double v = 0;
    if (parseReal(e, v) && v > 0) wakes_.every = v;
    wakes_.since = loop_.last;
  }
}

void FrontEnd::WakeStats::count(std::string_view cause) {
  if (every <= 0) return;
  ++passes;
  for (auto& [name, n] : causes)
    if (name == cause) {
      ++n;
      return;
    }
  causes.emplace_back(cause, 1);
}

void FrontEnd::WakeStats::maybeLog(double t) {
  if (every <= 0 || t - since < every) return;
  char head[160];
  std::snprintf(head, sizeof head, "loop: %.1f s, %d passes, %d stepped (%.0f us), %d looked at (%.0f us), %d drawn (%.0f us);", t - since, passes,
                stepped, stepSeconds * 1e6, stepped, lookSeconds * 1e6, drawn, drawSeconds * 1e6);
  std::string line = head;
  std::sort(causes.begin(), causes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [name, n] : causes) line += " " + name + " " + std::to_string(n);
  Log::info(line);
  *this = WakeStats{every, t, 0, 0, 0, 0, 0, 0, {}};
}

void FrontEnd::afterFirst() {
  if (afterFirstDone_) return;
  afterFirstDone_ = true;
  // What the first frame does not need waits until it is on screen: the game controllers
  // (plugged-in ones arrive as events once they are open) and the window's icon, a gem
  // drawn like every other picture.
  gamepad_.open();
  const art::Image icon = art::drawPicture("gem/Items/4", 64, 64);
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32, icon.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
}

void FrontEnd::presentFirst(const std::function<void()>& shown) {
  if (!loop_.first) {
    if (shown) shown();
    return;
  }
  loop_.first = false;
  if (options_.timing) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    char line[200];
    std::snprintf(line, sizeof line, "first frame presented at %.6f (window and renderer %.1f ms, first frame %.1f ms%s, CPU since launch %.1f ms)",
                  double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9, openSeconds_ * 1000, (now() - loop_.frameStart) * 1000,
                  earlyShown_ ? " begun while the window opened" : "", cpuSeconds() * 1000);
    Log::info(line);
  }
  if (shown) shown();
  afterFirst();
  if (afterFirstFrame) afterFirstFrame();
  loop_.last = now();  // start-up work is not game time
}

bool FrontEnd::frame(Engine& engine, bool mayWait) {
  if (!renderer_ || quit_ || engine.quitRequested()) return false;
  loop_.frameStart = now();
  const double frameStart = loop_.frameStart;
  // Sleep while nothing moves (or nothing can be seen), until input comes or a routine is due.
  // A scene that has looked the same for half a second although it "animates" (a tween
  // frozen by a pause) is only looked at ten times a second; one whose only motion is an
  // endless pulse that cannot be seen (under a card) is not looked at until something else
  // happens: input, a routine, or another tween.
  bool changed = loop_.first;
  auto pulseOnly = [&] {
    return engine.tweens.onlyLoops() && !engine.scheduler.hasFrameWaiters() && !engine.input.pointerHeld() && !engine.loadPending();
  };
  // A pulse that shows changes every frame it is drawn at: six unchanged ones mean it is hidden.
  const bool still = loop_.stillFrames >= (pulseOnly() ? 6 : 30);
  auto pace = [&] { return pulseOnly() && engine.tweens.count() > 0 ? kPulsePeriod : period_; };
  const bool busy = loop_.first || (!hidden_ && (loop_.settle > 0 || (!still && (engine.animating() || engine.input.pointerHeld() || engine.loadPending()))));
  SDL_Event ev;
  const bool counting = wakes_.every > 0;
  bool inputSeen = false;
  if (!busy) {
    // Polls whose next look would find nothing (their waits are quiet) do not wake it.
    std::string_view dueName;
    double due = std::max(0.0, engine.scheduler.nextWakeWorthIn(&dueName) - (now() - loop_.last));
    for (const ScriptedInput& in : options_.script)  // timed input wakes the loop when it is due
      if (in.seconds >= 0) due = std::min(due, std::max(0.0, loop_.began + in.seconds - now()));
    bool look = false;
    if (still && engine.animating() && !pulseOnly() && due > 0.1) due = 0.1, look = true;
    const int ms = !mayWait ? 0 : std::isfinite(due) ? int(std::ceil(due * 1000)) : -1;
    const int got = ms < 0 ? SDL_WaitEvent(&ev) : ms == 0 ? SDL_PollEvent(&ev) : SDL_WaitEventTimeout(&ev, ms);
    if (got) {
      const bool c = handle(engine, ev);
      changed |= c;
      inputSeen |= c;
      if (counting) wakes_.count(c ? "input" : "event(ignored)");
    } else if (mayWait || due <= 0) {
      changed = true;  // a routine is due
      if (counting) {
        if (look) wakes_.count("look(still animating)");
        else if (engine.scheduler.hasFrameWaiters()) wakes_.count("routine(next frame)");
        else wakes_.count("routine " + std::string(dueName));
      }
    }
  } else {
    changed = true;
    if (counting)
      wakes_.count(loop_.first ? "first" : engine.input.pointerHeld() ? "pointer held" : engine.loadPending() ? "load"
                   : engine.scheduler.hasFrameWaiters() ? "routine(every frame)" : pulseOnly() ? "pulse" : "moving");
  }
  while (SDL_PollEvent(&ev))
    if (handle(engine, ev)) changed = inputSeen = true;
  if (counting) wakes_.maybeLog(now());
  if (quit_ || engine.quitRequested()) return false;
  if (!changed) return true;

  const double t = step(engine, inputSeen);
  const double stepped = counting ? now() : 0;
  if (counting) wakes_.stepSeconds += stepped - t;
  if (hidden_) {  // a minimised window is not drawn, and its clock ticks slowly
    if (mayWait) SDL_WaitEventTimeout(nullptr, 100);
    return !engine.quitRequested();
  }
  // The software renderer draws straight into the window, which keeps the last picture:
  // only what changed is drawn again there.
  const bool whole = loop_.first || redraw_ || !software_;
  // The same picture as the last one is not drawn again.
  layout(engine);
  const std::uint64_t sig = drawer_->signature(engine);
  const double looked = counting ? now() : 0;
  if (counting) wakes_.lookSeconds += looked - stepped;
  // Drawn from other sizes while they changed, pictures and texts come out at their own once
  // their size has held a few frames: those frames are drawn whole, a few at most.
  const bool settling = sig == loop_.lastSignature && !whole && loop_.settle > 0;
  if (sig == loop_.lastSignature && !whole && !settling) {
    ++loop_.stillFrames;
    if (mayWait) sleepToNextFrame(frameStart, pace());
    return !engine.quitRequested();
  }
  loop_.lastSignature = sig;
  loop_.stillFrames = 0;
  redraw_ = false;
  drawFrame(engine, !whole && !settling);
  present(whole || settling);
  if (drawer_->stats().standIns == 0) loop_.settle = 0;
  else if (!settling) loop_.settle = kSettleFrames;
  else --loop_.settle;
  ++loop_.drawn;
  ++wakes_.drawn;
  if (counting) wakes_.drawSeconds += now() - looked;
  presentFirst();
  // A pulse alone (the hint) is drawn at a rate that still looks smooth, not the display's.
  if (mayWait) sleepToNextFrame(frameStart, pace());
  return !engine.quitRequested();
}

double FrontEnd::step(Engine& engine, bool inputSeen) {
  const double t = now();
  const double dt = std::min(t - loop_.last, loop_.budget);
  loop_.last = t;
  if (play(engine, loop_.frames)) inputSeen = true;
  // Input, a held pointer, tweens on their way (their ends call back) and loads change the
  // game outside its routines; an endless pulse alone changes nothing but its picture.
  auto outside = [&] { return engine.input.pointerHeld() || engine.loadPending() || (engine.tweens.count() > 0 && !engine.tweens.onlyLoops()); };
  if (inputSeen || loop_.first || outside()) engine.scheduler.touch(topic::kEverything);
  engine.frame(dt);
  if (outside()) engine.scheduler.touch(topic::kEverything);
  ++loop_.frames;
  ++wakes_.stepped;
  const double nextDue = engine.scheduler.nextWakeWorthIn();
  loop_.budget = std::isfinite(nextDue) ? std::max(0.25, nextDue + 0.1) : 0.25;
  return t;
}

void FrontEnd::sleepToNextFrame(double frameStart, double period) const {
  // Sleep to the next frame so that the loop never spins. Not only without vsync: some
  // renderers claim it and return at once (SDL's software renderer under Xvfb does); with
  // a real vsync the present has already waited and nothing is left to sleep.
  const double left = frameStart + std::max(period, period_) - now();
  if (left > 0.001) SDL_Delay(Uint32(left * 1000));
}

int FrontEnd::runFixed(Engine& engine) {
  if (!renderer_) return 1;
  startLoop(engine);
  fixedLoop_ = true;
  const int fixedFrames = options_.benchFrames > 0 ? options_.benchFrames : std::max(1, options_.frames);
  std::vector<double> cpu, engineCpu, drawCpu;  // per frame: all, the engine's step, the drawing
  cpu.reserve(std::size_t(std::max(0, options_.benchFrames)));
  int made = 0;  // pictures and texts the drawer made
  while (!quit_ && !engine.quitRequested()) {
    loop_.frameStart = now();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(engine, ev);
    const double c0 = cpuSeconds();
    play(engine, loop_.frames);
    engine.frame(1.0 / 60);
    const double c1 = cpuSeconds();
    ++loop_.frames;
    redraw_ = false;
    drawFrame(engine, false);
    const double c2 = cpuSeconds();
    if (!options_.screenshot.empty() && loop_.frames >= fixedFrames) {
      SDL_RenderSetViewport(renderer_, nullptr);
      art::Image img(outputW_, outputH_);
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), outputW_ * 4);
      if (!art::writePng(img, options_.screenshot)) Log::error("the screenshot cannot be written to " + options_.screenshot);
      else Log::info("screenshot written to " + options_.screenshot);
      return 0;
    }
    present(true);
    const double c3 = cpuSeconds();
    if (loop_.frames == 1) afterFirst();  // not counted: start-up work
    if (options_.benchFrames > 0) {
      cpu.push_back(c3 - c0);
      engineCpu.push_back(c1 - c0);
      drawCpu.push_back(c2 - c1);
      made += drawer_->stats().made + drawer_->stats().textsMade;
      if (loop_.frames >= options_.benchFrames) break;
    }
  }
  if (!cpu.empty()) {
    auto at = [](std::vector<double>& v, std::size_t permille) {
      std::sort(v.begin(), v.end());
      return v[std::min(v.size() - 1, v.size() * permille / 1000)] * 1000;
    };
    // The same past the first second (the scene's start: its pictures made, a card popping in).
    std::vector<double> later(cpu.begin() + std::min<std::ptrdiff_t>(60, std::ptrdiff_t(cpu.size()) - 1), cpu.end());
    const double laterMedian = at(later, 500), laterP99 = at(later, 990);
    const double median = at(cpu, 500), p99 = at(cpu, 990), engineMedian = at(engineCpu, 500), drawMedian = at(drawCpu, 500);
    const double engineP99 = at(engineCpu, 990), drawP99 = at(drawCpu, 990);
    char line[400];
    std::snprintf(line, sizeof line,
                  "bench: %zu frames, CPU per frame: median %.2f ms, 99th percentile %.2f ms (%s renderer%s); engine %.2f / %.2f ms, "
                  "drawing %.2f / %.2f ms; %d pictures and texts made; after the first 60 frames: median %.2f ms, 99th percentile %.2f ms",
                  cpu.size(), median, p99, rendererName().c_str(), drawer_->compositing() ? ", own compositor" : "", engineMedian, engineP99, drawMedian,
                  drawP99, made, laterMedian, laterP99);
    Log::info(line);
  }
  return 0;
}

}  // namespace gf
