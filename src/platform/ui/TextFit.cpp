/*
 * Breaks text into lines and picks a font size at which they fit a box. fitText() tries sizes from
 * the wanted one downwards and calls wrapText() afresh for each, since a smaller size changes both
 * where lines break and how many fit. wrapText() works on code points, so that no character is cut
 * in half, and encodes each finished line back to UTF-8. Widths come only from the caller's
 * measure function.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace gf {

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The number of bytes that must follow the lead byte; 0 marks a byte that cannot start a
    // character. E3 81 82 has n = 2 and builds up 0x3, 0xC1 and then 0x3042.
    const std::size_t n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    char32_t c = n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = n > 0;
    for (std::size_t k = 1; ok && k <= n; ++k) {
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      const unsigned char x = static_cast<unsigned char>(s[i + k]);
      ok = (x & 0xC0) == 0x80;
      c = (c << 6) | (x & 0x3F);
    }
    // Only one byte is skipped, so reading resumes at the very next byte and a valid character
    // after a broken one is kept.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += n + 1;
  }
  return out;
}

bool isCjkBreakable(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK punctuation, kana, ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool isCjk(char32_t c) {
  return isCjkBreakable(c) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

namespace {

// Characters that never start a line, and those that never end one (Japanese line breaking
// rules, the common core of them).
bool noLineStart(char32_t c) {
  static constexpr std::u32string_view k = U"、。，．・：；？！ー）」』】〕〉》”’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…!?.,:;)]}%";
  return k.find(c) != k.npos;
}
bool noLineEnd(char32_t c) {
  static constexpr std::u32string_view k = U"（「『【〔〈《“‘([{";
  return k.find(c) != k.npos;
}

std::string encode(const std::vector<char32_t>& cps, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) {
    const char32_t c = cps[i];
    if (c < 0x80) {
      s += char(c);
    } else if (c < 0x800) {
      s += char(0xC0 | (c >> 6));
      s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += char(0xE0 | (c >> 12));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    } else {
      s += char(0xF0 | (c >> 18));
      s += char(0x80 | ((c >> 12) & 0x3F));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    }
  }
  return s;
}

// Gives one line more than there are newlines, so an empty text is one empty line and a trailing
// newline adds an empty line at the end.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t k = text.find('\n', start);
    lines.emplace_back(text.substr(start, k == text.npos ? text.npos : k - start));
    if (k == text.npos) break;
    start = k + 1;
  }
  return lines;
}

}  // namespace

bool wrapText(std::string_view text, float width, float size, const MeasureText& measure, std::vector<std::string>& lines) {
  lines.clear();
  bool ok = true;
  for (const std::string& para : splitLines(text)) {
    const std::vector<char32_t> cps = decodeUtf8(para);
    // Break opportunities: after a run of spaces, and between two CJK characters where the
    // line breaking rules allow it. `cuts` holds the index each piece starts at.
    std::vector<std::size_t> cuts{0};
    for (std::size_t i = 1; i < cps.size(); ++i) {
      const char32_t a = cps[i - 1], b = cps[i];
      const bool afterSpace = a == U' ' && b != U' ';
      // One CJK side is enough, so a line may also break between an ideograph and a Latin word
      // with no space between them.
      const bool cjk = (isCjkBreakable(a) || isCjkBreakable(b)) && a != U' ' && b != U' ' && !noLineStart(b) && !noLineEnd(a);
      if (afterSpace || cjk) cuts.push_back(i);
    }
    cuts.push_back(cps.size());
    // Spaces at the end of a line are neither measured nor kept, so they cannot push a word onto
    // the next line.
    auto trimmed = [&](std::size_t from, std::size_t to) {
      while (to > from && cps[to - 1] == U' ') --to;
      return encode(cps, from, to);
    };
    std::size_t lineStart = 0;
    // Extends the line piece by piece and closes it before the first piece that does not fit. If
    // each character is 1 wide and the width is 5, "aa bb cc" has cuts 0, 3, 6, 8: "aa bb" fits,
    // adding "cc" does not, so the next line starts at 6.
    for (std::size_t k = 1; k < cuts.size(); ++k) {
      const bool firstPiece = cuts[k - 1] == lineStart;
      if (measure(trimmed(lineStart, cuts[k]), size) <= width) continue;
      if (firstPiece) {  // a piece wider than the line on its own
        ok = false;
        // lineStart stays put, so the overlong piece gets a line of its own once the next piece is
        // tried.
        continue;
      }
      lines.push_back(trimmed(lineStart, cuts[k - 1]));
      lineStart = cuts[k - 1];
      if (measure(trimmed(lineStart, cuts[k]), size) > width) ok = false;
    }
    lines.push_back(trimmed(lineStart, cps.size()));
  }
  for (const auto& l : lines) ok = ok && measure(l, size) <= width;
  return ok;
}

TextFit fitText(std::string_view text, float size, float lineHeight, Vec2 box, const MeasureText& measure, float minShare) {
  TextFit fit;
  auto finish = [&](TextFit& f, float s) {
    f.size = s;
    f.width = 0;
    for (const auto& l : f.lines) f.width = std::max(f.width, measure(l, s));
    f.height = float(f.lines.size()) * s * lineHeight;
  };
  if (box.x <= 0) {
    fit.lines = splitLines(text);
    finish(fit, size);
    return fit;
  }
  // Line breaks written in the text cannot be removed, so this many lines are accepted even where
  // the box has room for fewer; the height test below still applies.
  const int ownLines = int(splitLines(text).size());
  const float floorSize = size * std::clamp(minShare, 0.05f, 1.f);
  // Each step is 6% smaller, and the last size is the one whose next step would fall below the
  // floor. With minShare 0.5 that is about 0.506 of the wanted size.
  for (float s = size;; s *= 0.94f) {
    const bool last = s * 0.94f < floorSize;
    // Shrinking can allow another line: with box.y 3 and lineHeight 1.2, size 1 gives 2.5 and so 2
    // lines, while size 0.83 gives 3. The small addition keeps rounding errors from losing a line
    // that just fits.
    const int maxLines = box.y > 0 ? std::max(ownLines, int(std::floor(box.y / (s * lineHeight) + 0.02f))) : ownLines;
    std::vector<std::string> lines;
    const bool wide = !wrapText(text, box.x, s, measure, lines);
    const bool ok = !wide && int(lines.size()) <= maxLines && (box.y <= 0 || float(lines.size()) * s * lineHeight <= box.y * 1.02f);
    if (ok || last) {
      // Nothing fits: the smallest size, wrapped as far as the height allows.
      fit.fits = ok;
      fit.lines = ok || int(lines.size()) <= maxLines ? std::move(lines) : splitLines(text);
      finish(fit, s);
      return fit;
    }
  }
}

}  // namespace gf
