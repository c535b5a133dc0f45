#pragma once
// The glyphs of the front end's font files. Each file is opened once, as one FreeType face
// (and, where HarfBuzz shapes, one HarfBuzz font over it) that every pixel size shares: a
// size is a FreeType size object made the first time it is asked for. Lines are shaped and
// measured as SDL2_ttf measures them (TTF_SizeUTF8: light hinting, the glyphs' pixel boxes,
// HarfBuzz's positions or FreeType's kerning), so the layouts keep their widths. A glyph's
// metrics are loaded once per size; its coverage, and its outline's (stroked with round caps
// and joins), once per size and outline width, then kept until the cache outgrows its budget.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace gf {

class TextRaster {
public:
  TextRaster();
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // The file's number, opened the first time it is asked for; -1 when it cannot be read.
  int open(const std::filesystem::path& file);
  void close();  // every file and every glyph kept

  // Of the file at `px` pixels, in whole pixels.
  struct Metrics {
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
  };
  Metrics metrics(int file, int px);
  bool provides(int file, char32_t c);

  // A line shaped at a size: its glyphs' pen positions (26.6 fixed point, y down from the
  // line's top) and its box, as TTF_SizeUTF8 gives it without an outline (an outline of o
  // pixels adds 2 o to both sides and o to both starts).
  struct Line {
    struct Glyph {
      std::uint32_t index;
      int x, y;
    };
    std::vector<Glyph> glyphs;
    int w = 0, h = 0;
    int xstart = 0, ystart = 0;  // where the pen's origin is in the box
  };
  void shape(int file, int px, std::string_view text, Line& out);
  int width(int file, int px, std::string_view text);  // of shape()'s box

  // 8-bit coverage, `pitch` bytes a row.
  struct Canvas {
    std::uint8_t* px = nullptr;
    int w = 0, h = 0, pitch = 0;
  };
  // Lays the line's glyphs over `body`, the line's box with its top left corner at (x, y), and
  // (with outline.px) their outlines `outlinePx` wide over `outline`, the outline's box (2
  // outlinePx wider and taller) at (ox, oy). Where glyphs overlap their coverages are or-ed,
  // as SDL2_ttf's blended lines do (so texts look as they did, pixel for pixel). Clipped to
  // the canvases; either may be left empty.
  void draw(int file, int px, const Line& line, const Canvas& body, int x, int y, int outlinePx, const Canvas& outline, int ox, int oy);
  void draw(int file, int px, const Line& line, const Canvas& body, int x, int y);

  struct Counts {
    std::size_t files = 0, sizes = 0, glyphs = 0, images = 0, imageBytes = 0;
  };
  Counts counts() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gf
