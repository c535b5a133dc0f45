#pragma once
// The fonts of the front end and the fitting of texts into their boxes. DejaVu Sans draws
// the Latin and Cyrillic languages; Japanese, Korean and Simplified Chinese each have a
// subset of their own Noto Sans CJK face in fonts/ (tools/cjkfont.py), holding the
// characters of their catalog. A text is laid out once per size and box (fitText) and the
// result kept. Each font file is opened once for every size (TextRaster).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Vec3.h"
#include "platform/sdl/TextRaster.h"

namespace gf {

class FontBook {
public:
  FontBook() = default;
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // Looks for DejaVu in `dirs`, $GEMFALL_FONTS and the system's font folder, and for the CJK
  // subsets in `dirs` and $GEMFALL_FONTS. False (and one log line) without DejaVu: no text.
  bool load(const std::vector<std::filesystem::path>& dirs);
  bool hasFont() const { return !faces_.empty(); }
  void close();  // every font file and every glyph kept
  // The face for a text written in language `code` (0: DejaVu).
  int faceFor(std::string_view code) const;
  // The distance between lines of `face` at `px`, pixels (0: no font).
  int lineSkip(int face, bool bold, int px);

  // 8-bit coverage of a text drawn in white.
  struct Coverage {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
  };
  // `lines` at `px`, one under the other `lineSkip` apart, aligned in the widest line's width
  // (align 0 left, 1 centre, 2 right). With `outline`, the outline `outlinePx` wide too, on a
  // canvas `outlinePx` larger on every side. False without a font.
  bool render(const std::vector<std::string>& lines, int face, int px, bool bold, int outlinePx, int align, Coverage& body,
              Coverage* outline);
  TextRaster::Counts rasterCounts() const { return raster_.counts(); }

  struct Layout {
    std::vector<std::string> lines;
    float size = 0;            // the font size chosen, at the asked size's bucket (see bucket())
    float width = 0, height = 0;
    bool fits = true;          // false: wider or taller than the box even at the smallest size
    std::u32string missing;    // characters the face has no glyph for
    int lineSkip = 0;          // of the bucket's font, pixels
    // drawnSize()'s last answer, and what it was asked for.
    mutable float sizedPx = -1, sizedBox = -1;
    mutable int sized = 0;
  };
  // The layout of `text` asked at `px` into a box of `boxPx` pixels (0: no box); sizes in the
  // result are at bucket(px), to be scaled by px / bucket(px).
  const Layout& layout(const std::string& text, int face, bool bold, float px, Vec2 boxPx);

  // Text sizes in steps of about 6 %.
  static int bucket(float px);

  // The whole pixel size to draw `lay`'s lines at, to show them `chosen` pixels large (the
  // layout's size, scaled to the screen): `chosen` rounded, or a pixel or two smaller where
  // that would make a line wider than a box `boxW` pixels wide (0: no box) that the layout
  // fits.
  int drawnSize(const Layout& lay, int face, bool bold, float chosen, float boxW);

private:
  struct Face {
    std::filesystem::path regular, bold;
    std::string lang;  // "" for DejaVu
    int files[2] = {-2, -2};  // regular, bold in the raster; -2 not opened yet
  };
  // The raster's file for the face's regular or bold style, opened the first time; -1 when
  // it cannot be (without DejaVu there is no text at all then).
  int file(int face, bool bold);
  std::vector<Face> faces_;
  TextRaster raster_;
  std::vector<TextRaster::Line> shaped_;  // scratch of render()
  std::unordered_map<std::string, Layout> layouts_;
};

}  // namespace gf
