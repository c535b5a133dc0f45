/*
 * Finds the font files, lays texts out in boxes and renders their lines to coverage bitmaps.
 * load() only records paths; file() opens a style in the raster when it is first needed, and
 * measuring and drawing both go through it. layout() works at a bucketed size and keeps its
 * results, drawnSize() turns a layout's scaled size into whole pixels, and render() draws the
 * lines at that size. faces_[0] is DejaVu and the CJK faces follow it.
 */
#include "platform/sdl/FontBook.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/i18n/Translate.h"
#include "platform/ui/TextFit.h"

namespace gf {

FontBook::~FontBook() { close(); }

void FontBook::close() {
  raster_.close();
  // Back to "not opened yet", so that file() opens the fonts again if a text is asked for after
  // close(); the paths in faces_ stay.
  for (Face& f : faces_) f.files[0] = f.files[1] = -2;
  layouts_.clear();
}

// Up to 20 every whole pixel is a bucket, with 4 the least. Above that the size goes to the
// nearest power of 1.06, rounded: 30 lies nearest to the 58th power, 29.36, and gives 29.
int FontBook::bucket(float px) {
  if (px <= 20) return std::max(4, int(std::lround(px)));
  return int(std::lround(std::pow(1.06, std::round(std::log(double(px)) / std::log(1.06)))));
}

int FontBook::drawnSize(const Layout& lay, int face, bool bold, float chosen, float boxW) {
  const int q = std::max(4, int(std::lround(chosen)));
  if (boxW <= 0 || !lay.fits) return q;
  // The answer is kept in the layout itself, hence its mutable fields. Face and style are not
  // compared, as a layout belongs to one of each.
  if (lay.sizedPx == chosen && lay.sizedBox == boxW) return lay.sized;
  const int f = file(face, bold);
  // If DejaVu itself cannot be opened, file() has dropped every layout, `lay` perhaps among them,
  // so it must not be touched here.
  if (f < 0) return q;
  // Hinted glyphs at a whole size are not quite the layout's widths scaled: the largest size
  // down to about 6 % smaller whose lines keep within the box (half a pixel over is within).
  const int least = std::max(4, int(std::ceil(chosen * 0.94f)));
  int best = q;
  // For 40 chosen, 40, 39 and 38 are tried, and the first whose widest line fits is taken.
  for (int s = q; s >= least; --s) {
    int widest = 0;
    for (const auto& line : lay.lines)
      if (!line.empty()) widest = std::max(widest, raster_.width(f, s, line));
    best = s;
    if (float(widest) <= boxW + 0.5f) break;
    if (s == least) best = q;  // none does: the size chosen, as the layout has it
  }
  lay.sizedPx = chosen, lay.sizedBox = boxW, lay.sized = best;
  return best;
}

bool FontBook::load(const std::vector<std::filesystem::path>& dirs) {
  std::vector<std::filesystem::path> search = dirs;
  if (const char* env = std::getenv("GEMFALL_FONTS"); env && *env) search.emplace_back(env);
  std::vector<std::filesystem::path> withSystem = search;
  withSystem.emplace_back("/usr/share/fonts/truetype/dejavu");
  std::error_code ec;
  faces_.clear();
  // The first folder with the regular DejaVu wins. A missing bold file is replaced by the regular
  // one, here and for the CJK faces.
  for (const auto& d : withSystem) {
    if (!std::filesystem::exists(d / "DejaVuSans.ttf", ec)) continue;
    const auto bold = std::filesystem::exists(d / "DejaVuSans-Bold.ttf", ec) ? d / "DejaVuSans-Bold.ttf" : d / "DejaVuSans.ttf";
    faces_.push_back({d / "DejaVuSans.ttf", bold, ""});
    break;
  }
  if (faces_.empty()) {
    Log::error("no DejaVu font found (install fonts-dejavu-core); text is not drawn");
    return false;
  }
  for (const auto& l : i18n::languages()) {
    if (!l.cjk) continue;
    const std::string stem = "GemfallCJK-" + std::string(l.code);
    bool found = false;
    // Searches only the given folders and $GEMFALL_FONTS, as the system's DejaVu folder was added
    // to the other list.
    for (const auto& d : search) {
      const auto regular = d / (stem + "-Regular.otf"), bold = d / (stem + "-Bold.otf");
      if (!std::filesystem::exists(regular, ec)) continue;
      faces_.push_back({regular, std::filesystem::exists(bold, ec) ? bold : regular, std::string(l.code)});
      found = true;
      break;
    }
    if (!found) Log::info("no font for " + std::string(l.english) + " (" + stem + "-Regular.otf); its texts cannot be drawn");
  }
  return true;
}

// Starts at 1 because face 0 is DejaVu, which is also the answer for a CJK language whose font was
// not found.
int FontBook::faceFor(std::string_view code) const {
  for (std::size_t i = 1; i < faces_.size(); ++i)
    if (faces_[i].lang == code) return int(i);
  return 0;
}

int FontBook::file(int face, bool bold) {
  if (face < 0 || std::size_t(face) >= faces_.size()) return -1;
  Face& f = faces_[std::size_t(face)];
  int& n = f.files[bold ? 1 : 0];
  if (n == -2) n = raster_.open(bold ? f.bold : f.regular);
  // Losing DejaVu empties faces_, after which hasFont() is false. `n` refers into that vector, so
  // a plain -1 is returned rather than n.
  if (n < 0 && face == 0) {
    faces_.clear();
    layouts_.clear();
    return -1;
  }
  return n;
}

int FontBook::lineSkip(int face, bool bold, int px) {
  const int f = file(face, bold);
  return f < 0 ? 0 : raster_.metrics(f, px).lineSkip;
}

bool FontBook::render(const std::vector<std::string>& lines, int face, int px, bool bold, int outlinePx, int align, Coverage& body,
                      Coverage* outline) {
  const int f = file(face, bold);
  if (f < 0) return false;
  const int skip = raster_.metrics(f, px).lineSkip;
  // Only ever grows, so the lines shaped in earlier calls leave their storage for reuse.
  shaped_.resize(std::max(shaped_.size(), lines.size()));
  int maxW = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line is shaped as a space and still takes its row, though it is skipped when
    // drawing.
    raster_.shape(f, px, lines[i].empty() ? std::string_view(" ") : std::string_view(lines[i]), shaped_[i]);
    maxW = std::max(maxW, shaped_[i].w);
  }
  const int height = std::max(1, skip * int(lines.size()));
  auto canvas = [](Coverage& c, int w, int h) {
    c.w = w;
    c.h = h;
    c.px.assign(std::size_t(w) * std::size_t(h), 0);
    return TextRaster::Canvas{c.px.data(), w, h, w};
  };
  const TextRaster::Canvas b = canvas(body, maxW, height);
  const int pad = outline && outlinePx > 0 ? outlinePx : 0;
  const TextRaster::Canvas o = pad > 0 ? canvas(*outline, maxW + 2 * pad, height + 2 * pad) : TextRaster::Canvas{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const TextRaster::Line& line = shaped_[i];
    const int x = align == 0 ? 0 : align == 1 ? (maxW - line.w) / 2 : maxW - line.w;
    const int y = int(i) * skip;
    // The outline's line box is 2 pad wider and taller, its glyphs pad further in: drawn at
    // the same place on the larger canvas it lies centred on the body's glyphs.
    raster_.draw(f, px, line, b, x, y, pad, o, x, y);
  }
  return true;
}

// The reference returned points into layouts_, so it must not be kept across another call here,
// which may clear the map, nor across close().
const FontBook::Layout& FontBook::layout(const std::string& text, int face, bool bold, float px, Vec2 boxPx) {
  const int q = bucket(px);
  // Laid out at the bucket's size: a box that scales with its text (a window growing in)
  // keeps its layout while it does.
  const float toQ = float(q) / std::max(px, 1e-3f);
  // A box of 300 asked at 30 px becomes 290 at bucket 29. At least 1, since a tiny box rounded to
  // 0 would mean no box.
  const int bw = boxPx.x > 0 ? std::max(1, int(std::lround(boxPx.x * toQ))) : 0;
  const int bh = boxPx.y > 0 ? std::max(1, int(std::lround(boxPx.y * toQ))) : 0;
  // The key holds everything the result depends on; the control character keeps the text's own end
  // apart from the numbers.
  std::string key = text;
  key += '\x1f';
  key += std::to_string(face) + (bold ? "b" : "r") + std::to_string(q) + "x" + std::to_string(bw) + "x" + std::to_string(bh);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() > 4000) layouts_.clear();  // texts that change every frame (counters) do not pile up

  Layout out;
  const int f = file(face, bold);
  // The empty layout is kept as well, so a font that cannot be opened costs one lookup from then
  // on.
  if (f < 0) return layouts_.emplace(std::move(key), out).first->second;
  out.lineSkip = raster_.metrics(f, q).lineSkip;
  // Every size measures with the one face of the file: no font opened per size.
  const MeasureText measure = [&](std::string_view line, float size) -> float {
    const int b = bucket(size);
    if (line.empty()) return 0;
    // Measured at the bucket's whole size and scaled back: a size of 30 is the width at 29 times
    // 30/29.
    return float(raster_.width(f, b, line)) * size / float(b);
  };
  const float lineHeight = float(out.lineSkip) / float(q);
  const TextFit fit = fitText(text, float(q), lineHeight, {float(bw), float(bh)}, measure, 0.5f);
  out.lines = fit.lines;
  out.size = fit.size;
  out.width = fit.width;
  out.height = fit.height;
  out.fits = fit.fits;
  for (char32_t c : decodeUtf8(text)) {
    // Each missing character is listed once; spaces and line breaks need no glyph.
    if (c == U'\n' || c == U' ' || out.missing.find(c) != out.missing.npos) continue;
    if (!raster_.provides(f, c)) out.missing += c;
  }
  return layouts_.emplace(std::move(key), std::move(out)).first->second;
}

}  // namespace gf
