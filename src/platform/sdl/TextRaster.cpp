/*
 * Turns lines of UTF-8 text into 8-bit coverage with FreeType, and with HarfBuzz where it is built
 * in. open() gives a file number, shape() fills a Line with pen positions and a box at one size,
 * and draw() lays that Line's glyph images over the caller's canvases. All of them share one Impl,
 * in which a face has one active size at a time, so use() must run before glyphs are measured or
 * loaded. The caches stay bounded by being emptied whole, which costs new loads but changes no
 * result.
 */
#include "platform/sdl/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H

#if GEMFALL_HARFBUZZ
#include <hb-ft.h>
#include <hb.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Log.h"
#include "platform/ui/TextFit.h"

namespace gf {
namespace {

// 26.6 fixed point to whole pixels, as SDL2_ttf rounds them.
constexpr int floor26(long v) { return int((v & -64) / 64); }
// Holds below zero too: floor26(-70) is -128 / 64 = -2 and ceil26(-70) is floor26(-7) = -1, while
// ceil26(65) is floor26(128) = 2.
constexpr int ceil26(long v) { return floor26(v + 63); }

// HarfBuzz gets the same flags in open(), so the advances it reads belong to the same hinted
// glyphs as the boxes from metricsOf().
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
// Coverage kept before all of it is dropped (a few hundred glyphs of every size on screen).
constexpr std::size_t kImageBudget = 1u << 20;
// Glyph metrics kept (about 100 bytes each) before all of them are dropped.
constexpr std::size_t kMetricsMax = 20000;
// Line widths kept before all of them are dropped: fitting a text measures the same lines
// again (a wrapped line's prefix, the finished line, the widest of them), and a layout is
// made again at another size of the same box.
constexpr std::size_t kWidthsMax = 4096;

struct GlyphMetrics {
  int left = 0, top = 0, width = 0, rows = 0;  // the pixel box, from the origin (top: up)
  int advance = 0;                              // 26.6
  int lsbDelta = 0, rsbDelta = 0;               // 26.6, for FreeType's smart kerning
};

// Rows run from the top, w bytes each without padding; left and top are offsets from the pen, top
// counted upwards.
struct Image {
  int left = 0, top = 0, w = 0, h = 0;
  std::vector<std::uint8_t> cov;
};

// File 1, size 20, glyph 5 without outline gives 0x0100001400000005. File and outline have 8 bits
// each: open() opens no face past number 254 and draw() clamps the outline to 255, so neither
// wraps.
std::uint64_t glyphKey(int file, int px, std::uint32_t index, int outline) {
  return std::uint64_t(file & 0xFF) << 56 | std::uint64_t(outline & 0xFF) << 48 | std::uint64_t(px & 0xFFFF) << 32 | index;
}

}  // namespace

struct TextRaster::Impl {
  // A file that failed to open keeps its entry with a null face, so a file's number stays its
  // position in `files`.
  struct File {
    std::filesystem::path path;
    FT_Face face = nullptr;
#if GEMFALL_HARFBUZZ
    hb_font_t* hb = nullptr;
#endif
    std::vector<std::pair<int, FT_Size>> sizes;
    int active = -1;  // the size FreeType and HarfBuzz measure at now
    std::unordered_map<int, Metrics> metrics;
    bool kerning = false;
    std::array<FT_UInt, 256> latin{};  // glyph indices of the first code points, 0: not looked up
  };
  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
#if GEMFALL_HARFBUZZ
  hb_buffer_t* buffer = nullptr;
#endif
  std::vector<std::unique_ptr<File>> files;
  std::unordered_map<std::uint64_t, GlyphMetrics> glyphs;
  std::unordered_map<std::uint64_t, Image> images;
  // An estimate: the coverage plus a fixed share per image. It has to go back to 0 whenever
  // `images` is cleared.
  std::size_t imageBytes = 0;
  std::unordered_map<std::string, int> widths;  // file, size and the line's bytes -> width()
  std::string widthKey;                         // scratch of width()
  // Glyphs loaded for their metrics and not drawn yet: a text is measured, then drawn at
  // the same size, and its glyphs are not loaded (hinted) a second time.
  static constexpr std::size_t kPendingMax = 256;
  // Owns its glyphs, under their keys without outline. They must be freed before the library is
  // closed.
  std::unordered_map<std::uint64_t, FT_Glyph> pending;
  void dropPending() {
    for (auto& [k, g] : pending) FT_Done_Glyph(g);
    pending.clear();
  }
  std::size_t sizeCount = 0;

  // Starts FreeType at the first open(). After a failure `library` is null again, so the next
  // open() makes a new attempt.
  bool ready() {
    if (library) return true;
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      Log::error("text cannot be drawn: FreeType does not start");
      return false;
    }
    return true;
  }

  File* file(int f) { return f >= 0 && std::size_t(f) < files.size() ? files[std::size_t(f)].get() : nullptr; }

  // Makes `px` the size `f` measures and draws at.
  bool use(File& f, int px) {
    if (f.active == px) return true;
    auto it = std::find_if(f.sizes.begin(), f.sizes.end(), [px](const auto& s) { return s.first == px; });
    if (it == f.sizes.end()) {
      FT_Size size = nullptr;
      if (FT_New_Size(f.face, &size) != 0) return false;
      FT_Activate_Size(size);
      // Acts on the active size, hence the activation before it. With resolution 0 FreeType
      // assumes 72 dpi, so a point is a pixel: 20 px is 1280 in 26.6.
      if (FT_Set_Char_Size(f.face, 0, FT_F26Dot6(px) * 64, 0, 0) != 0) {
        FT_Done_Size(size);
        // Goes back to the size that was active, so that the face and `active` still agree.
        if (f.active >= 0)
          for (auto& s : f.sizes)
            if (s.first == f.active) FT_Activate_Size(s.second);
        return false;
      }
      f.sizes.emplace_back(px, size);
      ++sizeCount;
    } else {
      FT_Activate_Size(it->second);
    }
    f.active = px;
#if GEMFALL_HARFBUZZ
    // HarfBuzz keeps the scale it took from the face and would go on shaping at the old size
    // without this call.
    hb_ft_font_changed(f.hb);
#endif
    return true;
  }

  FT_UInt index(File& f, char32_t c) {
    if (c < f.latin.size()) {
      // Stored plus one, so a character the font lacks (index 0) is remembered as 1 and not looked
      // up again.
      if (f.latin[c] == 0) f.latin[c] = FT_Get_Char_Index(f.face, FT_ULong(c)) + 1;
      return f.latin[c] - 1;
    }
    return FT_Get_Char_Index(f.face, FT_ULong(c));
  }

  // The glyph's metrics at the active size of `f` (number `fi`).
  const GlyphMetrics* metricsOf(File& f, int fi, FT_UInt index) {
    // The key takes the active size, so use() must have set it. The pointer returned stays good
    // while other glyphs are added, until `glyphs` is cleared.
    const std::uint64_t key = glyphKey(fi, f.active, index, 0);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    if (FT_Load_Glyph(f.face, index, kLoadFlags) != 0) return nullptr;
    if (pending.size() >= kPendingMax) dropPending();
    if (FT_Glyph g = nullptr; FT_Get_Glyph(f.face->glyph, &g) == 0) pending.emplace(key, g);
    return &glyphs.emplace(key, slotMetrics(f.face->glyph)).first->second;
  }

  static GlyphMetrics slotMetrics(FT_GlyphSlot slot) {
    GlyphMetrics g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.rows = int(slot->bitmap.rows);
    g.width = int(slot->bitmap.width);
    // No bitmap box is set, so it comes from the 26.6 metrics, rounded outwards: bearing 70 and
    // width 500 give minx 1, maxx ceil26(570) = 9 and a width of 8.
    if (g.left == 0 && g.top == 0 && g.rows == 0 && g.width == 0) {
      const FT_Glyph_Metrics& m = slot->metrics;
      const int minx = floor26(m.horiBearingX), maxx = ceil26(m.horiBearingX + m.width);
      const int maxy = floor26(m.horiBearingY), miny = maxy - ceil26(m.height);
      g.left = minx;
      g.top = maxy;
      g.rows = maxy - miny;
      g.width = maxx - minx;
    }
    g.advance = int(slot->metrics.horiAdvance);
    g.lsbDelta = int(slot->lsb_delta);
    g.rsbDelta = int(slot->rsb_delta);
    return g;
  }

  // Coverage of a loaded glyph (left as it is), or of its outline.
  Image render(FT_Glyph source, int outline) {
    Image img;
    FT_Glyph glyph = nullptr;
    // Stroking and rendering replace the glyph they are given, and imagesOf() may render the same
    // source twice, so the work is done on a copy.
    if (FT_Glyph_Copy(source, &glyph) != 0) return img;
    if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (!stroker && FT_Stroker_New(library, &stroker) != 0) stroker = nullptr;
      if (stroker) {
        // The radius is 26.6: an outline of 2 is 128, which reaches 2 pixels out from the glyph's
        // edge.
        FT_Stroker_Set(stroker, FT_Fixed(outline) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&glyph, stroker, 1);
      }
    }
    // On success this frees the glyph it replaces; on failure the old one is still ours to free.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
      FT_Done_Glyph(glyph);
      return img;
    }
    const auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap* bm = &bg->bitmap;
    img.left = bg->left;
    img.top = bg->top;
    img.w = int(bm->width);
    img.h = img.w == 0 ? 0 : int(bm->rows);
    // Zeroed first, so a pixel format not handled below comes out as no coverage.
    img.cov.assign(std::size_t(img.w) * std::size_t(img.h), 0);
    for (int y = 0; y < img.h; ++y) {
      const std::uint8_t* src = bm->buffer + std::ptrdiff_t(y) * bm->pitch;
      std::uint8_t* dst = img.cov.data() + std::size_t(y) * std::size_t(img.w);
      if (bm->pixel_mode == FT_PIXEL_MODE_GRAY && bm->num_grays == 256) {
        std::memcpy(dst, src, std::size_t(img.w));
      } else if (bm->pixel_mode == FT_PIXEL_MODE_MONO) {
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
        for (int x = 0; x < img.w; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
      } else if (bm->pixel_mode == FT_PIXEL_MODE_GRAY && bm->num_grays > 1) {
        // Stretches fewer grey levels to 0..255: with 16 levels, 15 becomes 255 and 7 becomes 119.
        for (int x = 0; x < img.w; ++x) dst[x] = std::uint8_t(std::min(255, src[x] * 255 / (bm->num_grays - 1)));
      }
    }
    FT_Done_Glyph(glyph);
    return img;
  }

  // Called only for keys not in `images`, so no image is counted twice. Pointers to other images
  // survive the insertion, which lets imagesOf() hold the body while it adds the outline.
  const Image* keep(std::uint64_t key, Image img) {
    imageBytes += img.cov.size() + sizeof(Image) + 32;
    return &images.insert_or_assign(key, std::move(img)).first->second;
  }

  // The glyph's coverage at the active size of `f`, and with `outline` > 0 its outline's:
  // both made from one load of the glyph.
  std::pair<const Image*, const Image*> imagesOf(File& f, int fi, FT_UInt index, int outline) {
    const std::uint64_t bodyKey = glyphKey(fi, f.active, index, 0), outlineKey = glyphKey(fi, f.active, index, outline);
    auto b = images.find(bodyKey);
    auto o = outline > 0 ? images.find(outlineKey) : images.end();
    const Image* body = b != images.end() ? &b->second : nullptr;
    const Image* line = o != images.end() ? &o->second : nullptr;
    if (body && (outline == 0 || line)) return {body, line};
    FT_Glyph loaded = nullptr;
    if (auto p = pending.find(bodyKey); p != pending.end()) {
      loaded = p->second;
      // The glyph now belongs to this call, which frees it at the end; left in the map,
      // dropPending() would free it again.
      pending.erase(p);
    } else {
      // On failure the caller gets what was cached, possibly null, and draw() tests both pointers.
      if (FT_Load_Glyph(f.face, index, kLoadFlags) != 0) return {body, line};
      glyphs.try_emplace(bodyKey, slotMetrics(f.face->glyph));
      if (FT_Get_Glyph(f.face->glyph, &loaded) != 0) return {body, line};
    }
    if (!body) body = keep(bodyKey, render(loaded, 0));
    if (outline > 0 && !line) line = keep(outlineKey, render(loaded, outline));
    FT_Done_Glyph(loaded);
    return {body, line};
  }

  // File numbers handed out before are void after this. The widths must go too, since their keys
  // hold numbers that the next files will reuse. Pointers are reset, so close() followed by the
  // destructor is harmless.
  void closeAll() {
    dropPending();
    images.clear();
    glyphs.clear();
    widths.clear();
    imageBytes = 0;
    sizeCount = 0;
    for (auto& f : files) {
#if GEMFALL_HARFBUZZ
      // The HarfBuzz font holds its own reference to the face, so both it and the face's own must
      // be released before the library goes.
      if (f->hb) hb_font_destroy(f->hb);
#endif
      if (f->face) FT_Done_Face(f->face);  // its sizes with it
    }
    files.clear();
#if GEMFALL_HARFBUZZ
    if (buffer) hb_buffer_destroy(buffer);
    buffer = nullptr;
#endif
    if (stroker) FT_Stroker_Done(stroker);
    stroker = nullptr;
    if (library) FT_Done_FreeType(library);
    library = nullptr;
  }
};

TextRaster::TextRaster() : impl_(std::make_unique<Impl>()) {}
TextRaster::~TextRaster() { impl_->closeAll(); }
void TextRaster::close() { impl_->closeAll(); }

int TextRaster::open(const std::filesystem::path& path) {
  Impl& m = *impl_;
  // A known path gets its old number, or -1 again if it failed: the disk is not tried twice until
  // close().
  for (std::size_t i = 0; i < m.files.size(); ++i)
    if (m.files[i]->path == path) return m.files[i]->face ? int(i) : -1;
  if (!m.ready()) return -1;
  auto f = std::make_unique<Impl::File>();
  f->path = path;
  if (m.files.size() >= 255 || FT_New_Face(m.library, path.c_str(), 0, &f->face) != 0) {
    f->face = nullptr;
    Log::error("font cannot be opened: " + path.string());
    m.files.push_back(std::move(f));
    return -1;
  }
  FT_Face face = f->face;
  // The Unicode character map SDL2_ttf would pick: UCS-4 first, then the BMP ones.
  FT_CharMap found = nullptr;
  for (int i = 0; i < face->num_charmaps && !found; ++i)
    if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) found = face->charmaps[i];
  for (int i = 0; i < face->num_charmaps && !found; ++i) {
    const FT_CharMap c = face->charmaps[i];
    if ((c->platform_id == 3 && (c->encoding_id == 1 || c->encoding_id == 0)) || (c->platform_id == 2 && c->encoding_id == 1) ||
        c->platform_id == 0)
      found = c;
  }
  // With no match, the map FreeType chose when it opened the face stays.
  if (found) FT_Set_Charmap(face, found);
  f->kerning = FT_HAS_KERNING(face);
#if GEMFALL_HARFBUZZ
  f->hb = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(f->hb, kLoadFlags);
#endif
  m.files.push_back(std::move(f));
  return int(m.files.size() - 1);
}

TextRaster::Metrics TextRaster::metrics(int fi, int px) {
  Impl::File* f = impl_->file(fi);
  if (!f || !f->face) return {};
  if (auto it = f->metrics.find(px); it != f->metrics.end()) return it->second;
  if (!impl_->use(*f, px)) return {};
  const FT_Face face = f->face;
  Metrics out;
  if (FT_IS_SCALABLE(face)) {
    // Works from the font's design units: at 20 px, an ascender of 1900 in a 2048-unit em is about
    // 1188 in 26.6, so 19 pixels. The descender normally stays negative.
    const FT_Fixed scale = face->size->metrics.y_scale;
    out.ascent = ceil26(FT_MulFix(face->ascender, scale));
    out.descent = ceil26(FT_MulFix(face->descender, scale));
    out.height = ceil26(FT_MulFix(face->ascender - face->descender, scale));
    out.lineSkip = ceil26(FT_MulFix(face->height, scale));
  } else {
    // A bitmap-only font has no scale to apply, so the size's own metrics are used.
    out.ascent = ceil26(face->size->metrics.ascender);
    out.descent = ceil26(face->size->metrics.descender);
    out.height = out.lineSkip = ceil26(face->size->metrics.height);
  }
  f->metrics.emplace(px, out);
  return out;
}

bool TextRaster::provides(int fi, char32_t c) {
  Impl::File* f = impl_->file(fi);
  // Index 0 is the font's missing-glyph box. No size needs to be active for this.
  return f && f->face && impl_->index(*f, c) != 0;
}

void TextRaster::shape(int fi, int px, std::string_view text, Line& out) {
  out.glyphs.clear();
  out.w = out.h = out.xstart = out.ystart = 0;
  Impl& m = *impl_;
  Impl::File* f = m.file(fi);
  if (!f || !f->face) return;
  const Metrics fm = metrics(fi, px);
  // Still needed after metrics(), which returns a cached answer without activating the size.
  if (!m.use(*f, px)) return;
  if (m.glyphs.size() > kMetricsMax) m.glyphs.clear();  // every language at many sizes
  // The box starts as the font's full height and no width, so an empty text gives w 0 and h
  // fm.height; glyphs can only enlarge it.
  int minx = 0, maxx = 0, miny = 0, maxy = fm.height;
  long x = 0;
  // Adds a glyph with its pen at (gx, gy), gy being the baseline counted down from the line's top.
  // False means the glyph did not load, and the line ends before it.
  auto place = [&](FT_UInt index, long gx, long gy) {
    const GlyphMetrics* g = m.metricsOf(*f, fi, index);
    if (!g) return false;
    out.glyphs.push_back({index, int(gx), int(gy)});
    const int left = floor26(gx) + g->left, top = floor26(gy) - g->top;
    minx = std::min(minx, left);
    maxx = std::max(maxx, left + g->width);
    miny = std::min(miny, top);
    maxy = std::max(maxy, top + g->rows);
    return true;
  };
#if GEMFALL_HARFBUZZ
  if (!m.buffer) m.buffer = hb_buffer_create();
  hb_buffer_t* buf = m.buffer;
  // Clearing also resets direction and script, so both are set again for each line.
  hb_buffer_clear_contents(buf);
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, HB_SCRIPT_UNKNOWN);
  hb_buffer_add_utf8(buf, text.data(), int(text.size()), 0, int(text.size()));
  hb_shape(f->hb, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  long y = 0;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, `codepoint` holds a glyph index. HarfBuzz counts y upwards and the line
    // downwards, hence the minus.
    if (!place(info[i].codepoint, x + pos[i].x_offset, y + long(fm.ascent) * 64 - pos[i].y_offset)) break;
    x += pos[i].x_advance;
    y += pos[i].y_advance;
  }
  // The pen's end counts as well as the ink, so a trailing space widens the line.
  maxx = std::max(maxx, floor26(x));
#else
  // FreeType's own kerning, whole pixels (its "smart" mode with the hinter's side deltas).
  long advance = 0;
  FT_UInt prev = 0;
  int prevDelta = 0;
  bool first = true;
  for (char32_t c : decodeUtf8(text)) {
    if (c == 0xFEFF || c == 0xFFFE) continue;
    const FT_UInt index = m.index(*f, c);
    const GlyphMetrics* g = m.metricsOf(*f, fi, index);
    if (!g) break;
    // Each advance is added when the next glyph comes; the last one is added after the loop.
    x += advance;
    advance = g->advance;
    if (f->kerning) {
      if (prev && index) {
        FT_Vector delta;
        FT_Get_Kerning(f->face, prev, index, FT_KERNING_UNFITTED, &delta);
        x += delta.x;
      }
      prev = index;
    }
    if (first) {
      first = false;
    } else if (prevDelta - g->lsbDelta > 32) {
      x -= 64;
    } else if (prevDelta - g->lsbDelta < -31) {
      x += 64;
    }
    prevDelta = g->rsbDelta;
    // Rounds to the nearest whole pixel: 100 becomes 128, that is 2 pixels.
    x = (x + 32) & -64;
    if (!place(index, x, long(fm.ascent) * 64)) break;
  }
  maxx = std::max(maxx, floor26(x + advance));
#endif
  // If the first glyph reaches 2 pixels left of the pen, minx is -2: the origin moves to 2 and the
  // box grows by 2.
  out.xstart = minx < 0 ? -minx : 0;
  out.ystart = miny < 0 ? -miny : 0;
  out.w = maxx - minx;
  out.h = maxy - miny;
}

int TextRaster::width(int file, int px, std::string_view text) {
  Impl& m = *impl_;
  std::string& key = m.widthKey;
  // Both numbers go in as raw bytes of fixed length, so the text after them cannot be confused
  // with them.
  key.assign(reinterpret_cast<const char*>(&file), sizeof file);
  key.append(reinterpret_cast<const char*>(&px), sizeof px);
  key.append(text);
  if (auto it = m.widths.find(key); it != m.widths.end()) return it->second;
  // Kept between calls so that its glyph array is not allocated anew for every text.
  thread_local Line line;
  shape(file, px, text, line);
  if (m.widths.size() >= kWidthsMax) m.widths.clear();
  m.widths.emplace(key, line.w);
  return line.w;
}

namespace {
void layOver(const Image& img, const TextRaster::Canvas& c, int gx, int gy) {
  if (img.w == 0 || !c.px) return;
  // An image 10 wide at gx = -3 on a canvas 5 wide covers columns 0 to 4, read from its column 3
  // on.
  const int x1 = std::max(gx, 0), x2 = std::min(gx + img.w, c.w);
  const int y1 = std::max(gy, 0), y2 = std::min(gy + img.h, c.h);
  for (int y = y1; y < y2; ++y) {
    const std::uint8_t* src = img.cov.data() + std::size_t(y - gy) * std::size_t(img.w) + std::size_t(x1 - gx);
    std::uint8_t* dst = c.px + std::ptrdiff_t(y) * c.pitch + x1;
    // Overlaps of 128 and 64 give 192; or-ing bytes cannot pass 255.
    for (int x = 0; x < x2 - x1; ++x) dst[x] |= src[x];
  }
}
}  // namespace

// `line` must have been shaped with the same file and size: its indices belong to that font and
// its positions to that size.
void TextRaster::draw(int fi, int px, const Line& line, const Canvas& body, int x, int y, int outlinePx, const Canvas& outline, int ox,
                      int oy) {
  Impl& m = *impl_;
  Impl::File* f = m.file(fi);
  if (!f || !f->face || line.glyphs.empty() || !m.use(*f, px)) return;
  // Tested once a call, so a single line may exceed the budget until the next draw.
  if (m.imageBytes > kImageBudget) {
    m.images.clear();
    m.imageBytes = 0;
  }
  const int o = outline.px ? std::clamp(outlinePx, 0, 255) : 0;
  for (const Line::Glyph& g : line.glyphs) {
    const auto [bi, oi] = m.imagesOf(*f, fi, g.index, o);
    // With x 10, xstart 2, a pen at 640 and left 1, the image starts at column 10 + 2 + 10 + 1 =
    // 23.
    if (bi && body.px) layOver(*bi, body, x + line.xstart + floor26(g.x) + bi->left, y + line.ystart + floor26(g.y) - bi->top);
    // The outline's box starts o pixels further out than the body's, so o is added to keep both
    // pens on the same spot when ox is x - o.
    if (oi) layOver(*oi, outline, ox + line.xstart + o + floor26(g.x) + oi->left, oy + line.ystart + o + floor26(g.y) - oi->top);
  }
}

void TextRaster::draw(int file, int px, const Line& line, const Canvas& body, int x, int y) {
  draw(file, px, line, body, x, y, 0, Canvas{}, 0, 0);
}

TextRaster::Counts TextRaster::counts() const {
  Counts out;
  // Includes the files that failed to open.
  out.files = impl_->files.size();
  out.sizes = impl_->sizeCount;
  out.glyphs = impl_->glyphs.size();
  out.images = impl_->images.size();
  out.imageBytes = impl_->imageBytes;
  return out;
}

}  // namespace gf
