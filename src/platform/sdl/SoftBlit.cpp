/*
 * Draws premultiplied 32-bit pictures into a pixel buffer on the CPU. A drawing call cuts its
 * rectangle to the clip and the target, then works row by row: an unscaled copy blends straight
 * from the picture, a turned or stretched one is first sampled into a scratch line. Both end in
 * row(), which tints and blends eight, four or one pixel at a time with the same arithmetic. The
 * blending relies on no colour channel exceeding its alpha; fromRgba and fromArgb establish that
 * and tinting keeps it. The wideRows flag, shared by row() and draw(), selects the AVX2 paths.
 */
#include "platform/sdl/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define GF_SOFT_AVX2 1
#endif

namespace gf::soft {
namespace {

// The tint as multipliers out of 256, the colour's already multiplied by the opacity (the
// pictures are premultiplied).
struct Mul {
  std::uint32_t r, g, b, a;
};
// Stretching 255 to 256 lets a shift by 8 stand in for the division: 255 becomes 256, so a full
// tint returns every channel unchanged, while 127 stays 127 and 128 becomes 129.
std::uint32_t to256(std::uint32_t v) { return v + (v >> 7); }  // 0..255 -> 0..256
Mul mulOf(Tint t) {
  // Rounds colour times opacity to the nearest 255th: 200 at opacity 128 gives (25600 + 127) / 255
  // = 100. The result can't exceed t.a, so a tinted pixel's channels stay within its alpha.
  auto c = [&](std::uint8_t v) { return to256((std::uint32_t(v) * t.a + 127) / 255); };
  return {c(t.r), c(t.g), c(t.b), to256(t.a)};
}

// Multiplies each channel separately and truncates. It expects a premultiplied pixel and gives one
// back, ready for over() or added().
inline std::uint32_t tinted(std::uint32_t s, const Mul& m) {
  const std::uint32_t a = ((s >> 24) * m.a) >> 8, r = (((s >> 16) & 255) * m.r) >> 8;
  const std::uint32_t g = (((s >> 8) & 255) * m.g) >> 8, b = ((s & 255) * m.b) >> 8;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Premultiplied `s` over `d`: d * (1 - alpha of s) + s, two channels to a multiply, x / 255
// rounded as the four-at-a-time path does it.
inline std::uint32_t over(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t sa = s >> 24;
  // The two shortcuts return what the full sum would give: an opaque pixel hides the target, and a
  // wholly clear one leaves it as it was.
  if (sa == 255) return s;
  if (s == 0) return d;
  const std::uint32_t k = 255 - sa;
  // Each 16-bit field holds at most 255 * 255 + 128 = 65153, so the two channels can't carry into
  // each other. For a target channel of 200 under alpha 128: 200 * 127 + 128 = 25528, plus 25528
  // >> 8 = 99, shifted by 8 is 100.
  std::uint32_t rb = (d & 0x00FF00FFu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u;
  // No final shift here: alpha and green came down by 8 bits before the multiply, so the high byte
  // of each field is already in its place in the word.
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  // A plain word addition is enough because the scaled target channel is at most 255 - sa and the
  // source channel at most sa. A source with a channel above its alpha would carry into the
  // neighbouring channel.
  return s + (rb | ag);
}

// Each channel stops at 255 instead of wrapping, so 200 + 100 gives 255. The source's alpha is
// ignored.
inline std::uint32_t added(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t r = std::min(255u, ((d >> 16) & 255) + ((s >> 16) & 255));
  const std::uint32_t g = std::min(255u, ((d >> 8) & 255) + ((s >> 8) & 255));
  const std::uint32_t b = std::min(255u, (d & 255) + (s & 255));
  return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// The one-pixel form of the blends, used for the tail of a row and where SSE2 is absent. It must
// stay in step with rowSse and rowAvx2, or pixels at the end of a row would differ from the rest.
inline void put(std::uint32_t& d, std::uint32_t s, Blend blend) {
  switch (blend) {
    case Blend::Over: d = over(d, s); break;
    case Blend::Add: d = added(d, s); break;
    case Blend::Copy: d = s | 0xFF000000u; break;
  }
}

#if defined(__SSE2__)
// Four pixels at a time. 16-bit lanes hold a channel each; x / 255 is (t + (t >> 8)) >> 8
// with t = x + 128, exact for the products met here.
inline __m128i mulLanes(__m128i v16, __m128i m16) { return _mm_srli_epi16(_mm_mullo_epi16(v16, m16), 8); }

// Blends n pixels of s onto d; neither pointer needs alignment. Groups of four go through the
// lanes and the last one to three through put(). The tint is applied first, so the shortcuts below
// judge the tinted pixels.
void rowSse(std::uint32_t* d, const std::uint32_t* s, int n, bool tint, const Mul& m, Blend blend) {
  const __m128i zero = _mm_setzero_si128();
  // The arguments run from the highest lane down, which matches a little-endian 0xAARRGGBB word
  // widened to 16 bits: blue lowest, alpha highest. The largest product, 255 * 256 = 65280, still
  // fits an unsigned lane.
  const __m128i mul = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r), short(m.g), short(m.b));
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF), alphaMask = _mm_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (tint) {
      const __m128i lo = mulLanes(_mm_unpacklo_epi8(sv, zero), mul), hi = mulLanes(_mm_unpackhi_epi8(sv, zero), mul);
      sv = _mm_packus_epi16(lo, hi);
    }
    __m128i* dp = reinterpret_cast<__m128i*>(d + i);
    if (blend == Blend::Copy) {
      _mm_storeu_si128(dp, _mm_or_si128(sv, alphaMask));
      continue;
    }
    if (blend == Blend::Add) {
      const __m128i dv = _mm_loadu_si128(dp);
      // The mask clears the source's alpha, so the saturating byte addition leaves the target's
      // alpha alone, as added() does.
      _mm_storeu_si128(dp, _mm_adds_epu8(dv, _mm_and_si128(sv, rgbMask)));
      continue;
    }
    // Four opaque pixels replace the target without reading it, and four clear ones are skipped
    // below. A mixed group needs no special case: at alpha 255 the target's share works out to 0,
    // at alpha 0 to the target itself.
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alphaMask), alphaMask));
    if (opaque == 0xFFFF) {
      _mm_storeu_si128(dp, sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
    const __m128i dv = _mm_loadu_si128(dp);
    auto half = [&](__m128i s16, __m128i d16) {
      // Copies each pixel's alpha, the top lane of its four, over all four lanes, so one multiply
      // scales the whole pixel.
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)), c128);
      t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      return _mm_add_epi16(t, s16);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) put(d[i], tint ? tinted(s[i], m) : s[i], blend);
}
#endif

#if defined(GF_SOFT_AVX2)
// Eight pixels at a time where the processor has AVX2 (asked at run time): the same arithmetic
// as rowSse, lane for lane, so both give the same pixels.
__attribute__((target("avx2"))) void rowAvx2(std::uint32_t* d, const std::uint32_t* s, int n, bool tint, const Mul& m, Blend blend) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i mul = _mm256_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r), short(m.g), short(m.b), short(m.a),
                                       short(m.r), short(m.g), short(m.b), short(m.a), short(m.r), short(m.g), short(m.b));
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
  const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF), alphaMask = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (tint) {
      // The 256-bit unpack and pack both work inside each 128-bit half, so the pack undoes the
      // unpack and the pixels come out in order with no permute.
      const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), mul), 8);
      const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), mul), 8);
      sv = _mm256_packus_epi16(lo, hi);
    }
    __m256i* dp = reinterpret_cast<__m256i*>(d + i);
    if (blend == Blend::Copy) {
      _mm256_storeu_si256(dp, _mm256_or_si256(sv, alphaMask));
      continue;
    }
    if (blend == Blend::Add) {
      _mm256_storeu_si256(dp, _mm256_adds_epu8(_mm256_loadu_si256(dp), _mm256_and_si256(sv, rgbMask)));
      continue;
    }
    // The mask has 32 bits here, one per byte, so all set reads as -1 where rowSse compares with
    // 0xFFFF.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaMask), alphaMask)) == -1) {
      _mm256_storeu_si256(dp, sv);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sv, zero)) == -1) continue;
    const __m256i dv = _mm256_loadu_si256(dp);
    __m256i lo = _mm256_unpacklo_epi8(sv, zero), hi = _mm256_unpackhi_epi8(sv, zero);
    const __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
    const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, 0xFF), 0xFF);
    const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, 0xFF), 0xFF);
    __m256i tlo = _mm256_add_epi16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(c255, alo)), c128);
    __m256i thi = _mm256_add_epi16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(c255, ahi)), c128);
    tlo = _mm256_srli_epi16(_mm256_add_epi16(tlo, _mm256_srli_epi16(tlo, 8)), 8);
    thi = _mm256_srli_epi16(_mm256_add_epi16(thi, _mm256_srli_epi16(thi, 8)), 8);
    lo = _mm256_add_epi16(tlo, lo), hi = _mm256_add_epi16(thi, hi);
    _mm256_storeu_si256(dp, _mm256_packus_epi16(lo, hi));
  }
  // The up to seven pixels left over go to rowSse, which takes four more at once if it can.
  if (i < n) rowSse(d + i, s + i, n - i, tint, m, blend);
}

// Starts as what the processor supports and is changed through useWideRows. It is a plain bool, so
// it may be switched only while no other thread is drawing.
bool wideRows = __builtin_cpu_supports("avx2");

// Eight pixels of a row sampled between two source rows (`r1` the one below `r0`), each from
// its column colX[i] and the next, weighted colW[i] across and `wy` down: bilinear()'s
// arithmetic in 32-bit lanes. Every column and the next must lie inside the rows.
__attribute__((target("avx2"))) void mixEight(std::uint32_t* out, const std::uint32_t* r0, const std::uint32_t* r1, const std::int32_t* colX,
                                              const std::uint32_t* colW, std::uint32_t wy) {
  const __m256i ix = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colX));
  const __m256i wx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colW));
  const __m256i one = _mm256_set1_epi32(1), c256 = _mm256_set1_epi32(256), m = _mm256_set1_epi32(0x00FF00FF);
  const __m256i vy = _mm256_set1_epi32(int(wy)), uy = _mm256_set1_epi32(int(256 - wy));
  const __m256i ux = _mm256_sub_epi32(c256, wx);
  const int* a = reinterpret_cast<const int*>(r0);
  const int* b = reinterpret_cast<const int*>(r1);
  // Each gather fetches eight pixels by column number, the 4 being the bytes per pixel. The column
  // after each one is fetched even when its weight is 0, hence the rule that it must lie inside
  // the row.
  const __m256i p00 = _mm256_i32gather_epi32(a, ix, 4), p10 = _mm256_i32gather_epi32(a, _mm256_add_epi32(ix, one), 4);
  const __m256i p01 = _mm256_i32gather_epi32(b, ix, 4), p11 = _mm256_i32gather_epi32(b, _mm256_add_epi32(ix, one), 4);
  const __m256i w00 = _mm256_srli_epi32(_mm256_mullo_epi32(ux, uy), 8), w10 = _mm256_srli_epi32(_mm256_mullo_epi32(wx, uy), 8);
  const __m256i w01 = _mm256_srli_epi32(_mm256_mullo_epi32(ux, vy), 8);
  // The last weight is the remainder, as in bilinear(), so the four still add up to 256 after the
  // other three were truncated.
  const __m256i w11 = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_sub_epi32(c256, w00), w10), w01);
  auto sum = [&](int shift) __attribute__((target("avx2"))) {
    auto part = [&](__m256i px, __m256i w) __attribute__((target("avx2"))) {
      return _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(px, shift), m), w);
    };
    return _mm256_add_epi32(_mm256_add_epi32(part(p00, w00), part(p10, w10)), _mm256_add_epi32(part(p01, w01), part(p11, w11)));
  };
  const __m256i rb = _mm256_and_si256(_mm256_srli_epi32(sum(0), 8), m);
  // The sum over alpha and green already has its results in the high bytes of its fields, so a
  // mask is enough; red and blue need the shift by 8.
  const __m256i ag = _mm256_and_si256(sum(8), _mm256_set1_epi32(int(0xFF00FF00u)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(rb, ag));
}
#endif

// Picks the widest path available; the callers need not know which one ran. Rows shorter than
// eight pixels skip the AVX2 call, which would only pass them on to rowSse.
void row(std::uint32_t* d, const std::uint32_t* s, int n, bool tint, const Mul& m, Blend blend) {
#if defined(GF_SOFT_AVX2)
  if (wideRows && n >= 8) return rowAvx2(d, s, n, tint, m, blend);
#endif
#if defined(__SSE2__)
  rowSse(d, s, n, tint, m, blend);
#else
  for (int i = 0; i < n; ++i) put(d[i], tint ? tinted(s[i], m) : s[i], blend);
#endif
}

Rect bounds(const Target& t) { return {0, 0, t.w, t.h}; }

// Four premultiplied pixels mixed by weights out of 256 across (wx) and down (wy).
inline std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t wx, std::uint32_t wy) {
  // Inside a flat area (or outside the shape) all four are the same: nothing to mix.
  if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
  const std::uint32_t w00 = ((256 - wx) * (256 - wy)) >> 8, w10 = (wx * (256 - wy)) >> 8, w01 = ((256 - wx) * wy) >> 8;
  // Giving the remainder to the fourth weight keeps the total at 256, so an even colour isn't
  // darkened by truncation. With wx = wy = 100 the first three are 95, 60 and 60, and this one is
  // 41. It can't go negative, since the others were rounded down.
  const std::uint32_t w11 = 256 - w00 - w10 - w01;
  const std::uint32_t rb = (p00 & 0x00FF00FFu) * w00 + (p10 & 0x00FF00FFu) * w10 + (p01 & 0x00FF00FFu) * w01 + (p11 & 0x00FF00FFu) * w11;
  const std::uint32_t ag =
      ((p00 >> 8) & 0x00FF00FFu) * w00 + ((p10 >> 8) & 0x00FF00FFu) * w10 + ((p01 >> 8) & 0x00FF00FFu) * w01 + ((p11 >> 8) & 0x00FF00FFu) * w11;
  return ((rb >> 8) & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Two premultiplied pixels mixed by a weight out of 256 toward the second.
inline std::uint32_t between(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // Besides saving work, this is exact: equal pixels mix to themselves, and weight 0 is wholly the
  // first pixel.
  if (a == b || w == 0) return a;
  const std::uint32_t rb = ((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8;
  const std::uint32_t ag = ((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w;
  return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Where the source point u (pixel i spans i .. i + 1) falls among the source pixels from
// `first`, `size` of them, held to the border: the pixel and the weight out of 256 of the next.
inline void sampleAt(double u, int first, int size, int& at, std::uint32_t& w) {
  // Pixel centres lie at i + 0.5, so taking off the half makes a whole number mean exactly one
  // pixel. With first = 10, size = 4 and u = 12.25, s is 1.75: pixel 11, weight 192 toward pixel
  // 12.
  const double s = u - 0.5 - first;
  if (s <= 0) {
    at = first, w = 0;
    return;
  }
  // At or past the last centre the weight is 0, so callers can treat a nonzero weight as proof
  // that the next pixel exists. Size must be at least 1; at 1 every point ends in one of the two
  // border cases.
  if (s >= double(size - 1)) {
    at = first + size - 1, w = 0;
    return;
  }
  const int i = int(s);
  at = first + i;
  w = std::uint32_t((s - i) * 256);
}

}  // namespace

bool useWideRows(bool on) {
#if defined(GF_SOFT_AVX2)
  const bool was = wideRows;
  // Asking for wide rows on a processor without AVX2 leaves them off, so the flag can't lead to
  // instructions the processor lacks.
  wideRows = on && __builtin_cpu_supports("avx2");
  return was;
#else
  (void)on;
  return false;
#endif
}

// Right and bottom edges are exclusive, so rectangles that merely touch count as apart. The
// corners are all worked out before out is written, so out may be one of the inputs, which the
// drawing calls use to narrow a rectangle in place.
bool intersect(const Rect& a, const Rect& b, Rect& out) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) {
    out = {x0, y0, 0, 0};
    return false;
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Reads w * h * 4 bytes with no padding between rows. Opaque pixels are just repacked; the others
// have each colour multiplied by alpha and rounded, so 200 at alpha 128 is stored as 100.
Picture fromRgba(const std::uint8_t* rgba, int w, int h) {
  Picture p;
  p.w = w, p.h = h;
  p.px.resize(std::size_t(w) * std::size_t(h));
  for (std::size_t i = 0; i < p.px.size(); ++i) {
    const std::uint8_t* q = rgba + i * 4;
    const std::uint32_t a = q[3];
    if (a == 255) {
      p.px[i] = 0xFF000000u | (std::uint32_t(q[0]) << 16) | (std::uint32_t(q[1]) << 8) | q[2];
      continue;
    }
    auto pm = [&](std::uint32_t c) { return (c * a + 127) / 255; };
    p.px[i] = (a << 24) | (pm(q[0]) << 16) | (pm(q[1]) << 8) | pm(q[2]);
  }
  return p;
}

Picture fromArgb(const std::uint32_t* argb, int w, int h, int pitchBytes) {
  Picture p;
  p.w = w, p.h = h;
  p.px.resize(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes, so the row is found through a byte pointer. Padding at the end of a
    // source row is dropped: the picture's own rows lie w words apart.
    const auto* r = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(argb) + std::size_t(y) * std::size_t(pitchBytes));
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = r[x], a = v >> 24;
      auto pm = [&](std::uint32_t c) { return (c * a + 127) / 255; };
      p.px[std::size_t(y) * std::size_t(w) + std::size_t(x)] = (a << 24) | (pm((v >> 16) & 255) << 16) | (pm((v >> 8) & 255) << 8) | pm(v & 255);
    }
  }
  return p;
}

void fill(const Target& t, const Rect& clip, const Rect& r, std::uint32_t argb) {
  Rect c;
  // Cutting to the target's bounds as well as the clip keeps the writes inside the buffer,
  // whatever rectangle the caller passes. The other drawing calls do the same.
  if (!intersect(clip, bounds(t), c) || !intersect(c, r, c)) return;
  for (int y = c.y; y < c.y + c.h; ++y) std::fill_n(t.px + std::size_t(y) * std::size_t(t.stride) + c.x, c.w, argb);
}

void fillOver(const Target& t, const Rect& clip, const Rect& r, Tint tint) {
  Rect c;
  if (tint.a == 0 || !intersect(clip, bounds(t), c) || !intersect(c, r, c)) return;
  // The tint is worked into the colour once, giving a premultiplied pixel. One line of it serves
  // every row, and row() is told not to tint, or the tint would count twice.
  const std::uint32_t colour = tinted(0xFFFFFFFFu, mulOf(tint));
  std::vector<std::uint32_t> line(std::size_t(c.w), colour);
  for (int y = c.y; y < c.y + c.h; ++y) row(t.px + std::size_t(y) * std::size_t(t.stride) + c.x, line.data(), c.w, false, mulOf(tint), Blend::Over);
}

void copy(const Target& t, const Rect& clip, const Picture& p, const Rect& src, int x, int y, Tint tint, Blend blend) {
  Rect s;
  if (!intersect(src, {0, 0, p.w, p.h}, s)) return;
  // Where the picture's part lands, cut to the clip and the target.
  Rect c;
  // Cutting src to the picture moves the landing point by the same amount. With src.x = -3 and x =
  // 10 the first real column, 0, lands at 13.
  if (!intersect(clip, bounds(t), c) || !intersect(c, {x + (s.x - src.x), y + (s.y - src.y), s.w, s.h}, c)) return;
  // Steps into the picture by as much as the clip cut off the left and top. If column 0 lands at
  // 13 and the clip starts at 20, reading starts at column 7.
  const int sx = s.x + (c.x - (x + (s.x - src.x))), sy = s.y + (c.y - (y + (s.y - src.y)));
  const bool tint_ = !tint.white();
  const Mul m = mulOf(tint);
  // With zero opacity Over and Add would change nothing. Copy still goes on, and row() writes
  // opaque black.
  if (tint.a == 0 && blend != Blend::Copy) return;
  for (int j = 0; j < c.h; ++j) {
    std::uint32_t* d = t.px + std::size_t(c.y + j) * std::size_t(t.stride) + c.x;
    const std::uint32_t* from = p.px.data() + std::size_t(sy + j) * std::size_t(p.w) + sx;
    // The plain move keeps the picture's own alpha, which equals row()'s Copy result when the
    // picture is opaque.
    if (blend == Blend::Copy && !tint_) std::memcpy(d, from, std::size_t(c.w) * 4);
    else row(d, from, c.w, tint_, m, blend);
  }
}

void draw(const Target& t, const Rect& clip, const Picture& p, const Rect& src0, const Placement& at, Tint tint, Blend blend) {
  if (blend == Blend::Copy) blend = Blend::Over;  // a resampled edge is soft even on an opaque picture
  Rect src;
  if (!intersect(src0, {0, 0, p.w, p.h}, src) || at.w <= 0 || at.h <= 0) return;
  if (tint.a == 0 && blend != Blend::Copy) return;
  // The target's y runs downward, so a positive angle turns clockwise on screen.
  const double th = double(at.angleDeg) * 3.14159265358979323846 / 180, cs = std::cos(th), sn = std::sin(th);
  // The corners on screen, turned about the pivot, give the pixels to visit.
  const double ox = double(at.x) + at.pivotX, oy = double(at.y) + at.pivotY;
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (double u : {0.0, double(at.w)})
    for (double v : {0.0, double(at.h)}) {
      const double px = u - at.pivotX, py = v - at.pivotY;
      const double X = ox + cs * px - sn * py, Y = oy + sn * px + cs * py;
      x0 = std::min(x0, X), y0 = std::min(y0, Y), x1 = std::max(x1, X), y1 = std::max(y1, Y);
    }
  Rect c;
  // One pixel of margin on each side leaves room for soft edges. Corners from 10.2 to 20.7 give a
  // start of 9 and a width of 21 - 10 + 2 = 13, so pixels 9 to 21.
  const Rect box{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) - int(std::floor(x0)) + 2,
                 int(std::ceil(y1)) - int(std::floor(y0)) + 2};
  if (!intersect(clip, bounds(t), c) || !intersect(c, box, c)) return;
  // Screen to source: turned back about the pivot, into the rectangle, mirrored, scaled to the
  // source part; sampled at pixel centres. 16.16 fixed point, stepped along each row.
  const double kx = double(src.w) / at.w * (at.flipX ? -1 : 1), ky = double(src.h) / at.h * (at.flipY ? -1 : 1);
  const double bx = at.flipX ? double(src.w) : 0, by = at.flipY ? double(src.h) : 0;
  auto source = [&](double X, double Y, double& sx, double& sy) {
    const double px = X - ox, py = Y - oy;
    const double u = cs * px + sn * py + at.pivotX, v = -sn * px + cs * py + at.pivotY;
    sx = bx + u * kx - 0.5;
    sy = by + v * ky - 0.5;
  };
  double ax, ay, ex, ey;
  // The mapping is linear, so the difference between two neighbouring target points is the step
  // for every pixel of every row; the offsets cancel out.
  source(0, 0, ax, ay);
  source(1, 0, ex, ey);
  const double dxx = ex - ax, dyx = ey - ay;
  constexpr double kOne = 65536;
  const std::int64_t stepX = std::llround(dxx * kOne), stepY = std::llround(dyx * kOne);
  const bool tint_ = !tint.white();
  const Mul m = mulOf(tint);
  const int sw = src.w, sh = src.h;
  const std::size_t pw = std::size_t(p.w);
  const std::uint32_t* base = p.px.data() + std::size_t(src.y) * pw + std::size_t(src.x);
  auto tap = [&](int x, int y) -> std::uint32_t {
    // A negative coordinate turns into a huge unsigned number, so one comparison checks both ends.
    // Coordinates count from the corner of src, so picture pixels beyond src read as clear too.
    return (unsigned(x) < unsigned(sw) && unsigned(y) < unsigned(sh)) ? base[std::size_t(y) * pw + std::size_t(x)] : 0u;
  };
  // Each row is sampled into a line, then laid on the target by the same blend as a copy.
  thread_local std::vector<std::uint32_t> line;
  // The buffer is kept between calls and may hold old pixels. Each entry handed to row() must
  // therefore be written first, with 0 where the picture is missed.
  line.resize(std::size_t(c.w));
  // The step is tested after rounding, so a half turn also counts as straight; like a mirrored
  // picture, it runs through the columns backwards.
  const bool straight = stepY == 0;  // not turned: one source row per target row
#if defined(GF_SOFT_AVX2)
  const bool wideEights = wideRows;
#else
  const bool wideEights = false;
#endif
  thread_local std::vector<std::int32_t> colX;
  thread_local std::vector<std::uint32_t> colW;
  if (straight) {
    colX.resize(std::size_t(c.w));
    colW.resize(std::size_t(c.w));
    double sx0, sy0;
    source(c.x + 0.5, c.y + 0.5, sx0, sy0);
    std::int64_t fx = std::llround(sx0 * kOne);
    for (int i = 0; i < c.w; ++i, fx += stepX) {
      // The shift rounds down for negatives too, so pixel and weight fit together left of the
      // edge: -0.25 becomes pixel -1 with weight 192 toward pixel 0. An unturned picture uses the
      // same columns in every row, so they are worked out once.
      colX[std::size_t(i)] = std::int32_t(fx >> 16);
      colW[std::size_t(i)] = std::uint32_t(fx >> 8) & 255;
    }
  }
  for (int Y = c.y; Y < c.y + c.h; ++Y) {
    double sx0, sy0;
    source(c.x + 0.5, Y + 0.5, sx0, sy0);
    std::uint32_t* out = line.data();
    bool any = false;
    if (straight) {
      const std::int64_t fy = std::llround(sy0 * kOne);
      const int iy = int(fy >> 16);
      const std::uint32_t wy = std::uint32_t(fy >> 8) & 255;
      // At row -1 or sh - 1 one of the two source rows still lies on the picture and gives the
      // fading edge; beyond that both are clear and the target row is left alone.
      if (iy < -1 || iy >= sh) continue;
      const bool inside = iy >= 0 && iy + 1 < sh;
      // Held at row 0 so that no pointer is formed before the picture. For iy = -1 it isn't read:
      // inside is false and the pixels come from tap().
      const std::uint32_t* r0 = base + std::size_t(std::max(iy, 0)) * pw;
      const bool eights = wideEights && inside;
      for (int i = 0; i < c.w; ++i) {
#if defined(GF_SOFT_AVX2)
        // Eight at a time where all eight and their right-hand neighbours lie on the picture
        // (the columns run one way: the first and the last bound them).
        if (eights && i + 8 <= c.w) {
          const std::int32_t* cx = colX.data() + i;
          if (std::min(cx[0], cx[7]) >= 0 && std::max(cx[0], cx[7]) + 1 < sw) {
            mixEight(out + i, r0, r0 + pw, cx, colW.data() + i, wy);
            any = true;
            // Together with the loop's own step this moves on by eight.
            i += 7;
            continue;
          }
        }
#endif
        const int ix = colX[std::size_t(i)];
        if (ix < -1 || ix >= sw) {
          out[i] = 0;
          continue;
        }
        std::uint32_t p00, p10, p01, p11;
        if (inside && ix >= 0 && ix + 1 < sw) {
          const std::uint32_t* q = r0 + ix;
          p00 = q[0], p10 = q[1], p01 = q[pw], p11 = q[pw + 1];
        } else {
          p00 = tap(ix, iy), p10 = tap(ix + 1, iy), p01 = tap(ix, iy + 1), p11 = tap(ix + 1, iy + 1);
        }
        out[i] = bilinear(p00, p10, p01, p11, colW[std::size_t(i)], wy);
        any = true;
      }
    } else {
      std::int64_t fx = std::llround(sx0 * kOne), fy = std::llround(sy0 * kOne);
      // Only the stretch of the row that falls on the picture (a turned picture's box is up to
      // twice its area), give or take a pixel for rounding; the rest is left as it is.
      int lo = 0, hi = c.w;
      // Narrows lo and hi to the pixels i for which v0 + i * step lies from a up to b. In source
      // pixels, a start of -5, a step of 0.5 and a width of 8 give crossings at 8 and 26, widened
      // to 7 and 27. A negative step swaps the crossings, hence the min and max.
      auto within = [&](std::int64_t v0, std::int64_t step, std::int64_t a, std::int64_t b) {
        if (step == 0) {
          // A coordinate that doesn't change along the row keeps all of it or none.
          if (v0 < a || v0 >= b) hi = lo;
          return;
        }
        const double t0 = double(a - v0) / double(step), t1 = double(b - v0) / double(step);
        lo = std::max(lo, int(std::floor(std::min(t0, t1))) - 1);
        hi = std::min(hi, int(std::ceil(std::max(t0, t1))) + 1);
      };
      within(fx, stepX, -std::int64_t(kOne), std::int64_t(sw) << 16);
      within(fy, stepY, -std::int64_t(kOne), std::int64_t(sh) << 16);
      if (hi <= lo) continue;
      // Source position, line pointer and, in the row() call below, the target pointer must all
      // skip the same lo pixels, or the picture would shift sideways.
      fx += stepX * lo, fy += stepY * lo;
      out += lo;
      for (int i = 0; i < hi - lo; ++i, fx += stepX, fy += stepY) {
        const int ix = int(fx >> 16), iy = int(fy >> 16);
        // The widened ends of the stretch can still miss the picture, so each pixel is tested
        // again before it is read.
        if (ix < -1 || iy < -1 || ix >= sw || iy >= sh) {
          out[i] = 0;
          continue;
        }
        const std::uint32_t wx = std::uint32_t(fx >> 8) & 255, wy = std::uint32_t(fy >> 8) & 255;
        std::uint32_t p00, p10, p01, p11;
        if (ix >= 0 && iy >= 0 && ix + 1 < sw && iy + 1 < sh) {
          const std::uint32_t* q = base + std::size_t(iy) * pw + std::size_t(ix);
          p00 = q[0], p10 = q[1], p01 = q[pw], p11 = q[pw + 1];
        } else {
          p00 = tap(ix, iy), p10 = tap(ix + 1, iy), p01 = tap(ix, iy + 1), p11 = tap(ix + 1, iy + 1);
        }
        out[i] = bilinear(p00, p10, p01, p11, wx, wy);
        any = true;
      }
      if (any) row(t.px + std::size_t(Y) * std::size_t(t.stride) + c.x + lo, out, hi - lo, tint_, m, blend);
      continue;
    }
    if (any) row(t.px + std::size_t(Y) * std::size_t(t.stride) + c.x, out, c.w, tint_, m, blend);
  }
}

Map Map::between(const Rect& src, const Rect& dst) {
  Map m;
  // An empty dst counts as one pixel, which avoids a division by zero. For src at 10, 20 wide,
  // over dst at 100, 40 wide: kx = 0.5 and ox = 10 - 50 = -40, so target pixel 100 shows the point
  // 100.5 * 0.5 - 40 = 10.25.
  m.kx = double(src.w) / double(std::max(1, dst.w)), m.ky = double(src.h) / double(std::max(1, dst.h));
  m.ox = src.x - dst.x * m.kx, m.oy = src.y - dst.y * m.ky;
  return m;
}

void stretch(const Target& t, const Rect& clip, const Picture& p, const Rect& src, const Rect& dst, const Map& m, Tint tint, Blend blend) {
  Rect s;
  if (!intersect(src, {0, 0, p.w, p.h}, s) || dst.w <= 0 || dst.h <= 0) return;
  Rect c;
  if (!intersect(clip, bounds(t), c) || !intersect(c, dst, c)) return;
  if (tint.a == 0 && blend != Blend::Copy) return;
  if (m.kx == 1 && m.ky == 1 && m.ox == std::floor(m.ox) && m.oy == std::floor(m.oy)) {
    // A shift by whole pixels: a copy, with what lies past `src` its border held.
    const int dx = int(m.ox), dy = int(m.oy);
    Rect inside;
    // The copy is taken only if the shifted source covers the whole visible area. Otherwise copy()
    // would leave the rest unpainted, where this call has to repeat the border.
    if (intersect(c, {s.x - dx, s.y - dy, s.w, s.h}, inside) && inside.w == c.w && inside.h == c.h) {
      copy(t, c, p, s, s.x - dx, s.y - dy, tint, blend);
      return;
    }
  }
  const bool tint_ = !tint.white();
  const Mul mul = mulOf(tint);
  const std::size_t pw = std::size_t(p.w);
  thread_local std::vector<std::uint32_t> line;
  thread_local std::vector<std::int32_t> colX;
  thread_local std::vector<std::uint32_t> colW;
  line.resize(std::size_t(c.w));
  colX.resize(std::size_t(c.w));
  colW.resize(std::size_t(c.w));
  bool sameColumns = m.kx == 1;  // every column the source's own, shifted by the same fraction
  for (int i = 0; i < c.w; ++i) {
    sampleAt((c.x + i + 0.5) * m.kx + m.ox, s.x, s.w, colX[std::size_t(i)], colW[std::size_t(i)]);
    // The shortcut needs every weight to be 0, which leaves just the mixing between rows to do.
    sameColumns = sameColumns && colW[std::size_t(i)] == 0;
  }
  for (int y = c.y; y < c.y + c.h; ++y) {
    int iy;
    std::uint32_t wy;
    sampleAt((y + 0.5) * m.ky + m.oy, s.y, s.h, iy, wy);
    const std::uint32_t* r0 = p.px.data() + std::size_t(iy) * pw;
    // A nonzero weight from sampleAt means the row below lies within src. At the border both
    // pointers name the same row, so nothing past the picture is read.
    const std::uint32_t* r1 = wy ? r0 + pw : r0;
    std::uint32_t* d = t.px + std::size_t(y) * std::size_t(t.stride) + c.x;
    if (s.w == 1) {
      // One colour the whole row: filled when it covers what is there.
      std::uint32_t v = between(r0[s.x], r1[s.x], wy);
      if (tint_) v = tinted(v, mul);
      // An opaque colour under Over, or any colour under Copy, can be written without reading the
      // target. The rest goes through row() with the tint already applied.
      if (blend == Blend::Copy || (blend == Blend::Over && v >> 24 == 255)) {
        std::fill_n(d, c.w, v | 0xFF000000u);
        continue;
      }
      if (v == 0) continue;
      std::fill_n(line.data(), c.w, v);
      row(d, line.data(), c.w, false, mul, blend);
      continue;
    }
    if (sameColumns) {
      for (int i = 0; i < c.w; ++i) {
        const std::int32_t x = colX[std::size_t(i)];
        line[std::size_t(i)] = between(r0[x], r1[x], wy);
      }
    } else {
      for (int i = 0; i < c.w; ++i) {
        // With weight 0 the pixel may be the last column of src, so it stands in for its own
        // neighbour.
        const int ix = colX[std::size_t(i)], jx = colW[std::size_t(i)] ? ix + 1 : ix;
        line[std::size_t(i)] = bilinear(r0[ix], r0[jx], r1[ix], r1[jx], colW[std::size_t(i)], wy);
      }
    }
    row(d, line.data(), c.w, tint_, mul, blend);
  }
}

Picture resized(const Picture& p, int w, int h) {
  Picture out;
  if (p.empty() || w <= 0 || h <= 0) return out;
  const Picture* from = &p;
  Picture half;
  // Bilinear sampling reads just four source pixels, so a large reduction done in one go would
  // skip most of the picture. From 100 x 100 to 20 x 20 it halves to 50 and 25, then stops because
  // 25 is less than 40. An odd last row or column is dropped.
  while (from->w >= 2 * w && from->h >= 2 * h) {
    Picture next;
    next.w = from->w / 2, next.h = from->h / 2;
    next.px.resize(std::size_t(next.w) * std::size_t(next.h));
    for (int y = 0; y < next.h; ++y)
      for (int x = 0; x < next.w; ++x) {
        const std::uint32_t* q = from->px.data() + std::size_t(2 * y) * std::size_t(from->w) + std::size_t(2 * x);
        const std::uint32_t a = q[0], b = q[1], c = q[from->w], d = q[from->w + 1];
        // Four channels plus 2 for rounding make at most 1022, which fits a 16-bit field. The
        // shift pushes low bits of the upper field into the lower one, and the mask below removes
        // them.
        const std::uint32_t rb = ((a & 0x00FF00FFu) + (b & 0x00FF00FFu) + (c & 0x00FF00FFu) + (d & 0x00FF00FFu) + 0x00020002u) >> 2;
        const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) + ((b >> 8) & 0x00FF00FFu) + ((c >> 8) & 0x00FF00FFu) + ((d >> 8) & 0x00FF00FFu) + 0x00020002u) >> 2;
        next.px[std::size_t(y) * std::size_t(next.w) + std::size_t(x)] = (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
      }
    // From the second pass on, from points at half, so next has to be finished before it replaces
    // half.
    half = std::move(next);
    from = &half;
  }
  out.w = w, out.h = h;
  out.px.assign(std::size_t(w) * std::size_t(h), 0u);
  if (from->w == w && from->h == h) {
    out.px = from->px;
    return out;
  }
  Placement at;
  at.w = float(w), at.h = float(h);
  // Laying the samples over clear pixels stores them unchanged. As draw() counts everything
  // outside the picture as clear, the outer pixels of an enlarged picture come out partly
  // transparent.
  draw({out.px.data(), w, h, w}, {0, 0, w, h}, *from, {0, 0, from->w, from->h}, at, Tint{}, Blend::Over);
  return out;
}

}  // namespace gf::soft
