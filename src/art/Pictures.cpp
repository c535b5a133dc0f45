/*
 * Turns a picture's name, such as "gem/Items/3", into pixels. The name is split at its slashes and
 * passed to the painter that knows it; a name nobody knows gets a loud placeholder. Drawing runs
 * in bands of rows handed to a sink from the top down, which bounds the memory a large picture
 * needs, and the whole-image call is a sink that copies the bands together. Backdrops take another
 * way: drawn small, then enlarged. The list of names is kept by hand next to the parser, so a new
 * picture needs a change in both.
 */
#include "art/Pictures.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "art/ArtParts.h"

namespace gf::art {
namespace {

// Empty pieces are kept: "a//b" gives three, and an empty name gives one empty piece, so part[0]
// exists for the caller. The pieces are views into s and must not outlive its text.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t k = s.find('/', start);
    out.push_back(s.substr(start, k == std::string_view::npos ? std::string_view::npos : k - start));
    if (k == std::string_view::npos) break;
    start = k + 1;
  }
  return out;
}

// The whole text must be a number: "12x", "+1", " 1" and values too large for an int are refused.
// A minus sign is accepted, so callers check the range themselves.
std::optional<int> number(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Must agree with the kinds parts::panel tests for: one listed only here would count as known yet
// come out as the placeholder.
bool isPanelKind(std::string_view k) {
  for (std::string_view n : {"basic", "empty", "locked", "rock", "shaded", "frost", "portalA", "portalB"})
    if (k == n) return true;
  return false;
}

// Draws into the canvas; false when the name means nothing.
bool draw(Canvas& c, std::string_view name) {
  using namespace parts;
  const auto part = split(name);
  const std::size_t n = part.size();
  if (part[0] == "gem" && n == 3 && (part[1] == "Items" || part[1] == "SpecialItems")) {
    const auto colour = number(part[2]);
    if (!colour || *colour < 0 || *colour >= kGemColours) return false;
    gem(c, *colour, part[1] == "Items" ? GemStyle::Faceted : GemStyle::Gilded, kGemFill);
    return true;
  }
  if (part[0] == "special") {
    // The comma runs the painter, then returns true.
    if (n == 2 && part[1] == "colorbomb") return colourBomb(c), true;
    if (n == 2 && part[1] == "six") return specialSix(c), true;
    if (n == 3 && (part[1] == "horizontal" || part[1] == "vertical" || part[1] == "bomb")) {
      const auto colour = number(part[2]);
      if (!colour || *colour < 0 || *colour >= kGemColours) return false;
      if (part[1] == "bomb") bomb(c, *colour);
      else lineSpecial(c, *colour, part[1] == "horizontal");
      return true;
    }
    return false;
  }
  if (part[0] == "treasure" && n == 2) {
    const auto k = number(part[1]);
    // There is no upper limit here; the number goes to the painter as it is.
    if (!k || *k < 0) return false;
    treasure(c, *k);
    return true;
  }
  if (part[0] == "panel") {
    if (n == 2 && part[1] == "back") return backPanel(c), true;
    // Three pieces name a panel, as in "panel/rock/2"; a fourth is allowed only for a portal's
    // frame, as in "panel/portalA/2/frame5".
    if (n < 3 || n > 4 || !isPanelKind(part[1])) return false;
    const auto strength = number(part[2]);
    // Strengths have no upper limit here, because the panel painters clamp them to the looks they
    // have.
    if (!strength || *strength < 0) return false;
    int frame = 0;
    if (n == 4) {
      const bool portal = part[1] == "portalA" || part[1] == "portalB";
      if (!portal || !part[3].starts_with("frame")) return false;
      const auto f = number(part[3].substr(5));
      if (!f || *f < 0) return false;
      // Frames wrap round, so a caller may keep counting up and the painter still gets a frame
      // below kPortalFrames.
      frame = *f % kPortalFrames;
    }
    panel(c, part[1], *strength, frame);
    return true;
  }
  if (part[0] == "fx" && n == 2) return effect(c, part[1]);
  if (part[0] == "fx" && n == 3) {
    const auto colour = number(part[2]);
    // One number more than for gems: kGemColours itself is valid for effects, and pictureNames
    // lists it too.
    if (!colour || *colour < 0 || *colour > kGemColours) return false;
    return colouredEffect(c, part[1], *colour);
  }
  // The rest of the name is passed on with its slashes: "ui/icon/play" becomes "icon/play".
  if (part[0] == "ui" && n >= 2) return interface(c, name.substr(3));
  return false;
}

}  // namespace

namespace parts {
void placeholder(Canvas& c) {
  // Magenta and black squares with a frame: impossible to mistake for real art.
  for (int j = c.rowBegin(); j < c.rowEnd(); ++j)
    for (int i = 0; i < c.width(); ++i) {
      // Column and row are scaled to 0 to 3 and their sum's parity picks the colour, giving four
      // squares each way at any size. j counts through the whole picture, so the squares line up
      // across bands.
      const bool odd = ((i * 4 / std::max(c.width(), 1)) + (j * 4 / std::max(c.height(), 1))) % 2;
      c.blend(i, j, odd ? Rgba{1, 0, 1, 1} : Rgba{0.1f, 0, 0.1f, 1}, 1);
    }
}
}  // namespace parts

namespace {

// Pictures up to this many pixels are drawn on one canvas (16 bytes a pixel while drawing);
// larger ones a band of about this many pixels at a time.
constexpr int kBandPixels = 1 << 15;

// The bytes a band is handed over in, reused from picture to picture.
std::vector<std::uint8_t>& bandBytes() {
  // One buffer per thread, so threads can draw at the same time. The next picture on the same
  // thread overwrites it: a sink must use or copy its bytes before returning, and must not draw
  // another picture while still reading them.
  thread_local std::vector<std::uint8_t> v;
  return v;
}

// Enlarges an image with bilinear filtering (fixed point: weights in 1/256), handing the rows
// over a band at a time. Each pair of source rows is mixed across once, then every output row
// between them mixes the two down.
void upscale(const Image& src, int w, int h, const RowSink& sink) {
  std::vector<int> x0(static_cast<std::size_t>(w)), fx(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    // Maps pixel centres to pixel centres. From 32 to 96 columns, x = 2 gives 2.5 / 3 - 0.5 =
    // 0.33: source column 0 with weight 85 of 256 for column 1. The clamp repeats the border
    // pixels at the ends.
    const float sx = std::clamp((float(x) + 0.5f) * float(src.width) / float(w) - 0.5f, 0.f, float(src.width - 1));
    // Stops one short of the last column so that a right neighbour exists; the last output column
    // then takes that neighbour with the full weight of 256.
    x0[std::size_t(x)] = std::min(int(sx), std::max(src.width - 2, 0));
    fx[std::size_t(x)] = int((sx - float(x0[std::size_t(x)])) * 256);
  }
  const std::size_t stride = std::size_t(src.width) * 4;
  // A source one pixel wide has no right neighbour, so the pixel is mixed with itself.
  const std::size_t dx = src.width > 1 ? 4 : 0;
  const std::size_t n = std::size_t(w) * 4;
  std::vector<std::uint32_t> top(n), bottom(n);
  auto across = [&](const std::uint8_t* r, std::vector<std::uint32_t>& to) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(x0[std::size_t(x)]) * 4;
      const int f = fx[std::size_t(x)];
      // The sums stay scaled by 256, at most 65280, and are rounded only once, after the mix down
      // the rows.
      for (std::size_t k = 0; k < 4; ++k) to[std::size_t(x) * 4 + k] = std::uint32_t(r[i + k] * (256 - f) + r[i + k + dx] * f);
    }
  };
  const int band = std::max(1, kBandPixels / w);
  std::vector<std::uint8_t>& out = bandBytes();
  out.resize(std::size_t(std::min(band, h)) * n);
  // -2 rather than -1: with -1, row 0 would pass for the next row down and the swap would bring in
  // an empty buffer.
  int rowsOf = -2;  // the source row `top` holds (none yet)
  for (int y = 0; y < h; ++y) {
    const float sy = std::clamp((float(y) + 0.5f) * float(src.height) / float(h) - 0.5f, 0.f, float(src.height - 1));
    const int y0 = std::min(int(sy), std::max(src.height - 2, 0));
    const int fy = int((sy - float(y0)) * 256);
    if (y0 != rowsOf) {
      const std::uint8_t* r0 = &src.rgba[std::size_t(y0) * stride];
      // Saves mixing a row again when moving down by one. Any larger step falls through to mixing
      // both rows afresh.
      if (y0 == rowsOf + 1 && src.height > 1) std::swap(top, bottom);  // the old lower row is the new upper one
      else across(r0, top);
      across(src.height > 1 ? r0 + stride : r0, bottom);
      rowsOf = y0;
    }
    std::uint8_t* __restrict o = &out[std::size_t(y % band) * n];
    const std::uint32_t wt = std::uint32_t(256 - fy), wb = std::uint32_t(fy);
    const std::uint32_t* __restrict t = top.data();
    const std::uint32_t* __restrict b = bottom.data();
    // Both weights add up to 65536, so the sum fits 32 bits; 32768 rounds to the nearest, and 255
    // comes out as 255.
    for (std::size_t i = 0; i < n; ++i) o[i] = std::uint8_t((t[i] * wt + b[i] * wb + 32768) >> 16);
    // Hands over when a band is full or the picture ends. With 100 rows in bands of 30, the last
    // call gets first row 90 and a count of 10.
    if ((y + 1) % band == 0 || y + 1 == h) sink(y / band * band, y % band + 1, out.data());
  }
}

}  // namespace

// The sink gets first row, row count and bytes, from the top down. Sizes are clamped to 1 to 4096,
// so a caller with its own buffer must clamp in the same way. bandRows sets the band height, but
// enlarged backdrops choose their own.
void drawPictureRows(std::string_view name, int width, int height, const RowSink& sink, int bandRows) {
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  // The backdrop has no sharp edge: drawn at a third of the size and enlarged, for a tenth
  // of the cost.
  if (isOpaque(name) && width >= 96 && height >= 96) return upscale(drawPicture(name, width / 3, height / 3), width, height, sink);
  // A 256 x 128 picture just fits one canvas; at 1024 wide a band has 32 rows, at 4096 it has 8.
  const int band = bandRows > 0 ? bandRows : width * height <= kBandPixels ? height : std::max(8, kBandPixels / width);
  std::vector<std::uint8_t>& out = bandBytes();
  std::optional<bool> known;
  for (int y = 0; y < height; y += band) {
    const int rows = std::min(band, height - y);
    // The canvas knows the full size and holds only these rows, so shapes keep their place from
    // band to band.
    Canvas c(width, height, y, rows);
    out.resize(std::size_t(width) * std::size_t(rows) * 4);
    // The first band decides whether the name is known; for an unknown one the later bands skip
    // the parser.
    if (known.value_or(true)) known = draw(c, name);
    if (*known) {
      c.rows(out.data());
    } else {
      // A new canvas, so that nothing draw may have left on the first one shows through the
      // placeholder.
      Canvas fresh(width, height, y, rows);
      parts::placeholder(fresh);
      fresh.rows(out.data());
    }
    sink(y, rows, out.data());
  }
}

Image drawPicture(std::string_view name, int width, int height) {
  // Clamped here as well, so that the image has exactly the size the rows arrive in.
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  Image img(width, height);
  drawPictureRows(name, width, height, [&](int y0, int n, const std::uint8_t* rgba) {
    std::copy_n(rgba, std::size_t(n) * std::size_t(width) * 4, img.rgba.begin() + std::ptrdiff_t(std::size_t(y0) * std::size_t(width) * 4));
  });
  return img;
}

bool isOpaque(std::string_view name) { return name == "ui/background" || name.starts_with("ui/background/") || name == "ui/adBackdrop"; }

bool isSolid(std::string_view name) { return name == "ui/veil"; }

bool isRound(std::string_view name) {
  for (std::string_view n : {"fx/spark", "fx/glow", "fx/ring", "fx/smoke", "fx/bubble", "fx/coin", "fx/shade", "ui/circle", "fx/blast"})
    if (name == n) return true;
  return name == "fx/flash" || name.starts_with("fx/flash/");
}

// Asks the real painters on a tiny canvas, so the answer cannot drift from what drawing accepts.
// It costs a small drawing for each call.
bool isKnownPicture(std::string_view name) {
  Canvas c(2, 2);
  return draw(c, name);
}

// Written out by hand to match what draw accepts. It is not the full set: higher strengths and
// treasure numbers draw as well.
std::vector<std::string> pictureNames() {
  std::vector<std::string> out;
  for (const char* set : {"Items", "SpecialItems"})
    for (int k = 0; k < kGemColours; ++k) out.push_back(std::string("gem/") + set + "/" + std::to_string(k));
  for (const char* s : {"horizontal", "vertical", "bomb"})
    for (int k = 0; k < kGemColours; ++k) out.push_back(std::string("special/") + s + "/" + std::to_string(k));
  out.push_back("special/colorbomb");
  out.push_back("special/six");
  for (int k = 0; k < 3; ++k) out.push_back("treasure/" + std::to_string(k));
  for (const char* kind : {"basic", "empty", "locked", "rock", "shaded", "frost", "portalA", "portalB"})
    for (int s = 0; s < 4; ++s) {
      out.push_back(std::string("panel/") + kind + "/" + std::to_string(s));
      // Portals are listed once without a frame, which draws frame 0, and once for each frame.
      if (std::string_view(kind).starts_with("portal"))
        for (int f = 0; f < kPortalFrames; ++f) out.push_back(std::string("panel/") + kind + "/" + std::to_string(s) + "/frame" + std::to_string(f));
    }
  out.push_back("panel/back");
  for (const char* fx : {"spark", "glow", "star", "flare", "beamH", "beamV", "lightning", "ring", "smoke", "shard", "rock", "ice", "lock",
                         "shade", "coin", "bubble", "bomb", "convert", "treasure", "rockhit", "icehit", "lockhit", "shadehit", "nomoremoves",
                         "sweepH", "sweepV", "blast", "flash", "shard"})
    out.push_back(std::string("fx/") + fx);
  for (const char* fx : {"flash", "shard"})
    for (int k = 0; k <= kGemColours; ++k) out.push_back(std::string("fx/") + fx + "/" + std::to_string(k));
  for (const char* ui : {"background", "panel", "boardFrame", "button", "buttonGreen", "buttonBlue", "buttonRed", "buttonOrange", "buttonPurple",
                         "star", "starEmpty", "bar", "barFill", "circle", "white", "shade",
                         // the windows', the level select's, the in-game display's and the house advert's
                         "background/splash", "background/menu", "background/classic", "background/adventure", "logo", "bar/back",
                         "bar/fill", "bar/time", "button/green", "button/blue", "button/orange", "button/purple", "button/small",
                         "button/back", "button/pause", "levelButton", "levelLock", "star/slot", "star/small", "star/big", "dot/off",
                         "dot/on", "warning", "hud/top", "hud/bottom", "icon/treasure", "icon/lost", "veil", "toggle/off", "toggle/on",
                         "choice/off", "choice/on", "focus", "cursor", "cursorPicked", "adBackdrop", "adCard", "adCountdown", "adArt/adventure", "adArt/classic",
                         "adArt/progress"})
    out.push_back(std::string("ui/") + ui);
  for (int d = 0; d < 10; ++d) out.push_back("ui/digit/" + std::to_string(d));
  for (const char* icon : {"pause", "play", "next", "sound", "soundOff", "music", "musicOff", "home", "restart", "settings", "close", "back", "lock", "clock", "moves", "target", "plus", "arrow"})
    out.push_back(std::string("ui/icon/") + icon);
  return out;
}

GemHue gemHue(int colour) {
  const Rgba c = parts::gemColour(colour);
  return {c.r, c.g, c.b};
}

GemLook gemLook(int colour) {
  // In the order of the level files' colour letters R G B Y P O W C K (K: pink).
  static constexpr GemLook kLooks[kGemColours] = {{"red", "heart"},    {"green", "emerald"},   {"blue", "circle"},
                                                  {"yellow", "star"},  {"purple", "triangle"}, {"orange", "square"},
                                                  {"white", "clover"}, {"cyan", "drop"},       {"pink", "diamond"}};
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: with nine colours -1 becomes 8, the pink diamond, and 9 becomes 0.
  return kLooks[((colour % kGemColours) + kGemColours) % kGemColours];
}

}  // namespace gf::art
