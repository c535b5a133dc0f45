// The text raster measures and draws as SDL2_ttf did (the layouts, their line breaks and
// sizes, rest on those widths), shares one face per file among every size, and makes a glyph
// once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/FontBook.h"
#include "platform/sdl/TextRaster.h"

namespace gf {
namespace {

const std::filesystem::path kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
std::filesystem::path cjkFont(const std::string& lang, const char* style = "Regular") {
  return std::filesystem::path(GEMFALL_SOURCE_DIR) / "fonts" / ("GemfallCJK-" + lang + "-" + style + ".otf");
}

class TextRasterTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    if (!std::filesystem::exists(kDejaVuDir / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu font on this machine";
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    if (TTF_WasInit()) TTF_Quit();
  }
  TextRaster raster;
};

// Alpha of a surface SDL2_ttf rendered, row after row.
std::vector<std::uint8_t> ttfAlpha(const SDL_Surface* s) {
  std::vector<std::uint8_t> a(std::size_t(s->w) * std::size_t(s->h));
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      a[std::size_t(y) * std::size_t(s->w) + std::size_t(x)] =
          std::uint8_t(static_cast<const std::uint32_t*>(static_cast<const void*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch))[x] >> 24);
  return a;
}

TEST_F(TextRasterTest, MeasuresAndDrawsEveryScriptAsSdlTtfWithAndWithoutOutline) {
  struct Case {
    std::filesystem::path font;
    std::string text;
  };
  const std::vector<Case> cases = {
      {kDejaVuDir / "DejaVuSans.ttf", "Level 1"},
      {kDejaVuDir / "DejaVuSans.ttf", "AVATAR To Wa Ty, fi fl"},  // kerning pairs, ligature candidates
      {kDejaVuDir / "DejaVuSans.ttf", " "},
      {kDejaVuDir / "DejaVuSans-Bold.ttf", "TAP TO START"},
      {kDejaVuDir / "DejaVuSans-Bold.ttf", "Уровень пройден! Źdźbło İyi ğüşö ÀÉÎÕÜ"},
      {kDejaVuDir / "DejaVuSans.ttf", "Çok güzel: 12 345 — «¿Qué?»"},
      {cjkFont("ja"), "レベル 1 となり合うジェムを入れ替えて、同じ色を3つそろえよう。"},
      {cjkFont("ja", "Bold"), "タップでスタート"},
      {cjkFont("ko"), "레벨 1 목표"},
      {cjkFont("zh_CN"), "关卡 1：目标"},
  };
  for (const Case& c : cases) {
    if (!std::filesystem::exists(c.font)) continue;
    const int file = raster.open(c.font);
    ASSERT_GE(file, 0) << c.font;
    TTF_Font* ttf = TTF_OpenFont(c.font.c_str(), 20);
    ASSERT_NE(ttf, nullptr);
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    for (int px : {9, 14, 20, 33, 58}) {
      for (int outline : {0, 2, 3}) {
        SCOPED_TRACE(c.text + " at " + std::to_string(px) + " px, outline " + std::to_string(outline));
        ASSERT_EQ(TTF_SetFontSize(ttf, px), 0);
        TTF_SetFontOutline(ttf, outline);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(ttf, c.text.c_str(), &w, &h), 0);
        TextRaster::Line line;
        raster.shape(file, px, c.text, line);
        EXPECT_EQ(line.w + (line.w ? 2 * outline : 0), w);
        EXPECT_EQ(line.h + 2 * outline, h);
        if (outline == 0) {
          EXPECT_EQ(raster.width(file, px, c.text), w);
          EXPECT_EQ(raster.metrics(file, px).lineSkip, TTF_FontLineSkip(ttf));
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, c.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;  // a text of no width
        std::vector<std::uint8_t> mine(std::size_t(s->w) * std::size_t(s->h), 0);
        const TextRaster::Canvas canvas{mine.data(), s->w, s->h, s->w};
        if (outline == 0) raster.draw(file, px, line, canvas, 0, 0);
        else raster.draw(file, px, line, TextRaster::Canvas{}, 0, 0, outline, canvas, 0, 0);
        const std::vector<std::uint8_t> theirs = ttfAlpha(s);
        std::size_t differ = 0;
        for (std::size_t i = 0; i < mine.size(); ++i) differ += mine[i] != theirs[i];
        EXPECT_EQ(differ, 0u) << "of " << mine.size() << " pixels";
        SDL_FreeSurface(s);
      }
    }
    TTF_CloseFont(ttf);
  }
}

TEST_F(TextRasterTest, EverySizeSharesTheFilesOneFaceAndAGlyphIsMadeOnce) {
  const int file = raster.open(kDejaVuDir / "DejaVuSans.ttf");
  ASSERT_GE(file, 0);
  EXPECT_EQ(raster.open(kDejaVuDir / "DejaVuSans.ttf"), file);
  EXPECT_EQ(raster.open("/no/such/font.ttf"), -1);
  EXPECT_EQ(raster.open("/no/such/font.ttf"), -1);  // asked again: still no file, no second log
  int previous = 0;
  for (int px = 8; px < 48; px += 2) {
    const int w = raster.width(file, px, "Measured at every size");
    EXPECT_GT(w, previous) << px;
    previous = w;
  }
  // Measured again, a width is the one kept for that file and size; the bold file's is its own.
  const int bold = raster.open(kDejaVuDir / "DejaVuSans-Bold.ttf");
  ASSERT_GE(bold, 0);
  for (int px = 8; px < 48; px += 2) {
    TextRaster::Line line;
    raster.shape(file, px, "Measured at every size", line);
    EXPECT_EQ(raster.width(file, px, "Measured at every size"), line.w) << px;
    raster.shape(bold, px, "Measured at every size", line);
    EXPECT_EQ(raster.width(bold, px, "Measured at every size"), line.w) << px;
  }
  EXPECT_GT(raster.width(bold, 40, "Measured at every size"), raster.width(file, 40, "Measured at every size"));
  TextRaster::Counts c = raster.counts();
  EXPECT_EQ(c.files, 3u);  // the font, the missing one and the bold one
  EXPECT_EQ(c.sizes, 40u);
  EXPECT_EQ(c.images, 0u) << "measuring draws nothing";

  TextRaster::Line line;
  raster.shape(file, 30, "seconds 0:41", line);
  std::vector<std::uint8_t> canvas(std::size_t(line.w) * std::size_t(line.h), 0);
  raster.draw(file, 30, line, {canvas.data(), line.w, line.h, line.w}, 0, 0);
  const std::size_t made = raster.counts().images;
  EXPECT_GT(made, 5u);
  raster.shape(file, 30, "seconds 0:14", line);  // the same glyphs in another order
  raster.draw(file, 30, line, {canvas.data(), line.w, line.h, line.w}, 0, 0);
  EXPECT_EQ(raster.counts().images, made);
  raster.draw(file, 30, line, TextRaster::Canvas{}, 0, 0, 2, {canvas.data(), line.w, line.h, line.w}, 0, 0);
  EXPECT_GT(raster.counts().images, made) << "an outline is a glyph of its own";

  // Drawing far more glyphs than the budget holds keeps the cache near it.
  for (int px = 20; px < 120; ++px) {
    raster.shape(file, px, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", line);
    std::vector<std::uint8_t> big(std::size_t(line.w) * std::size_t(line.h), 0);
    raster.draw(file, px, line, {big.data(), line.w, line.h, line.w}, 0, 0);
  }
  EXPECT_LT(raster.counts().imageBytes, std::size_t(2) << 20);
}

TEST_F(TextRasterTest, GlyphsOutsideTheCanvasAreClipped) {
  const int file = raster.open(kDejaVuDir / "DejaVuSans.ttf");
  TextRaster::Line line;
  raster.shape(file, 40, "Wide", line);
  // A canvas smaller than the line, drawn at offsets off every side: nothing outside it is touched.
  std::vector<std::uint8_t> memory(16 * 16 + 64, 0x5A);
  for (auto [x, y] : {std::pair{-30, -30}, std::pair{10, 10}, std::pair{-5, 8}}) {
    std::fill(memory.begin() + 32, memory.end() - 32, 0);
    const TextRaster::Canvas small{memory.data() + 32, 16, 16, 16};
    raster.draw(file, 40, line, small, x, y, 3, small, x, y);
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(memory[std::size_t(i)], 0x5A);
      EXPECT_EQ(memory[memory.size() - 1 - std::size_t(i)], 0x5A);
    }
  }
}

TEST_F(TextRasterTest, TheBookFindsMissingGlyphsAndDrawsTheOutlineAroundTheText) {
  FontBook book;
  ASSERT_TRUE(book.load({std::filesystem::path(GEMFALL_SOURCE_DIR) / "fonts"}));
  // The Japanese subset holds the characters of its catalog (色 among them), not every one.
  const FontBook::Layout& latin = book.layout("Level 色", 0, false, 20, {0, 0});
  EXPECT_EQ(latin.missing, U"色");
  const int ja = book.faceFor("ja");
  if (ja > 0) {
    EXPECT_TRUE(book.layout("レベル 色", ja, false, 20, {0, 0}).missing.empty());
    EXPECT_EQ(book.layout("レベル 色 Ω", ja, true, 20, {0, 0}).missing, U"Ω");
  }

  FontBook::Coverage body, outline;
  ASSERT_TRUE(book.render({"HI", "", "HI"}, 0, 24, true, 3, 1, body, &outline));
  EXPECT_EQ(body.h, 3 * book.lineSkip(0, true, 24));
  EXPECT_EQ(outline.w, body.w + 6);
  EXPECT_EQ(outline.h, body.h + 6);
  // Each body pixel lies under the outline (which is the body grown by 3 px), and the empty
  // middle line is clear in both.
  std::size_t covered = 0, bodyPixels = 0;
  for (int y = 0; y < body.h; ++y)
    for (int x = 0; x < body.w; ++x) {
      const int b = body.px[std::size_t(y * body.w + x)];
      if (b < 128) continue;
      ++bodyPixels;
      covered += outline.px[std::size_t((y + 3) * outline.w + x + 3)] >= 128;
    }
  EXPECT_GT(bodyPixels, 50u);
  EXPECT_EQ(covered, bodyPixels);
  const int skip = book.lineSkip(0, true, 24);
  int middle = 0;
  for (int y = skip + 4; y < 2 * skip - 4; ++y)
    for (int x = 0; x < body.w; ++x) middle += body.px[std::size_t(y * body.w + x)];
  EXPECT_EQ(middle, 0);
}

}  // namespace
}  // namespace gf
