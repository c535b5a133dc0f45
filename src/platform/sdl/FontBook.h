#pragma once
// The fonts of the front end and the fitting of texts into their boxes. DejaVu Sans draws
// the Latin and Cyrillic languages; Japanese, Korean and Simplified Chinese each have a
// subset of their own Noto Sans CJK face in fonts/ (tools/cjkfont.py), holding the
// characters of their catalog. A text is laid out once per size and box (fitText) and the
// result kept.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Vec3.h"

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
  void close();  // every font, before TTF_Quit
  // The face for a text written in language `code` (0: DejaVu).
  int faceFor(std::string_view code) const;

  TTF_Font* font(int face, int px, bool bold, int outlinePx);

  struct Layout {
    std::vector<std::string> lines;
    float size = 0;            // the font size chosen, at the asked size's bucket (see bucket())
    float width = 0, height = 0;
    bool fits = true;          // false: wider or taller than the box even at the smallest size
    std::u32string missing;    // characters the face has no glyph for
    int lineSkip = 0;          // of the bucket's font, pixels
  };
  // The layout of `text` asked at `px` into a box of `boxPx` pixels (0: no box); sizes in the
  // result are at bucket(px), to be scaled by px / bucket(px).
  const Layout& layout(const std::string& text, int face, bool bold, float px, Vec2 boxPx);

  // Text sizes in steps of about 6 %.
  static int bucket(float px);

private:
  struct Face {
    std::filesystem::path regular, bold;
    std::string lang;  // "" for DejaVu
  };
  std::vector<Face> faces_;
  std::map<std::tuple<int, int, bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Layout> layouts_;
};

}  // namespace gf
