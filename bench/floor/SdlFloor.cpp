// The SDL2 floor: the least a window with text costs on this machine. One window, one line
// of SDL2_ttf text drawn once on SDL's pure software path, then nothing but waiting for
// events (redrawn only when the window is exposed or resized). Gemfall's idle CPU, memory
// and first frame are measured beside it (docs/performance.md).
//
//   sdl-floor [--timing] [--bench-frames N] [--data DIR] [FONT.ttf]   (--data is ignored: the
//                                                  game's measuring scripts pass it to both)
//
// With --timing it prints, like the game, when its first frame was presented. With
// --bench-frames it draws and presents its whole window N times as fast as it can and prints
// the CPU time per frame like the game's benchmark, then quits: what a frame of SDL's software
// path costs with nothing in it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {
double wallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void draw(SDL_Renderer* r, SDL_Texture* text, int tw, int th) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_SetRenderDrawColor(r, 18, 10, 40, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst{(w - tw) / 2, (h - th) / 2, tw, th};
  SDL_RenderCopy(r, text, nullptr, &dst);
  SDL_RenderPresent(r);
}
}  // namespace

int main(int argc, char** argv) {
  bool timing = false;
  int benchFrames = 0;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--timing") == 0) timing = true;
    else if (std::strcmp(argv[i], "--data") == 0) ++i;  // taken, like the game's, and unused
    else if (std::strcmp(argv[i], "--bench-frames") == 0 && i + 1 < argc) benchFrames = std::atoi(argv[++i]);
    else font = argv[i];
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "sdl-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("SDL2 floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  TTF_Font* f = TTF_OpenFont(font.c_str(), 32);
  if (!r || !f) {
    std::fprintf(stderr, "sdl-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Waiting for events", SDL_Color{255, 255, 255, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(r, s);
  const int tw = s->w, th = s->h;
  SDL_FreeSurface(s);
  draw(r, text, tw, th);
  if (timing) std::printf("first frame presented at %.6f (CPU since launch %.1f ms)\n", wallSeconds(), cpuSeconds() * 1000), std::fflush(stdout);
  if (benchFrames > 0) {
    std::vector<double> cpu;
    for (int i = 0; i < benchFrames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      const double c0 = cpuSeconds();
      draw(r, text, tw, th);
      cpu.push_back(cpuSeconds() - c0);
    }
    std::sort(cpu.begin(), cpu.end());
    std::printf("bench: %zu frames, CPU per frame: median %.2f ms, 99th percentile %.2f ms (SDL2 floor)\n", cpu.size(), cpu[cpu.size() / 2] * 1000,
                cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)] * 1000);
    benchFrames = -1;
  }
  SDL_Event ev;
  while (benchFrames == 0 && SDL_WaitEvent(&ev)) {
    if (ev.type == SDL_QUIT) break;
    if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      draw(r, text, tw, th);
  }
  SDL_DestroyTexture(text);
  TTF_CloseFont(f);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
