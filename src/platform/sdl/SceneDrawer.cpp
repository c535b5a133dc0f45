#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <thread>
#include <typeinfo>

#include "art/PanelSlices.h"
#include "art/Pictures.h"
#include "platform/Engine.h"
#include "platform/Heap.h"
#include "platform/Log.h"
#include "platform/i18n/Translate.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Sprite.h"

namespace gf {
namespace {

// Freed pages are handed back to the system once this many bytes of pictures have gone.
constexpr std::size_t kGiveBackAfter = 1u << 20;
constexpr std::uint64_t kKeepText = 300;          // frames a text survives unused
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;  // the browser build has no threads to start
#else
constexpr bool kThreads = true;
#endif

// Pictures are drawn at a few sizes only, so that a scale tween reuses textures.
int bucket(float px) {
  static constexpr int kSteps[] = {8,   12,  16,  20,  24,  32,  40,  48,  56,  64,  72,  80,  96,  112, 128, 144, 160,
                                   192, 224, 256, 288, 320, 384, 448, 512, 576, 640, 768, 896, 1024, 1280, 1536, 2048};
  for (int s : kSteps)
    if (float(s) >= px) return s;
  return 2048;
}

bool additive(std::string_view name) {
  for (std::string_view n : {"fx/spark", "fx/glow", "fx/flare", "fx/beamH", "fx/beamV", "fx/lightning", "fx/ring", "fx/star", "fx/sweepH",
                             "fx/sweepV", "fx/blast"})
    if (name == n) return true;
  return name == "fx/flash" || name.starts_with("fx/flash/");
}

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

namespace {
bool composited(const SDL_Surface* s) {
  return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u && s->format->Gmask == 0x0000FF00u &&
         s->format->Bmask == 0x000000FFu;
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SDL_Surface* target) : r_(renderer) {
  if (composited(target)) surface_ = target;
}

bool SceneDrawer::retarget(SDL_Renderer* renderer, SDL_Surface* target) {
  if (!surface_ || !renderer || !composited(target)) return false;
  r_ = renderer;
  surface_ = target;
  return true;
}

SceneDrawer::~SceneDrawer() {
  for (auto& [k, t] : pictures_) release(t);
  for (auto& [k, t] : texts_) release(t.pic);
  fonts_.close();
}

void SceneDrawer::release(Texture& t) {
  if (t.tex) SDL_DestroyTexture(t.tex);
  t.tex = nullptr;
  t.pic = {};
}

SceneDrawer::Texture SceneDrawer::makeTexture(const std::uint32_t* argb, int w, int h, int pitchBytes, bool add) {
  Texture t;
  t.w = w;
  t.h = h;
  t.add = add;
  if (surface_) {
    t.pic = soft::fromArgb(argb, w, h, pitchBytes);
    t.bytes = t.pic.bytes();
    return t;
  }
  t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t.tex) {
    Log::error(std::string("texture cannot be made: ") + SDL_GetError());
    return t;
  }
  // The renderers' native layout, so the software path blits without converting.
  SDL_UpdateTexture(t.tex, nullptr, argb, pitchBytes);
  SDL_SetTextureBlendMode(t.tex, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
  t.bytes = std::size_t(w) * std::size_t(h) * 4;
  return t;
}

void SceneDrawer::setClip(const SDL_Rect* r) {
  if (!surface_) {
    SDL_RenderSetClipRect(r_, r);
    return;
  }
  clip_ = r ? soft::Rect{r->x, r->y, r->w, r->h} : soft::Rect{0, 0, target_.w, target_.h};
}

namespace {
soft::Tint tintOf(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
}  // namespace

void SceneDrawer::blitExact(Texture& t, const SDL_Rect& src, int x, int y, Color tint, bool opaque) {
  if (surface_) {
    const soft::Blend b = t.add ? soft::Blend::Add : opaque && tint.a >= 1 ? soft::Blend::Copy : soft::Blend::Over;
    soft::copy(target_, clip_, t.pic, {src.x, src.y, src.w, src.h}, x, y, tintOf(tint), b);
    return;
  }
  SDL_SetTextureColorMod(t.tex, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(t.tex, byte(tint.a));
  if (opaque) SDL_SetTextureBlendMode(t.tex, tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect dst{x, y, src.w, src.h};
  SDL_RenderCopy(r_, t.tex, &src, &dst);
}

void SceneDrawer::blitPlaced(Texture& t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* pivot, int flip,
                             Color tint, bool opaque) {
  const SDL_Rect whole{0, 0, t.w, t.h};
  const SDL_Rect& s = src ? *src : whole;
  if (surface_) {
    // Drawn at its own size on whole pixels: a plain copy.
    if (std::abs(angle) < 0.01 && flip == 0 && dst.w == float(s.w) && dst.h == float(s.h) && dst.x == std::floor(dst.x) &&
        dst.y == std::floor(dst.y)) {
      blitExact(t, s, int(dst.x), int(dst.y), tint, opaque);
      return;
    }
    soft::Placement at;
    at.x = dst.x, at.y = dst.y, at.w = dst.w, at.h = dst.h;
    at.angleDeg = float(angle);
    at.pivotX = pivot ? pivot->x : dst.w * 0.5f;
    at.pivotY = pivot ? pivot->y : dst.h * 0.5f;
    at.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    at.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    soft::draw(target_, clip_, t.pic, {s.x, s.y, s.w, s.h}, at, tintOf(tint), t.add ? soft::Blend::Add : soft::Blend::Over);
    return;
  }
  SDL_SetTextureColorMod(t.tex, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(t.tex, byte(tint.a));
  if (opaque) SDL_SetTextureBlendMode(t.tex, tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (std::abs(angle) < 0.01 && flip == 0) SDL_RenderCopyF(r_, t.tex, src, &dst);
  else SDL_RenderCopyExF(r_, t.tex, src, &dst, angle, pivot, SDL_RendererFlip(flip));
}

bool SceneDrawer::loadFonts(const std::vector<std::filesystem::path>& dirs) { return fonts_.load(dirs); }

namespace {
// A picture's pixels as the drawer keeps them, 0xAARRGGBB words: premultiplied for its own
// blitter, straight for SDL's textures (uploaded, then dropped). Drawn a band of rows at a
// time straight into them, so that the picture is never held twice.
soft::Picture drawPixels(const std::string& name, int w, int h, bool premultiply) {
  soft::Picture p;
  p.w = std::clamp(w, 1, 4096), p.h = std::clamp(h, 1, 4096);
  p.px.resize(std::size_t(p.w) * std::size_t(p.h));
  art::drawPictureRows(name, p.w, p.h, [&](int y0, int rows, const std::uint8_t* rgba) {
    std::uint32_t* out = p.px.data() + std::size_t(y0) * std::size_t(p.w);
    const std::size_t n = std::size_t(rows) * std::size_t(p.w);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* q = rgba + i * 4;
      const std::uint32_t a = q[3];
      if (a == 255 || !premultiply) {
        out[i] = (a << 24) | (std::uint32_t(q[0]) << 16) | (std::uint32_t(q[1]) << 8) | q[2];
        continue;
      }
      auto pm = [&](std::uint32_t c) { return (c * a + 127) / 255; };
      out[i] = (a << 24) | (pm(q[0]) << 16) | (pm(q[1]) << 8) | pm(q[2]);
    }
  });
  return p;
}

// A picture's key in the cache at one size: "name@WxH".
std::string sizeKey(const std::string& name, int w, int h) {
  std::string key = name;
  key += '@';
  key += std::to_string(w);
  key += 'x';
  key += std::to_string(h);
  return key;
}
}  // namespace

SceneDrawer::Texture* SceneDrawer::picture(const std::string& name, int w, int h) {
  std::string key = sizeKey(name, w, h);
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    ++stats_.made;
    soft::Picture px;
    if (auto pre = premade_.find(key); pre != premade_.end()) {
      px = std::move(pre->second);
      premade_.erase(pre);
    } else {
      makeRoom(std::size_t(w) * std::size_t(h) * 4);
      px = drawPixels(name, w, h, surface_ != nullptr);
    }
    if (!opaque_.count(name)) opaque_.emplace(name, additive(name) ? -1.f : art::isOpaque(name) ? 0.f : opaqueInset(px));
    Texture t;
    if (surface_) {
      t.w = px.w, t.h = px.h, t.add = additive(name);
      t.pic = std::move(px);
      t.bytes = t.pic.bytes();
    } else {
      t = makeTexture(px.px.data(), px.w, px.h, px.w * 4, additive(name));
    }
    bytes_ += t.bytes;
    t.name = name;
    it = pictures_.emplace(std::move(key), std::move(t)).first;
    versions_[name].push_back(&it->second);
  }
  it->second.used = frame_;
  return it->second.ok() ? &it->second : nullptr;
}

SceneDrawer::Text* SceneDrawer::text(const std::vector<std::string>& lines, int face, int px, bool bold, int outlinePx, int align,
                                     Color fill, Color edge) {
  std::string key;
  for (const auto& l : lines) key += l, key += '\n';
  key += '\x1f';
  key += std::to_string(face) + "f" + std::to_string(px) + (bold ? "b" : "r") + std::to_string(outlinePx) + "a" + std::to_string(align);
  if (outlinePx > 0) {
    // An outlined text is one picture in its two colours (its opacity is the tint's).
    char colours[24];
    std::snprintf(colours, sizeof colours, "#%02x%02x%02x%02x%02x%02x%02x", byte(fill.r), byte(fill.g), byte(fill.b), byte(edge.r), byte(edge.g),
                  byte(edge.b), byte(edge.a));
    key += colours;
  }
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.pic.used = frame_;
    return &it->second;
  }
  ++stats_.textsMade;
  FontBook::Coverage body, outline;
  if (!fonts_.render(lines, face, px, bold, outlinePx, align, body, outlinePx > 0 ? &outline : nullptr)) return nullptr;
  Text out;
  out.w = body.w;
  out.h = body.h;
  out.pic = outlinePx > 0 ? outlinedTexture(body, outline, outlinePx, fill, edge) : textTexture(body);
  out.outlinePx = outlinePx;
  out.pic.used = frame_;
  return &texts_.emplace(std::move(key), out).first->second;
}

// White text of the coverage's opacity: premultiplied for the compositor, straight for SDL.
SceneDrawer::Texture SceneDrawer::textTexture(const FontBook::Coverage& c) {
  if (c.w <= 0 || c.h <= 0) return {};
  if (surface_) {
    Texture t;
    t.w = c.w;
    t.h = c.h;
    t.pic.w = c.w;
    t.pic.h = c.h;
    t.pic.px.resize(c.px.size());
    for (std::size_t i = 0; i < c.px.size(); ++i) t.pic.px[i] = std::uint32_t(c.px[i]) * 0x01010101u;
    t.bytes = t.pic.bytes();
    return t;
  }
  std::vector<std::uint32_t> argb(c.px.size());
  for (std::size_t i = 0; i < c.px.size(); ++i) argb[i] = std::uint32_t(c.px[i]) << 24 | 0x00FFFFFFu;
  return makeTexture(argb.data(), c.w, c.h, c.w * 4, false);
}

// The text in `fill` laid over its outline in `edge` (the outline's canvas, `pad` larger on
// every side): one picture and one copy in place of two, the same pixels where it is opaque.
SceneDrawer::Texture SceneDrawer::outlinedTexture(const FontBook::Coverage& body, const FontBook::Coverage& outline, int pad, Color fill,
                                                  Color edge) {
  const int w = outline.w, h = outline.h;
  if (w <= 0 || h <= 0) return {};
  const std::uint32_t fr = byte(fill.r), fg = byte(fill.g), fb = byte(fill.b);
  const std::uint32_t er = byte(edge.r), eg = byte(edge.g), eb = byte(edge.b), ea = byte(edge.a);
  std::vector<std::uint32_t> argb(std::size_t(w) * std::size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const int by = y - pad;
    const std::uint8_t* orow = outline.px.data() + std::size_t(y) * std::size_t(w);
    const std::uint8_t* brow = by >= 0 && by < body.h ? body.px.data() + std::size_t(by) * std::size_t(body.w) : nullptr;
    std::uint32_t* out = argb.data() + std::size_t(y) * std::size_t(w);
    for (int x = 0; x < w; ++x) {
      const int bx = x - pad;
      const std::uint32_t b = brow && bx >= 0 && bx < body.w ? brow[bx] : 0;
      const std::uint32_t o = (orow[x] * ea + 127) / 255 * (255 - b) / 255;  // the outline seen around the letters
      const std::uint32_t a = b + o;
      if (a == 0) continue;
      // Premultiplied for the compositor, straight for SDL's textures.
      const std::uint32_t d = surface_ ? 255 : a;
      out[x] = a << 24 | (fr * b + er * o + d / 2) / d << 16 | (fg * b + eg * o + d / 2) / d << 8 | (fb * b + eb * o + d / 2) / d;
    }
  }
  if (!surface_) return makeTexture(argb.data(), w, h, w * 4, false);
  Texture t;
  t.w = t.pic.w = w;
  t.h = t.pic.h = h;
  t.pic.px = std::move(argb);
  t.bytes = t.pic.bytes();
  return t;
}

Vec2 SceneDrawer::toScreen(Vec3 w) const { return {(w.x - camPos_.x) * ppu_ + halfW_, halfH_ - (w.y - camPos_.y) * ppu_}; }

// What a component is to the drawer depends only on its type: found once per type, and kept
// where the next look finds it at once (a few types make up a scene).
SceneDrawer::Drawn SceneDrawer::kindOf(const Component& c) {
  const std::type_info* t = &typeid(c);
  auto& hint = kindHints_[(reinterpret_cast<std::uintptr_t>(t) >> 4) % kindHints_.size()];
  if (hint.first == t) return hint.second;
  if (auto it = kinds_.find(t); it != kinds_.end()) {
    hint = *it;
    return it->second;
  }
  Drawn k = Drawn::None;
  if (dynamic_cast<const Sprite*>(&c)) k = Drawn::Sprite;
  else if (dynamic_cast<const Label*>(&c)) k = Drawn::Label;
  else if (dynamic_cast<const ParticleBurst*>(&c)) k = Drawn::Burst;
  else if (dynamic_cast<const ClipRect*>(&c)) k = Drawn::Clip;
  kinds_.emplace(t, k);
  hint = {t, k};
  return k;
}

namespace {
// An object's local matrix, the same numbers as localMatrix(), without its sine and cosine
// when it is not turned (most objects are not).
Affine localOf(const SceneObject& o) {
  const float r = o.localRotation() * 3.14159265358979f / 180.f;
  if (r != 0) return o.localMatrix();
  const Vec3 t = o.localPosition(), s = o.localScale();
  Affine m;
  m.a = s.x, m.b = r * s.x;  // cos 0 = 1, sin ±0 = ±0
  m.c = -r * s.y, m.d = s.y;
  m.tx = t.x, m.ty = t.y, m.tz = t.z, m.sz = s.z;
  return m;
}

// SDL_HasIntersection without the call: both non-empty and overlapping.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void SceneDrawer::collect(const SceneObject& o, const Affine& parent, float parentAlpha, int& seq, SDL_Rect clip) {
  if (!o.activeSelf()) return;
  const Affine m = parent * localOf(o);
  const float alpha = parentAlpha * o.opacity();
  const ClipRect* cr = nullptr;
  for (const auto& c : o.components())
    if (kindOf(*c) == Drawn::Clip) {
      cr = static_cast<const ClipRect*>(c.get());
      break;
    }
  if (cr && cr->enabled) {
    // The rectangle's corners on screen, and their bounding box, within any outer clip.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const Vec2 p = toScreen(m.apply({cr->centre.x + sx * cr->size.x, cr->centre.y + sy * cr->size.y, 0}));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
    SDL_Rect r{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
    r.w = std::max(0, int(std::lround(x1)) - r.x);
    r.h = std::max(0, int(std::lround(y1)) - r.y);
    if (clip.w >= 0 && !SDL_IntersectRect(&clip, &r, &r)) r = {0, 0, 0, 0};
    clip = r;
  }
  const std::size_t first = items_.size();
  for (const auto& c : o.components()) {
    if (!c->enabled) continue;
    switch (kindOf(*c)) {
      case Drawn::Sprite: {
        const auto* s = static_cast<const Sprite*>(c.get());
        if (s->visible) items_.push_back({m.tz, s->sortOrder, seq++, Item::SpriteItem, s, m, 0, alpha});
        break;
      }
      case Drawn::Label: {
        const auto* l = static_cast<const Label*>(c.get());
        if (l->visible && !l->text.empty()) items_.push_back({m.tz, l->sortOrder, seq++, Item::LabelItem, l, m, 0, alpha});
        break;
      }
      case Drawn::Burst: {
        const auto* b = static_cast<const ParticleBurst*>(c.get());
        if (b->visible && b->alive()) items_.push_back({m.tz, b->sortOrder, seq++, Item::BurstItem, b, m, 0, alpha});
        break;
      }
      default: break;
    }
  }
  for (std::size_t i = first; i < items_.size(); ++i) items_[i].clip = clip;
  for (const auto& ch : o.children()) collect(*ch, m, alpha, seq, clip);
}

namespace {
// A digest of what an item shows, a 64-bit word to a step: two floats, eight bytes of a
// name (a change check over hundreds of items a frame, not a hash for tables).
struct Digest {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  void word(std::uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 29;
  }
  static std::uint64_t bits(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
  }
  void f(float a, float b) { word(bits(a) | bits(b) << 32); }
  void i(int a, int b) { word(std::uint64_t(std::uint32_t(a)) | std::uint64_t(std::uint32_t(b)) << 32); }
  void color(const Color& c) { f(c.r, c.g), f(c.b, c.a); }
  void text(std::string_view t) {
    std::size_t k = 0;
    for (; k + 8 <= t.size(); k += 8) {
      std::uint64_t w;
      std::memcpy(&w, t.data() + k, 8);
      word(w);
    }
    std::uint64_t last = std::uint64_t(t.size()) << 56;  // the rest, and the length
    for (int j = 0; k < t.size(); ++k, j += 8) last ^= std::uint64_t(static_cast<unsigned char>(t[k])) << j;
    word(last);
  }
};

// Whole pixels below and above (the screen's coordinates are far inside int's range).
int floorPx(float v) {
  const int i = int(v);
  return i - (float(i) > v);
}
int ceilPx(float v) {
  const int i = int(v);
  return i + (float(i) < v);
}

SDL_Rect around(Vec2 c, float rx, float ry) {
  const int x0 = floorPx(c.x - rx) - 2, y0 = floorPx(c.y - ry) - 2;
  const int x1 = ceilPx(c.x + rx) + 2, y1 = ceilPx(c.y + ry) + 2;
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}
}  // namespace

// The smallest inset, as a share of the width and height on every side, inside which the
// picture is wholly opaque; -1 when no such rectangle holds most of it.
float SceneDrawer::opaqueInset(const soft::Picture& img) {
  const int w = img.w, h = img.h;
  if (w < 4 || h < 4) return -1;
  // Per row: the first and last opaque pixel, and whether everything between is opaque.
  std::vector<int> first(std::size_t(h), w), last(std::size_t(h), -1);
  std::vector<char> solid(std::size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = &img.px[std::size_t(y) * std::size_t(w)];
    int n = 0, f = w, l = -1;
    for (int x = 0; x < w; ++x)
      if (row[x] >= 0xFF000000u) {
        ++n;
        f = std::min(f, x);
        l = x;
      }
    first[std::size_t(y)] = f;
    last[std::size_t(y)] = l;
    solid[std::size_t(y)] = l >= f && n == l - f + 1;
  }
  for (float t = 0; t <= 0.25f; t += 0.01f) {
    const int ix = int(std::ceil(t * float(w))), iy = int(std::ceil(t * float(h)));
    bool ok = true;
    for (int y = iy; y < h - iy && ok; ++y)
      ok = solid[std::size_t(y)] && first[std::size_t(y)] <= ix && last[std::size_t(y)] >= w - 1 - ix;
    if (ok) return t;
  }
  return -1;
}

void SceneDrawer::hideCovered() {
  // Back to front is the drawing order; walking it front to back, anything that lies wholly
  // inside an opaque picture drawn over it cannot be seen: its changes are not changes.
  // (Items are told apart by their place in the scene, so the order is total; last frame's
  // order, when it still holds, is not sorted again.)
  auto before = [&](std::size_t a, std::size_t b) { return drawnBefore(items_[a], items_[b]); };
  if (order_.size() != items_.size() || !std::is_sorted(order_.begin(), order_.end(), before)) {
    order_.resize(items_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), before);
  }
  covers_.clear();
  for (std::size_t k = order_.size(); k-- > 0;) {
    Item& it = items_[order_[k]];
    const SDL_Rect& b = it.bounds;
    bool covered = false;
    for (const SDL_Rect& c : covers_)
      if (b.x >= c.x && b.y >= c.y && b.x + b.w <= c.x + c.w && b.y + b.h <= c.y + c.h) {
        covered = true;
        break;
      }
    if (covered) {
      it.hash = it.rest = 0x9e3779b97f4a7c15ULL ^ it.kind;  // the same whatever it shows
      continue;
    }
    if (it.kind != Item::SpriteItem || it.clip.w >= 0 || covers_.size() >= 8) continue;
    const auto& s = *static_cast<const Sprite*>(it.what);
    if (s.color.a < 1 || it.alpha < 1 || s.fill < 1 || it.world.b != 0 || it.world.c != 0) continue;
    auto o = opaque_.find(s.picture);
    if (o == opaque_.end() || o->second < 0) continue;
    const float w = std::abs(s.size.x) * std::abs(it.world.a) * ppu_, h = std::abs(s.size.y) * std::abs(it.world.d) * ppu_;
    const float inset = o->second + 0.02f;  // room for the filtering of a scaled picture
    const float rx = w * (0.5f - inset) - 2, ry = h * (0.5f - inset) - 2;
    if (rx < 8 || ry < 8) continue;
    const Vec2 c = toScreen(it.world.apply({0, 0, 0}));
    const int x0 = int(std::ceil(c.x - rx)) + 1, y0 = int(std::ceil(c.y - ry)) + 1;
    const int x1 = int(std::floor(c.x + rx)) - 1, y1 = int(std::floor(c.y + ry)) - 1;
    if (x1 > x0 && y1 > y0) covers_.push_back({x0, y0, x1 - x0, y1 - y0});
  }
}

void SceneDrawer::describe(Item& it) {
  Digest h;
  h.i(it.kind, it.order);
  h.f(it.alpha, it.world.a), h.f(it.world.b, it.world.c), h.f(it.world.d, it.world.tx), h.f(it.world.ty, it.world.tz);
  const Vec2 c = toScreen(it.world.apply({0, 0, 0}));
  switch (it.kind) {
    case Item::SpriteItem: {
      const auto& s = *static_cast<const Sprite*>(it.what);
      h.text(s.picture);
      h.f(s.size.x, s.size.y);
      h.color(s.color);
      it.fill = s.fill;
      const float w = std::abs(s.size.x) * it.world.scaleX() * ppu_, hh = std::abs(s.size.y) * it.world.scaleY() * ppu_;
      if (it.world.b == 0 && it.world.c == 0) {
        it.bounds = around(c, 0.5f * w, 0.5f * hh);  // square to the screen: its own rectangle
        it.fillLeft = c.x - 0.5f * w, it.fillWidth = w;
      } else {
        const float r = 0.5f * std::sqrt(w * w + hh * hh);  // turned: whatever the turn
        it.bounds = around(c, r, r);
      }
      break;
    }
    case Item::LabelItem: {
      const auto& l = *static_cast<const Label*>(it.what);
      h.text(l.text);
      h.text(l.lang);
      const unsigned language = i18n::generation();  // the same text may be drawn with another font
      h.i(int(language), int(l.align) | (l.bold ? 4 : 0));
      h.f(l.fontSize, l.outline);
      h.color(l.color), h.color(l.outlineColor);
      std::size_t lines = 1, longest = 0, run = 0;
      for (char ch : l.text) {
        if (ch == '\n') ++lines, run = 0;
        else longest = std::max(longest, ++run);
      }
      // Generous: a glyph is at most about a line high, and the box may hang either side of
      // the anchor by its alignment.
      const float px = l.fontSize * it.world.scaleY() * ppu_ * (1 + 2 * l.outline);
      float w = px * float(longest) + px, hh = px * 1.3f * float(lines) + px;
      if (l.box.x > 0) {  // wrapped into its box: as wide and tall as the box may be
        h.f(l.box.x, l.box.y);
        w = std::max(w, l.box.x * it.world.scaleX() * ppu_ + px);
        hh = std::max(hh, l.box.y * it.world.scaleY() * ppu_ + px);
      }
      if (it.world.b == 0 && it.world.c == 0) {
        // Square to the screen: the text hangs from its anchor by its alignment, half its
        // height above and below.
        const float x0 = l.align == TextAlign::Left ? c.x - px : l.align == TextAlign::Center ? c.x - 0.5f * w : c.x - w;
        const float x1 = l.align == TextAlign::Left ? c.x + w : l.align == TextAlign::Center ? c.x + 0.5f * w : c.x + px;
        it.bounds = around({0.5f * (x0 + x1), c.y}, 0.5f * (x1 - x0), 0.5f * hh);
      } else {
        const float r = std::sqrt(w * w + hh * hh);  // turned about its anchor
        it.bounds = around(c, r, r);
      }
      break;
    }
    case Item::BurstItem: {
      const auto& b = *static_cast<const ParticleBurst*>(it.what);
      SDL_Rect r{0, 0, 0, 0};
      const float scale = it.world.scaleX() * ppu_;
      for (const Particle& p : b.particles()) {
        h.f(p.position.x, p.position.y), h.f(p.age, 0);
        const float size = b.sizeOf(p) * scale * 0.75f;
        r = unite(r, around(toScreen(it.world.apply({p.position.x, p.position.y, 0})), size, size));
      }
      it.bounds = r;
      break;
    }
  }
  if (it.clip.w >= 0) {
    h.i(it.clip.x, it.clip.y), h.i(it.clip.w, it.clip.h);
    if (!SDL_IntersectRect(&it.bounds, &it.clip, &it.bounds)) it.bounds = {0, 0, 0, 0};
  }
  it.rest = h.h;
  h.f(it.fill, 0);
  it.hash = h.h;
}

std::uint64_t SceneDrawer::prepare(Engine& engine) {
  const Camera& cam = engine.camera;
  camPos_ = cam.position;
  ppu_ = cam.pixelsPerUnit();
  halfW_ = float(cam.screenWidth) * 0.5f;
  halfH_ = float(cam.screenHeight) * 0.5f;
  items_.clear();
  int seq = 0;
  collect(engine.root(), Affine{}, 1, seq, SDL_Rect{0, 0, -1, -1});
  Digest all;
  all.f(cam.orthographicSize, cam.position.x), all.f(cam.position.y, 0);
  all.i(cam.screenWidth, cam.screenHeight);
  for (Item& it : items_) describe(it);
  hideCovered();
  for (const Item& it : items_) all.word(it.hash);
  prepared_ = true;
  return all.h;
}

std::uint64_t SceneDrawer::signature(Engine& engine) { return prepare(engine); }

namespace {
// Adds `r` to a few separate rectangles, joining it with those it touches (as often as the
// joins make new overlaps).
void addArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const SDL_Rect& a = areas[i];
      if (r.x <= a.x + a.w && a.x <= r.x + r.w && r.y <= a.y + a.h && a.y <= r.y + r.h) {
        r = unite(r, a);
        areas.erase(areas.begin() + std::ptrdiff_t(i));
        joined = true;
        break;
      }
    }
  }
  areas.push_back(r);
}

// Where a sprite whose fill alone changed looks different: between the two ends of its fill,
// the whole height of its rectangle (and a little for the filtering of a scaled picture).
SDL_Rect fillStrip(float left, float width, float f0, float f1, const SDL_Rect& bounds) {
  const float a = left + width * std::clamp(std::min(f0, f1), 0.f, 1.f), b = left + width * std::clamp(std::max(f0, f1), 0.f, 1.f);
  const int x0 = int(std::floor(a)) - 3, x1 = int(std::ceil(b)) + 3;
  SDL_Rect r{x0, bounds.y, x1 - x0, bounds.h};
  if (!SDL_IntersectRect(&r, &bounds, &r)) r = {0, 0, 0, 0};
  return r;
}
}  // namespace

void SceneDrawer::draw(Engine& engine, bool partial) {
  ++frame_;
  if (engine.activeSceneIndex() != scene_) scene_ = engine.activeSceneIndex(), sceneFrom_ = frame_;  // for makeRoom
  stats_ = {};
  if (!prepared_) prepare(engine);
  prepared_ = false;
  const Camera& cam = engine.camera;
  const SDL_Rect all{0, 0, cam.screenWidth, cam.screenHeight};

  // What changed since the picture on the target: the items whose look differs, where they
  // were and where they are (of a sprite whose fill alone moved, the strip between its ends),
  // as a few separate areas. Anything added, removed or reordered means drawing it all.
  areas_.clear();
  if (partial && shown_.size() == items_.size()) {
    for (std::size_t i = 0; i < items_.size() && partial; ++i) {
      const Shown& was = shown_[i];
      const Item& is = items_[i];
      if (was.what != is.what) partial = false;
      else if (was.hash == is.hash) continue;
      else if (was.rest == is.rest && is.fillWidth > 0 && was.fillWidth == is.fillWidth && was.fillLeft == is.fillLeft)
        addArea(areas_, fillStrip(is.fillLeft, is.fillWidth, was.fill, is.fill, unite(was.bounds, is.bounds)));
      else addArea(areas_, unite(was.bounds, is.bounds));
    }
    for (SDL_Rect& r : areas_)
      if (!SDL_IntersectRect(&r, &all, &r)) r = {0, 0, 0, 0};
    std::erase_if(areas_, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  } else {
    partial = false;
  }
  shown_.clear();
  for (const Item& it : items_) shown_.push_back({it.what, it.hash, it.rest, it.bounds, it.fill, it.fillLeft, it.fillWidth});
  if (partial && areas_.empty()) return;  // nothing to draw
  SDL_Rect dirty = all;
  if (partial) {
    dirty = {0, 0, 0, 0};
    long long area = 0;
    for (const SDL_Rect& r : areas_) dirty = unite(dirty, r), area += (long long)r.w * r.h;
    // Many areas, or areas that fill most of what holds them: one pass over that.
    if (areas_.size() > 8 || area * 4 >= (long long)dirty.w * dirty.h * 3) areas_.assign(1, dirty);
  } else {
    areas_.assign(1, all);
  }
  stats_.redrawn = dirty;
  stats_.redrawnAreas = areas_;
  if (!partial) lastWhole_ = frame_;

  bool locked = false;
  if (surface_) {
    // What the renderer still holds queued (the caller's clear) lands first; then the
    // viewport's pixels are drawn into directly.
    SDL_RenderFlush(r_);
    if (SDL_MUSTLOCK(surface_)) locked = SDL_LockSurface(surface_) == 0;
    SDL_Rect vp{0, 0, 0, 0};
    SDL_RenderGetViewport(r_, &vp);
    vp.x = std::clamp(vp.x, 0, surface_->w), vp.y = std::clamp(vp.y, 0, surface_->h);
    vp.w = std::clamp(vp.w, 0, surface_->w - vp.x), vp.h = std::clamp(vp.h, 0, surface_->h - vp.y);
    const int stride = surface_->pitch / 4;
    target_ = {static_cast<std::uint32_t*>(surface_->pixels) + std::size_t(vp.y) * std::size_t(stride) + vp.x, vp.w, vp.h, stride};
  }

  // A new scene is drawn whole; a frame that holds what the last whole one held needs no look.
  if (!partial && (items_.size() != premadeFor_ || frame_ <= 2 || sceneFrom_ == frame_)) premake();
  premadeFor_ = items_.size();
  // Each area from the clear colour up, back to front (order_, from hideCovered).
  for (const SDL_Rect& area : areas_) {
    setClip(partial ? &area : nullptr);
    if (surface_) {
      soft::fill(target_, clip_, {area.x, area.y, area.w, area.h},
                 0xFF000000u | (Uint32(byte(clearColor.r)) << 16) | (Uint32(byte(clearColor.g)) << 8) | byte(clearColor.b));
    } else {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, byte(clearColor.r), byte(clearColor.g), byte(clearColor.b), 255);
      SDL_RenderFillRect(r_, &area);
    }
    const SDL_Rect* narrowed = nullptr;  // the item clip now set on the renderer, if any
    for (const std::size_t k : order_) {
      const Item& it = items_[k];
      if (partial && !overlaps(it.bounds, area)) continue;
      if (it.clip.w >= 0) {
        if (it.clip.w == 0 || it.clip.h == 0) continue;
        if (!narrowed || !SDL_RectEquals(narrowed, &it.clip)) {
          SDL_Rect c = it.clip;
          if (partial && !SDL_IntersectRect(&c, &area, &c)) continue;
          setClip(&c);
          narrowed = &it.clip;
        }
      } else if (narrowed) {
        setClip(partial ? &area : nullptr);
        narrowed = nullptr;
      }
      switch (it.kind) {
        case Item::SpriteItem: drawSprite(*static_cast<const Sprite*>(it.what), it.world, it.alpha); break;
        case Item::LabelItem: drawLabel(*static_cast<const Label*>(it.what), it.world, it.alpha); break;
        case Item::BurstItem: drawBurst(*static_cast<const ParticleBurst*>(it.what), it.world, it.alpha); break;
      }
    }
    if (partial || narrowed) setClip(nullptr);
  }
  premade_.clear();  // what the frame did not take after all
  premadeSliced_.clear();
  if (locked) SDL_UnlockSurface(surface_);
  if (frame_ % 10 == 0) trim(), trimPieces();
  stats_.textures = pictures_.size() + texts_.size() + turned_.size() + sliced_.size();
  stats_.textureBytes = bytes_;
}

void SceneDrawer::drawPicture(const std::string& name, Vec2 c, float w, float h, float angle, Color tint, float fill, bool flipX,
                              bool flipY) {
  if (w < 0.5f || h < 0.5f || fill <= 0) return;
  fill = std::min(fill, 1.f);
  if (art::isRound(name)) angle = 0;
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  const bool plain = std::abs(angle) < 0.01f && flip == 0;
  if (plain && art::isSolid(name)) {
    const SDL_Rect r{int(std::lround(c.x - w * 0.5f)), int(std::lround(c.y - h * 0.5f)), int(std::lround(w * fill)), int(std::lround(h))};
    if (surface_) {
      soft::fillOver(target_, clip_, {r.x, r.y, r.w, r.h}, tintOf(tint));
    } else {
      SDL_SetRenderDrawBlendMode(r_, tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r_, byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a));
      SDL_RenderFillRect(r_, &r);
    }
    ++stats_.exact;
    return;
  }
  if (surface_ && plain && fill >= 1 && art::isSliced(name) && drawSliced(name, c, w, h, tint)) return;
  // A picture drawn at exactly its size on screen is copied, not resampled: the software
  // path's fastest blit. Sizes that change every frame (a scale tween) would mean a new
  // picture each frame, so past the first size an exact one is made only once a size has been
  // asked for a few frames running; until then a size already made or a stock size is scaled.
  Texture* t = nullptr;
  const int ew = std::max(1, int(std::lround(w))), eh = std::max(1, int(std::lround(h)));
  if (plain && ew <= 2048 && eh <= 2048) {
    std::string key = sizeKey(name, ew, eh);
    // The first size a picture is asked at is made at once (most never change size).
    if (pictures_.count(key) || !versions_.count(name)) t = picture(name, ew, eh);
    else if (++steady_[key] >= 3) t = resampled(name, ew, eh);
    else ++stats_.standIns;
  }
  const bool exact = t != nullptr;
  if (!t && surface_ && !plain && flip == 0 && fill >= 1) {
    if (Turned* turned = turnedCopy(name, w, h, angle)) {
      if (turned->t.ok()) blitExact(turned->t, {0, 0, turned->t.w, turned->t.h}, int(std::lround(c.x)) + turned->x0, int(std::lround(c.y)) + turned->y0, tint, false);
      ++stats_.turned;
      stats_.scaledPixels += double(turned->t.w) * turned->t.h;
      return;
    }
  }
  if (!t) t = transient(name, w, h);
  if (!t) return;
  const bool opaque = art::isOpaque(name);
  const SDL_Rect src{0, 0, std::max(1, int(std::lround(float(t->w) * fill))), t->h};
  if (exact) {
    blitExact(*t, src, int(std::lround(c.x - float(ew) * 0.5f)), int(std::lround(c.y - float(eh) * 0.5f)), tint, opaque);
    ++stats_.exact;
    stats_.exactPixels += double(src.w) * eh;
    return;
  }
  if (!surface_ && !plain && flip == 0 && fill >= 1) {
    // Turning a picture on every draw is SDL's software path's slowest operation; a turned
    // copy is made once per few degrees and kept. The drawer's own blitter turns as it copies.
    if (Texture* turned = rotated(name, *t, angle)) {
      const float kx = w / float(t->w), ky = h / float(t->h);
      const SDL_FRect dst{c.x - float(turned->w) * kx * 0.5f, c.y - float(turned->h) * ky * 0.5f, float(turned->w) * kx, float(turned->h) * ky};
      blitPlaced(*turned, nullptr, dst, 0, nullptr, 0, tint, false);
      ++stats_.turned;
      stats_.scaledPixels += double(dst.w) * dst.h;
      return;
    }
  }
  const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w * fill, h};
  const SDL_FPoint pivot{w * 0.5f, h * 0.5f};
  ++(plain ? stats_.scaled : stats_.turned);
  stats_.scaledPixels += double(dst.w) * dst.h;
  blitPlaced(*t, &src, dst, plain ? 0.0 : double(angle), &pivot, flip, tint, opaque);
}

void SceneDrawer::premake() {
  // The same choice as drawPicture's for a picture not made at any size yet: its exact size.
  // What this frame draws from pictures already made is marked as drawn now, so that room is
  // made for the new ones from the others.
  std::vector<std::pair<std::string, std::pair<int, int>>> wanted, panels;
  std::vector<std::string> keys;
  std::size_t need = 0;
  auto keep = [&](const std::string& name, const std::string& key) {
    auto v = versions_.find(name);
    if (v == versions_.end()) return false;
    if (auto e = pictures_.find(key); e != pictures_.end()) e->second.used = frame_;
    else
      for (Texture* t : v->second) t->used = frame_;  // drawn from one of them
    return true;
  };
  for (const Item& it : items_) {
    if (it.kind == Item::BurstItem) {
      keep(static_cast<const ParticleBurst*>(it.what)->picture, {});
      continue;
    }
    if (it.kind != Item::SpriteItem) continue;
    const auto& s = *static_cast<const Sprite*>(it.what);
    if (!s.visible || s.color.a * it.alpha <= 0 || art::isSolid(s.picture)) continue;
    const float det = it.world.a * it.world.d - it.world.b * it.world.c;
    const float angle = art::isRound(s.picture) ? 0.f : -it.world.rotationDeg();
    const float w = std::abs(s.size.x) * it.world.scaleX() * ppu_, h = std::abs(s.size.y) * it.world.scaleY() * ppu_;
    const int ew = std::max(1, int(std::lround(w))), eh = std::max(1, int(std::lround(h)));
    std::string key = sizeKey(s.picture, ew, eh);
    // Drawn in slices (drawPicture's choice: square to the screen, whole, large enough).
    const bool plain = std::abs(angle) < 0.01f && det >= 0 && s.size.x >= 0 && s.size.y >= 0;
    if (surface_ && art::isSliced(s.picture) && (sliced_.count(key) || (plain && s.fill >= 1 && art::slices(s.picture, ew, eh)))) {
      if (auto e = sliced_.find(key); e != sliced_.end()) e->second.used = frame_;
      // One never made at any size is made at this one (drawSliced's choice), beside the pictures.
      else if (std::none_of(sliced_.begin(), sliced_.end(), [&](const auto& e) { return e.second.name == s.picture; }) &&
               std::none_of(panels.begin(), panels.end(), [&](const auto& e) { return e.first == s.picture; }))
        panels.push_back({s.picture, {ew, eh}});
      continue;
    }
    if (keep(s.picture, key)) continue;
    if (std::abs(angle) >= 0.01f || det < 0 || s.size.x < 0 || s.size.y < 0) continue;
    if (w < 0.5f || h < 0.5f) continue;
    if (ew > 2048 || eh > 2048) continue;
    if (pictures_.count(key) || premade_.count(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    keys.push_back(std::move(key));
    wanted.push_back({s.picture, {ew, eh}});
    need += std::size_t(ew) * std::size_t(eh) * 4;
  }
  // The first frame of a scene: what the earlier scenes showed and this one does not goes.
  makeRoom(need, sceneFrom_ == frame_ ? frame_ : 0);
  // The texts this frame makes (those of a family with no size made yet, which drawLabel makes
  // at once) are made on this thread meanwhile, in the order they are drawn: the fonts are this
  // thread's.
  std::vector<const Item*> labels;
  for (const std::size_t k : order_)
    if (const Item& it = items_[k]; it.kind == Item::LabelItem && !(it.clip.w >= 0 && (it.clip.w == 0 || it.clip.h == 0))) labels.push_back(&it);
  const std::size_t jobs = wanted.size() + panels.size();
  // Not worth the threads for a few pictures, but on a scene's first frame while texts are made.
  if (jobs == 0 || (jobs < 4 && (labels.empty() || sceneFrom_ != frame_))) return;
  // The largest first, so that the last one to end starts early.
  std::vector<std::size_t> byArea(wanted.size());
  for (std::size_t i = 0; i < byArea.size(); ++i) byArea[i] = i;
  auto area = [&](std::size_t i) { return std::size_t(wanted[i].second.first) * std::size_t(wanted[i].second.second); };
  std::stable_sort(byArea.begin(), byArea.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
  std::vector<soft::Picture> made(wanted.size());
  std::vector<soft::Sliced> slices(panels.size());
  const unsigned hw = kThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1;
  const std::size_t threads = std::min<std::size_t>({std::max<std::size_t>(1, jobs / 2), std::size_t(hw), 4});
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t j; (j = next.fetch_add(1)) < jobs;) {
      if (j < panels.size()) {
        slices[j] = soft::makeSliced(panels[j].first, panels[j].second.first, panels[j].second.second);
        continue;
      }
      const std::size_t i = byArea[j - panels.size()];
      made[i] = drawPixels(wanted[i].first, wanted[i].second.first, wanted[i].second.second, surface_ != nullptr);
    }
  };
  std::vector<std::thread> pool;
  // With texts to make, this thread makes them and then helps; without threads, it makes all.
  for (std::size_t t = labels.empty() || !kThreads ? 1 : 0; t < threads; ++t) pool.emplace_back(work);
  for (const Item* it : labels) {
    const Label& l = *static_cast<const Label*>(it->what);
    LabelSize z;
    if (labelSize(l, it->world, it->alpha, z) && !textSizes_.count(z.family)) labelText(l, z, z.exact);
  }
  work();
  for (auto& t : pool) t.join();
  for (std::size_t i = 0; i < wanted.size(); ++i) premade_.emplace(std::move(keys[i]), std::move(made[i]));
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (!slices[i].empty()) premadeSliced_.emplace(sizeKey(panels[i].first, panels[i].second.first, panels[i].second.second), std::move(slices[i]));
}

SceneDrawer::Texture* SceneDrawer::transient(const std::string& name, float w, float h) {
  constexpr float kEffectArea = 96 * 96;  // pixels
  const bool effect = name.starts_with("fx/");
  const float big = std::max(w, h), aspect = w / h;
  Texture *best = nullptr, *below = nullptr, *above = nullptr;
  auto side = [](const Texture* t) { return std::max(t->w, t->h); };
  if (auto v = versions_.find(name); v != versions_.end())
    for (Texture* t : v->second) {
      if (!t->ok() || std::abs(float(t->w) / float(t->h) - aspect) > 0.03f * aspect) continue;
      const float s = float(side(t));
      if (s >= big && s <= 2 * big) {
        if (!best || side(t) < side(best)) best = t;
      } else if (s < big) {
        if (!below || side(t) > side(below)) below = t;
      } else if (!above || side(t) < side(above)) {
        above = t;
      }
    }
  // Stock sizes; an effect (a flash that grows as it fades) is made at most kEffectArea pixels
  // and drawn larger from there.
  int target = bucket(big);
  if (effect && float(target) * float(target) * std::min(aspect, 1 / aspect) > kEffectArea)
    target = std::max(8, int(std::sqrt(kEffectArea / std::min(aspect, 1 / aspect))));
  // Scaled up at most twice while it moves, an effect from its largest size at any size (one
  // made within a tenth of the largest stock size will do: a bomb's flash is made once, not
  // at the size of its first frame and again at that of the second).
  if (!best && below && (effect ? 10 * side(below) >= 9 * target : 2 * float(side(below)) >= big)) best = below;
  if (best) {
    best->used = frame_;
    return best;
  }
  const float k = float(target) / big;
  const int tw = std::max(1, int(std::lround(w * k))), th = std::max(1, int(std::lround(h * k)));
  if (surface_ && above && !pictures_.count(sizeKey(name, tw, th))) {
    // Resampling a larger size costs a small share of drawing the picture again.
    above->used = frame_;  // not the one to make room from
    makeRoom(std::size_t(tw) * std::size_t(th) * 4);
    return keepResized(name, *above, tw, th);
  }
  return picture(name, tw, th);
}

SceneDrawer::Texture* SceneDrawer::resampled(const std::string& name, int w, int h) {
  // An effect's glow (a flash growing as it fades, a dozen at one size) is resampled from the
  // size made nearest to it, a small share of drawing it again; anything else is drawn anew.
  Texture* from = nullptr;
  double by = 2;
  if (auto v = versions_.find(name); surface_ && name.starts_with("fx/") && v != versions_.end())
    for (Texture* t : v->second) {
      if (t->pic.empty() || std::abs(double(t->w) / t->h - double(w) / h) > 0.03 * double(w) / h) continue;
      const double k = std::max(double(w) / t->w, double(t->w) / w);
      if (k <= by) from = t, by = k;
    }
  if (!from) return picture(name, w, h);
  ++stats_.made;
  return keepResized(name, *from, w, h);
}

SceneDrawer::Texture* SceneDrawer::keepResized(const std::string& name, const Texture& from, int w, int h) {
  Texture t;
  t.pic = soft::resized(from.pic, w, h);
  t.w = w, t.h = h, t.add = from.add, t.bytes = t.pic.bytes(), t.name = name, t.used = frame_;
  bytes_ += t.bytes;
  auto it = pictures_.emplace(sizeKey(name, w, h), std::move(t)).first;
  versions_[name].push_back(&it->second);
  return &it->second;
}

SceneDrawer::Texture* SceneDrawer::rotated(const std::string& name, const Texture& base, float angle) {
  constexpr int kStep = 3;  // degrees
  const int q = ((int(std::lround(angle / float(kStep))) % (360 / kStep)) + 360 / kStep) % (360 / kStep);
  if (q == 0) return nullptr;
  std::string key = sizeKey(name, base.w, base.h);
  key += 'r';
  key += std::to_string(q);
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.used = frame_;
    return it->second.ok() ? &it->second : nullptr;
  }
  ++stats_.made;
  makeRoom(std::size_t(base.w) * std::size_t(base.h) * 8);
  const art::Image src = art::drawPicture(name, base.w, base.h);
  const double th = double(q * kStep) * 3.14159265358979 / 180, cs = std::cos(th), sn = std::sin(th);
  const int w = int(std::ceil(std::abs(src.width * cs) + std::abs(src.height * sn)));
  const int h = int(std::ceil(std::abs(src.width * sn) + std::abs(src.height * cs)));
  std::vector<Uint32> argb(std::size_t(w) * std::size_t(h), 0);
  // Each pixel of the turned copy, turned back into the picture (clockwise on screen, y down),
  // sampled bilinearly on premultiplied colour so that edges do not darken.
  auto sample = [&](int x, int y, int k) -> float {
    if (x < 0 || y < 0 || x >= src.width || y >= src.height) return 0;
    const std::uint8_t* p = &src.rgba[(std::size_t(y) * std::size_t(src.width) + std::size_t(x)) * 4];
    return k == 3 ? float(p[3]) : float(p[k]) * float(p[3]) / 255.f;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = x + 0.5 - w * 0.5, dy = y + 0.5 - h * 0.5;
      const double sx = cs * dx + sn * dy + src.width * 0.5 - 0.5, sy = -sn * dx + cs * dy + src.height * 0.5 - 0.5;
      const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
      const float fx = float(sx - x0), fy = float(sy - y0);
      float v[4];
      for (int k = 0; k < 4; ++k) {
        const float top = sample(x0, y0, k) * (1 - fx) + sample(x0 + 1, y0, k) * fx;
        const float bottom = sample(x0, y0 + 1, k) * (1 - fx) + sample(x0 + 1, y0 + 1, k) * fx;
        v[k] = top * (1 - fy) + bottom * fy;
      }
      if (v[3] < 0.5f) continue;
      const float un = 255.f / v[3];
      auto ch = [&](float c) { return Uint32(std::clamp(c * un, 0.f, 255.f) + 0.5f); };
      argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] = (Uint32(v[3] + 0.5f) << 24) | (ch(v[0]) << 16) | (ch(v[1]) << 8) | ch(v[2]);
    }
  Texture t;
  t.w = w;
  t.h = h;
  t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (t.tex) {
    SDL_UpdateTexture(t.tex, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(t.tex, additive(name) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    t.bytes = argb.size() * 4;
    bytes_ += t.bytes;
  }
  t.used = frame_;
  Texture& kept = pictures_.emplace(std::move(key), t).first->second;
  return kept.ok() ? &kept : nullptr;
}

SceneDrawer::Turned* SceneDrawer::turnedCopy(const std::string& name, float w, float h, float angle) {
  constexpr float kLargest = 32;  // pixels; larger pictures are sampled turned as they are drawn
  constexpr int kTurnStep = 9;     // degrees: a shard spinning its fastest turns about this much a frame
  if (w > kLargest || h > kLargest) return nullptr;
  auto whole = [](float v) {
    const int n = std::max(1, int(std::lround(v)));
    return n <= 16 ? n : (n + 1) / 2 * 2;
  };
  const int ew = whole(w), eh = whole(h);
  const int q = ((int(std::lround(angle / float(kTurnStep))) % (360 / kTurnStep)) + 360 / kTurnStep) % (360 / kTurnStep);
  std::string key = sizeKey(name, ew, eh);
  key += 'r';
  key += std::to_string(q);
  if (auto it = turned_.find(key); it != turned_.end()) {
    it->second.t.used = frame_;
    return &it->second;
  }
  Texture* base = picture(name, ew, eh);
  if (!base || base->pic.empty()) return nullptr;
  // Turned about the centre of an even-sized square that holds it whichever way it points.
  const int side = (int(std::ceil(std::sqrt(double(ew) * ew + double(eh) * eh))) + 4) / 2 * 2;
  soft::Picture full;
  full.w = full.h = side;
  full.px.assign(std::size_t(side) * std::size_t(side), 0u);
  soft::Placement at;
  at.x = float(side - ew) * 0.5f, at.y = float(side - eh) * 0.5f, at.w = float(ew), at.h = float(eh);
  at.angleDeg = float(q * kTurnStep);
  at.pivotX = float(ew) * 0.5f, at.pivotY = float(eh) * 0.5f;
  soft::draw({full.px.data(), side, side, side}, {0, 0, side, side}, base->pic, {0, 0, base->w, base->h}, at, soft::Tint{}, soft::Blend::Over);
  // Kept cut to the rows and columns that are not clear.
  int x0 = side, y0 = side, x1 = -1, y1 = -1;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (full.px[std::size_t(y) * std::size_t(side) + std::size_t(x)] != 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  Turned out{};
  out.x0 = x0 - side / 2, out.y0 = y0 - side / 2;
  Texture& t = out.t;
  if (x1 >= x0) {
    t.w = t.pic.w = x1 - x0 + 1;
    t.h = t.pic.h = y1 - y0 + 1;
    t.pic.px.resize(std::size_t(t.w) * std::size_t(t.h));
    for (int y = 0; y < t.h; ++y)
      std::memcpy(&t.pic.px[std::size_t(y) * std::size_t(t.w)], &full.px[std::size_t(y0 + y) * std::size_t(side) + std::size_t(x0)], std::size_t(t.w) * 4);
  }
  t.add = base->add;
  t.bytes = t.pic.bytes();
  t.used = frame_;
  bytes_ += t.bytes;
  return &turned_.emplace(std::move(key), std::move(out)).first->second;
}

bool SceneDrawer::drawSliced(const std::string& name, Vec2 c, float w, float h, Color tint) {
  const int ew = std::max(1, int(std::lround(w))), eh = std::max(1, int(std::lround(h)));
  const soft::Rect dst{int(std::lround(c.x - float(ew) * 0.5f)), int(std::lround(c.y - float(eh) * 0.5f)), ew, eh};
  std::string key = sizeKey(name, ew, eh);
  auto it = sliced_.find(key);
  if (it == sliced_.end()) {
    // While its size changes (a card popping in) a size made within a fifth of this one is
    // stretched; a size asked for three frames running, or none near, is made.
    SlicedPanel* near = nullptr;
    double nearBy = 1.2;
    for (auto& [k, v] : sliced_) {
      if (v.name != name) continue;
      const double by = std::max({double(ew) / v.s.w, double(v.s.w) / ew, double(eh) / v.s.h, double(v.s.h) / eh});
      if (by <= nearBy) near = &v, nearBy = by;
    }
    if (near && ++steady_[key] < 3) {
      near->used = frame_;
      soft::drawSliced(target_, clip_, near->s, dst, tintOf(tint));
      ++stats_.scaled;
      ++stats_.standIns;
      stats_.scaledPixels += double(ew) * eh;
      return true;
    }
    soft::Sliced made;
    if (auto pre = premadeSliced_.find(key); pre != premadeSliced_.end()) {
      made = std::move(pre->second);
      premadeSliced_.erase(pre);
    } else {
      made = soft::makeSliced(name, ew, eh);
    }
    if (made.empty()) return false;
    ++stats_.made;
    if (!opaque_.count(name))
      opaque_.emplace(name, made.opaqueMiddle ? std::max(float(made.corner) / float(ew), float(made.cornerRows) / float(eh)) : -1.f);
    bytes_ += made.bytes();
    it = sliced_.emplace(std::move(key), SlicedPanel{std::move(made), name, frame_}).first;
  }
  it->second.used = frame_;
  soft::drawSliced(target_, clip_, it->second.s, dst, tintOf(tint));
  ++stats_.exact;
  stats_.exactPixels += double(ew) * eh;
  return true;
}

void SceneDrawer::trimPieces() {
  // What was drawn in the last whole frame may still be on screen, only not drawn again since.
  for (auto it = turned_.begin(); it != turned_.end();)
    if (it->second.t.used < lastWhole_ && frame_ - it->second.t.used > kKeepUnused) {
      bytes_ -= it->second.t.bytes;
      it = turned_.erase(it);
    } else {
      ++it;
    }
  for (auto it = sliced_.begin(); it != sliced_.end();)
    if (it->second.used < lastWhole_ && frame_ - it->second.used > kKeepUnused) {
      bytes_ -= it->second.s.bytes();
      it = sliced_.erase(it);
    } else {
      ++it;
    }
}

void SceneDrawer::drawSprite(const Sprite& s, const Affine& m, float alpha) {
  Color tint = s.color;
  tint.a *= alpha;
  if (tint.a <= 0) return;  // kept in the list so that fading out does not redraw everything
  const float det = m.a * m.d - m.b * m.c;
  const float w = std::abs(s.size.x) * m.scaleX() * ppu_, h = std::abs(s.size.y) * m.scaleY() * ppu_;
  drawPicture(s.picture, toScreen(m.apply({0, 0, 0})), w, h, -m.rotationDeg(), tint, s.fill, det < 0 || s.size.x < 0, s.size.y < 0);
  ++stats_.sprites;
}

bool SceneDrawer::labelSize(const Label& l, const Affine& m, float alpha, LabelSize& out) {
  if (l.color.a * alpha <= 0) return false;
  const float px = l.fontSize * m.scaleY() * ppu_;
  if (px < 3) return false;
  out.align = l.align == TextAlign::Left ? 0 : l.align == TextAlign::Center ? 1 : 2;
  out.face = fonts_.faceFor(l.lang.empty() ? i18n::language().code : std::string_view(l.lang));
  const Vec2 boxPx{l.box.x * m.scaleX() * ppu_, l.box.y * m.scaleY() * ppu_};
  out.lay = &fonts_.layout(l.text, out.face, l.bold, px, boxPx);
  // The layout's size is at px's bucket; the text is made at the size chosen on screen in whole
  // pixels, and drawn at its own size on whole pixels: a text standing still is copied pixel
  // for pixel.
  out.chosen = out.lay->size * px / float(FontBook::bucket(px));
  out.exact = fonts_.drawnSize(*out.lay, out.face, l.bold, out.chosen, boxPx.x);
  out.family.clear();
  for (const auto& line : out.lay->lines) out.family += line, out.family += '\n';
  out.family += '\x1f';
  out.family += std::to_string(out.face) + (l.bold ? "b" : "r") + std::to_string(out.align) + "o" + std::to_string(Digest::bits(l.outline));
  return true;
}

SceneDrawer::Text* SceneDrawer::labelText(const Label& l, const LabelSize& z, int q) {
  const int outline = l.outline > 0 ? std::max(1, int(std::lround(l.outline * float(q)))) : 0;
  const int madeBefore = stats_.textsMade;
  Text* t = text(z.lay->lines, z.face, q, l.bold, outline, z.align, l.color, l.outlineColor);
  if (t && t->pic.ok() && stats_.textsMade != madeBefore) {
    t->family = z.family;
    t->size = q;
    textSizes_[z.family].push_back(q);
  }
  return t;
}

void SceneDrawer::drawLabel(const Label& l, const Affine& m, float alpha) {
  LabelSize z;
  if (!labelSize(l, m, alpha, z)) return;
  const FontBook::Layout& lay = *z.lay;
  const int align = z.align;
  const float chosen = z.chosen;
  const int exact = z.exact;
  int q = exact;
  // A text whose size changes every frame (a window popping in) is drawn from a size already
  // made, up to half as large or as small again, scaled to its size, until one size has held
  // for a few frames.
  const std::string& family = z.family;
  if (auto sizes = textSizes_.find(family); sizes != textSizes_.end() && std::find(sizes->second.begin(), sizes->second.end(), q) == sizes->second.end() &&
                                            ++steady_[family + '#' + std::to_string(q)] < 3) {
    int near = 0;
    for (int s : sizes->second)
      if (float(s) * 1.5f >= chosen && float(s) <= chosen * 1.5f && (near == 0 || std::abs(float(s) - chosen) < std::abs(float(near) - chosen))) near = s;
    if (near > 0) {
      q = near;
      ++stats_.standIns;
    }
  }
  Text* t = labelText(l, z, q);
  if (!t || !t->pic.ok()) return;
  labelTexts_[&l] = t;
  const double angle = -m.rotationDeg();
  const bool turned = std::abs(angle) >= 0.01;
  // Turned, or drawn from another size while its own is not made yet: scaled to the size chosen.
  const bool placed = turned || q != exact;
  const float k = placed ? chosen / float(q) : 1.f;
  const Vec2 o = toScreen(m.apply({0, 0, 0}));
  const float w = float(t->w) * k, h = float(t->h) * k;
  float x = align == 0 ? o.x : align == 1 ? o.x - w * 0.5f : o.x - w;
  float y = o.y - h * 0.5f;
  if (!placed) x = std::round(x), y = std::round(y);
  auto blit = [&](Texture& tex, float pad, Color c) {
    const SDL_FRect dst{x - pad, y - pad, float(tex.w) * k, float(tex.h) * k};
    const SDL_FPoint pivot{o.x - dst.x, o.y - dst.y};
    blitPlaced(tex, nullptr, dst, turned ? angle : 0.0, &pivot, 0, c, false);
  };
  if (t->outlinePx > 0) blit(t->pic, placed ? float(t->outlinePx) * k : float(t->outlinePx), Color{1, 1, 1, l.color.a * alpha});
  else blit(t->pic, 0, Color{l.color.r, l.color.g, l.color.b, l.color.a * alpha});
  ++stats_.labels;
  if (!lay.missing.empty()) {
    std::string cps;
    for (char32_t c : lay.missing) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%sU+%04X", cps.empty() ? "" : " ", unsigned(c));
      cps += hex;
    }
    stats_.textIssues.push_back({l.text, "no glyph for " + cps});
  }
  if (!lay.fits) {
    stats_.textIssues.push_back({l.text, "wider or taller than its box even at half its size"});
  } else if (l.box.x <= 0) {
    // No box: it must at least stay on the screen, where its anchor is on it.
    const float sw = float(halfW_ * 2), sh = float(halfH_ * 2);
    const bool anchored = o.x >= 0 && o.x <= sw && o.y >= 0 && o.y <= sh;
    if (anchored && std::abs(angle) < 0.01 && (x < -1 || x + w > sw + 1)) stats_.textIssues.push_back({l.text, "runs off the screen"});
  }
}

void SceneDrawer::drawBurst(const ParticleBurst& b, const Affine& m, float alpha) {
  const float scale = m.scaleX() * ppu_;
  for (const Particle& p : b.particles()) {
    const float size = b.sizeOf(p) * scale;
    Color c = b.colorOf(p);
    c.a *= alpha;
    drawPicture(b.picture, toScreen(m.apply({p.position.x, p.position.y, 0})), size, size, -p.angle - m.rotationDeg(), c, 1, false, false);
    ++stats_.particles;
  }
}

void SceneDrawer::trim() {
  steady_.clear();
  // A text a label on screen shows stays, drawn again lately or not (a frame that draws only
  // what changed leaves the rest as it was); the others go once unused for kKeepText frames.
  std::unordered_map<const void*, Text*> shown;
  for (const Item& i : items_)
    if (i.kind == Item::LabelItem)
      if (auto f = labelTexts_.find(i.what); f != labelTexts_.end()) {
        f->second->shown = frame_;
        shown.insert(*f);
      }
  labelTexts_.swap(shown);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - std::max(it->second.pic.used, it->second.shown) > kKeepText) {
      release(it->second.pic);
      if (auto f = textSizes_.find(it->second.family); f != textSizes_.end()) {
        std::erase(f->second, it->second.size);
        if (f->second.empty()) textSizes_.erase(f);
      }
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  makeRoom(0);
  if (dropped_ >= kGiveBackAfter) {
    heap::giveBack();
    dropped_ = 0;
  }
}

void SceneDrawer::makeRoom(std::size_t need, std::uint64_t drawnBefore) {
  if (bytes_ + need <= kPictureBudget && drawnBefore == 0) return;
  // Whole pictures, turned copies and sliced panels alike, the ones drawn longest ago first.
  struct Old {
    std::uint64_t used;
    decltype(pictures_)::iterator picture;
    decltype(turned_)::iterator turned;
    decltype(sliced_)::iterator sliced;
  };
  std::vector<Old> old;
  auto gone = [&](std::uint64_t u) { return u < sceneFrom_ || u + kKeepUnused < frame_; };
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
    if (gone(it->second.used)) old.push_back({it->second.used, it, turned_.end(), sliced_.end()});
  for (auto it = turned_.begin(); it != turned_.end(); ++it)
    if (gone(it->second.t.used)) old.push_back({it->second.t.used, pictures_.end(), it, sliced_.end()});
  for (auto it = sliced_.begin(); it != sliced_.end(); ++it)
    if (gone(it->second.used)) old.push_back({it->second.used, pictures_.end(), turned_.end(), it});
  std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.used < b.used; });
  for (const Old& o : old) {
    if (o.used >= drawnBefore && bytes_ + need <= kPictureBudget) break;
    std::size_t b = 0;
    if (o.picture != pictures_.end()) {
      Texture& t = o.picture->second;
      b = t.bytes;
      release(t);
      if (auto v = versions_.find(t.name); v != versions_.end()) {
        std::erase(v->second, &t);
        if (v->second.empty()) versions_.erase(v);
      }
      pictures_.erase(o.picture);
    } else if (o.turned != turned_.end()) {
      b = o.turned->second.t.bytes;
      turned_.erase(o.turned);
    } else {
      b = o.sliced->second.s.bytes();
      sliced_.erase(o.sliced);
    }
    bytes_ -= b;
    dropped_ += b;
  }
}

}  // namespace gf
