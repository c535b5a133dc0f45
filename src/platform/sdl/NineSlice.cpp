#include "platform/sdl/NineSlice.h"

#include <algorithm>
#include <cmath>

#include "art/PanelSlices.h"

namespace gf::soft {

std::size_t Sliced::bytes() const {
  std::size_t n = column.bytes() + sides[0].bytes() + sides[1].bytes();
  for (const Picture& p : corners) n += p.bytes();
  return n;
}

Sliced makeSliced(std::string_view name, int w, int h) {
  Sliced s;
  const auto geometry = art::slices(name, w, h);
  if (!geometry) return s;
  const int c = geometry->corner, ch = geometry->cornerRows, e = geometry->edge;
  auto piece = [&](const art::Window& win) {
    const art::Image img = art::drawWindow(name, w, h, win);
    return fromRgba(img.rgba.data(), img.width, img.height);
  };
  // The right side's slices are the left's mirrored where the panel is (half the drawing).
  auto mirror = [](Picture p) {
    for (int y = 0; y < p.h; ++y) std::reverse(p.px.begin() + std::ptrdiff_t(y) * p.w, p.px.begin() + std::ptrdiff_t(y + 1) * p.w);
    return p;
  };
  s.corners[0] = piece({0, 0, c, ch});
  s.corners[2] = piece({0, h - ch, c, ch});
  s.corners[1] = geometry->mirrored ? mirror(s.corners[0]) : piece({w - c, 0, c, ch});
  s.corners[3] = geometry->mirrored ? mirror(s.corners[2]) : piece({w - c, h - ch, c, ch});
  // The sides change only slowly down their length (the colours' gradients, over the whole
  // height): a row every few pixels (a 64th of the height, at most eight), mixed between.
  const int length = h - 2 * ch;
  if (length > 0) {
    const int step = std::clamp(h / 64, 1, 8), rows = std::max(2, (length + step - 1) / step);
    s.every = float(length) / float(rows);
    s.sides[0] = piece({0, ch, e, rows, s.every});
    s.sides[1] = geometry->mirrored ? mirror(s.sides[0]) : piece({w - e, ch, e, rows, s.every});
  }
  s.column = piece({w / 2, 0, 1, h});
  s.opaqueMiddle = length > 0;
  for (int y = ch; y < h - ch; ++y) s.opaqueMiddle = s.opaqueMiddle && s.column.px[std::size_t(y)] >> 24 == 255;
  s.w = w, s.h = h, s.corner = c, s.cornerRows = ch, s.edge = e;
  return s;
}

void drawSliced(const Target& t, const Rect& clip, const Sliced& s, const Rect& dst, Tint tint) {
  if (s.empty() || dst.w <= 0 || dst.h <= 0) return;
  // One map for the whole panel, each slice sampled through it from where it lies in the
  // panel: neighbouring pixels of two slices show neighbouring points.
  const double kx = double(s.w) / dst.w, ky = double(s.h) / dst.h;
  auto part = [](int from, double k, int px) { return from + int(std::lround(px / k)); };
  const int c = s.corner, ch = s.cornerRows, e = s.edge;
  const int x0 = dst.x, x1 = part(dst.x, kx, c), x3 = dst.x + dst.w, x2 = x3 - (x1 - x0);
  const int e1 = part(dst.x, kx, e), e2 = x3 - (e1 - x0);
  const int y0 = dst.y, y3 = dst.y + dst.h;
  int y1 = part(dst.y, ky, ch), y2 = y3 - (y1 - y0);
  // A button's halves meet in the middle: rounded to whole pixels they may cross by one.
  if (y2 < y1) y1 = y2 = y0 + dst.h / 2;
  if (x2 < x1) return;
  // The slice whose top left corner is the panel's pixel (px, py), rows `step` apart.
  auto lay = [&](const Picture& p, const Rect& src, int px, int py, const Rect& to, double step = 1) {
    Map m;
    m.kx = kx, m.ox = -dst.x * kx - px;
    m.ky = ky / step, m.oy = (-dst.y * ky - py) / step;
    stretch(t, clip, p, src, to, m, tint, Blend::Over);
  };
  const Rect corner{0, 0, c, ch};
  lay(s.corners[0], corner, 0, 0, {x0, y0, x1 - x0, y1 - y0});
  lay(s.corners[1], corner, s.w - c, 0, {x2, y0, x3 - x2, y1 - y0});
  lay(s.corners[2], corner, 0, s.h - ch, {x0, y2, x1 - x0, y3 - y2});
  lay(s.corners[3], corner, s.w - c, s.h - ch, {x2, y2, x3 - x2, y3 - y2});
  // The top and bottom edges between the corners, and the middle between the sides: a colour a row.
  const int mid = s.w / 2;
  lay(s.column, {0, 0, 1, ch}, mid, 0, {x1, y0, x2 - x1, y1 - y0});
  lay(s.column, {0, s.h - ch, 1, ch}, mid, 0, {x1, y2, x2 - x1, y3 - y2});
  if (s.sides[0].empty()) return;  // a button: nothing between its top and bottom halves
  lay(s.column, {0, ch, 1, s.h - 2 * ch}, mid, 0, {e1, y1, e2 - e1, y2 - y1});
  const Rect side{0, 0, e, s.sides[0].h};
  lay(s.sides[0], side, 0, ch, {x0, y1, e1 - x0, y2 - y1}, s.every);
  lay(s.sides[1], side, s.w - e, ch, {e2, y1, x3 - e2, y2 - y1}, s.every);
}

}  // namespace gf::soft
