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
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  layouts_.clear();
}

int FontBook::bucket(float px) {
  if (px <= 20) return std::max(4, int(std::lround(px)));
  return int(std::lround(std::pow(1.06, std::round(std::log(double(px)) / std::log(1.06)))));
}

bool FontBook::load(const std::vector<std::filesystem::path>& dirs) {
  std::vector<std::filesystem::path> search = dirs;
  if (const char* env = std::getenv("GEMFALL_FONTS"); env && *env) search.emplace_back(env);
  std::vector<std::filesystem::path> withSystem = search;
  withSystem.emplace_back("/usr/share/fonts/truetype/dejavu");
  std::error_code ec;
  faces_.clear();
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

int FontBook::faceFor(std::string_view code) const {
  for (std::size_t i = 1; i < faces_.size(); ++i)
    if (faces_[i].lang == code) return int(i);
  return 0;
}

TTF_Font* FontBook::font(int face, int px, bool bold, int outlinePx) {
  if (face < 0 || std::size_t(face) >= faces_.size() || !TTF_WasInit()) return nullptr;
  const auto key = std::make_tuple(face, px, bold, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const Face& f = faces_[std::size_t(face)];
  TTF_Font* font = TTF_OpenFont((bold ? f.bold : f.regular).c_str(), px);
  if (!font) {
    Log::error(std::string("font cannot be opened: ") + TTF_GetError());
    if (face == 0) faces_.clear();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  fonts_[key] = font;
  return font;
}

const FontBook::Layout& FontBook::layout(const std::string& text, int face, bool bold, float px, Vec2 boxPx) {
  const int q = bucket(px);
  // Laid out at the bucket's size: a box that scales with its text (a window growing in)
  // keeps its layout while it does.
  const float toQ = float(q) / std::max(px, 1e-3f);
  const int bw = boxPx.x > 0 ? std::max(1, int(std::lround(boxPx.x * toQ))) : 0;
  const int bh = boxPx.y > 0 ? std::max(1, int(std::lround(boxPx.y * toQ))) : 0;
  std::string key = text;
  key += '\x1f';
  key += std::to_string(face) + (bold ? "b" : "r") + std::to_string(q) + "x" + std::to_string(bw) + "x" + std::to_string(bh);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() > 4000) layouts_.clear();  // texts that change every frame (counters) do not pile up

  Layout out;
  TTF_Font* base = font(face, q, bold, 0);
  if (!base) return layouts_.emplace(std::move(key), out).first->second;
  out.lineSkip = TTF_FontLineSkip(base);
  const MeasureText measure = [&](std::string_view line, float size) -> float {
    const int b = bucket(size);
    TTF_Font* f = font(face, b, bold, 0);
    if (!f || line.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
    return float(w) * size / float(b);
  };
  const float lineHeight = float(out.lineSkip) / float(q);
  const TextFit fit = fitText(text, float(q), lineHeight, {float(bw), float(bh)}, measure, 0.5f);
  out.lines = fit.lines;
  out.size = fit.size;
  out.width = fit.width;
  out.height = fit.height;
  out.fits = fit.fits;
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'\n' || c == U' ' || out.missing.find(c) != out.missing.npos) continue;
    if (!TTF_GlyphIsProvided32(base, Uint32(c))) out.missing += c;
  }
  return layouts_.emplace(std::move(key), std::move(out)).first->second;
}

}  // namespace gf
