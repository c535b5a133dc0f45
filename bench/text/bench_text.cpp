// What making texts costs: laying out (fitText's measuring) and drawing the texts of a
// level's first frame with a book of fonts opened anew, the same with SDL2_ttf as the front
// end did it before (a TTF_Font per size and outline), and a text made anew in a book that
// is already warm (the level clock's seconds).
#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/FontBook.h"
#include "platform/ui/TextFit.h"

namespace {

struct Text {
  const char* text;
  float px;
  bool bold;
  float outline;  // a share of the size
  gf::Vec2 box;
};
// The texts of `--level classic/5`'s first frame (the HUD and the start card).
const std::vector<Text> kLevelTexts = {
    {"LEVEL", 18.2f, true, 0, {120, 0}},
    {"SCORE", 18.2f, true, 0, {130, 0}},
    {"TARGET", 18.2f, true, 0, {144, 0}},
    {"5", 32.6f, true, 0.08f, {100, 0}},
    {"0", 30.7f, true, 0.08f, {368, 0}},
    {"7500", 30.7f, true, 0.08f, {296, 0}},
    {"129", 24.0f, true, 0.06f, {61, 0}},
    {"CLASSIC", 13.1f, true, 0, {272, 0}},
    {"LEVEL 5", 34.8f, true, 0, {272, 0}},
    {"Specials wait on the board:\nswap two of them together for\na bigger blast.", 13.1f, false, 0, {262, 49}},
    {"Score more than\n7,500 points", 14.4f, true, 0, {213, 36}},
    {"129 seconds", 14.4f, true, 0, {216, 0}},
    {"Stars for the time left", 12.5f, false, 0, {272, 0}},
    {"★★ 43 s     ★★★ 86 s", 16.4f, true, 0, {272, 0}},
    {"Tap to play", 19.7f, true, 0, {160, 0}},
};

const std::filesystem::path kFonts = std::filesystem::path(GEMFALL_SOURCE_DIR) / "fonts";

// Lays out and draws one text as the drawer does (at the bucket of the size chosen).
void make(gf::FontBook& book, const Text& t) {
  const gf::FontBook::Layout& lay = book.layout(t.text, 0, t.bold, t.px, t.box);
  const int q = gf::FontBook::bucket(lay.size * t.px / float(gf::FontBook::bucket(t.px)));
  const int outline = t.outline > 0 ? std::max(1, int(std::lround(t.outline * float(q)))) : 0;
  gf::FontBook::Coverage body, edge;
  book.render(lay.lines, 0, q, t.bold, outline, 1, body, outline > 0 ? &edge : nullptr);
  benchmark::DoNotOptimize(body.px.data());
  benchmark::DoNotOptimize(edge.px.data());
}

void BM_LevelTextsWithNewFonts(benchmark::State& state) {
  gf::Log::setEcho(false);
  for (auto _ : state) {
    gf::FontBook book;
    if (!book.load({kFonts})) {
      state.SkipWithError("no DejaVu font");
      return;
    }
    for (const Text& t : kLevelTexts) make(book, t);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(kLevelTexts.size()));
}
BENCHMARK(BM_LevelTextsWithNewFonts)->Unit(benchmark::kMillisecond);

// The same with SDL2_ttf: a font opened per (file, size, outline), fitText measuring with
// TTF_SizeUTF8, each line and its outline rendered blended.
void BM_LevelTextsWithNewFontsThroughSdlTtf(benchmark::State& state) {
  const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
  if (TTF_Init() != 0 || !std::filesystem::exists(dir / "DejaVuSans.ttf")) {
    state.SkipWithError("no SDL2_ttf or DejaVu font");
    return;
  }
  for (auto _ : state) {
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts;
    auto font = [&](bool bold, int px, int outline) {
      TTF_Font*& f = fonts[{bold, px, outline}];
      if (!f) {
        f = TTF_OpenFont((dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).c_str(), px);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
      }
      return f;
    };
    for (const Text& t : kLevelTexts) {
      const int q = gf::FontBook::bucket(t.px);
      const float toQ = float(q) / t.px;
      const gf::MeasureText measure = [&](std::string_view line, float size) -> float {
        const int b = gf::FontBook::bucket(size);
        if (line.empty()) return 0;
        int w = 0, h = 0;
        TTF_SizeUTF8(font(t.bold, b, 0), std::string(line).c_str(), &w, &h);
        return float(w) * size / float(b);
      };
      const gf::TextFit fit = gf::fitText(t.text, float(q), float(TTF_FontLineSkip(font(t.bold, q, 0))) / float(q),
                                          {std::round(t.box.x * toQ), std::round(t.box.y * toQ)}, measure, 0.5f);
      const int size = gf::FontBook::bucket(fit.size * t.px / float(q));
      const int outline = t.outline > 0 ? std::max(1, int(std::lround(t.outline * float(size)))) : 0;
      for (int o : {0, outline}) {
        for (const auto& line : fit.lines) {
          if (line.empty()) continue;
          SDL_Surface* s = TTF_RenderUTF8_Blended(font(t.bold, size, o), line.c_str(), SDL_Color{255, 255, 255, 255});
          benchmark::DoNotOptimize(s);
          SDL_FreeSurface(s);
        }
        if (outline == 0) break;
      }
    }
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
  }
  TTF_Quit();
  state.SetItemsProcessed(state.iterations() * std::int64_t(kLevelTexts.size()));
}
BENCHMARK(BM_LevelTextsWithNewFontsThroughSdlTtf)->Unit(benchmark::kMillisecond);

// A text never made before in a warm book: the level clock's seconds, or a score.
void BM_NewTextInAWarmBook(benchmark::State& state) {
  gf::Log::setEcho(false);
  gf::FontBook book;
  if (!book.load({kFonts})) {
    state.SkipWithError("no DejaVu font");
    return;
  }
  for (const Text& t : kLevelTexts) make(book, t);
  int n = 100000;
  std::string s;
  for (auto _ : state) {
    s = std::to_string(++n);
    make(book, {s.c_str(), 24.0f, true, 0.06f, {61, 0}});
  }
}
BENCHMARK(BM_NewTextInAWarmBook)->Unit(benchmark::kMicrosecond);

}  // namespace
