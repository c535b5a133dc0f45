#pragma once
// Fitting a text into its box: wrapped where a line may break, made smaller step by step
// until the lines fit. The measuring is the front end's (its fonts); the choices are here,
// so they are the same everywhere and can be tested without a font.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec3.h"

namespace gf {

// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);
// Whether a code point belongs to the scripts written without spaces between words (Han,
// kana, CJK punctuation and full-width forms); Hangul is written with spaces and is not one.
bool isCjkBreakable(char32_t c);
// Whether a code point needs a CJK font at all (the above and Hangul).
bool isCjk(char32_t c);

struct TextFit {
  std::vector<std::string> lines;
  float size = 0;          // the font size chosen
  float width = 0;         // of the widest line at that size
  float height = 0;        // of all the lines
  bool fits = true;        // false: even the smallest size leaves it wider or taller than the box
};

// Width of one line of text at font size `size`.
using MeasureText = std::function<float(std::string_view line, float size)>;

// Lays `text` out at `size` or smaller (down to size * minShare) so that it fits `box`
// (see Label: box.y 0 allows only the text's own lines; box.x 0 is no box). `lineHeight` is
// the distance between lines as a share of the size.
TextFit fitText(std::string_view text, float size, float lineHeight, Vec2 box, const MeasureText& measure, float minShare = 0.5f);

// Greedy wrapping at `size` into lines no wider than `width`; false when some piece that
// cannot be broken is wider on its own (the lines are still made, that piece overflowing).
bool wrapText(std::string_view text, float width, float size, const MeasureText& measure, std::vector<std::string>& lines);

}  // namespace gf
