#include "platform/Services.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/TextClip.h"

namespace gf {

namespace {
// Code points that change how the text around them is shown without being seen: direction
// marks, embeddings, overrides and isolates, zero-width characters, line and paragraph
// separators, the byte-order mark. In an address they can make one site read as another.
bool invisibleFormat(char32_t c) {
  return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The next code point of UTF-8 text at `i`, advancing `i`; nothing for a malformed sequence
// (overlong forms, surrogates and values past U+10FFFF included).
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t c = 0, least = 0;
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, least = 0x10000;
  } else {
    return false;
  }
  if (s.size() - i <= std::size_t(extra)) return false;  // cut short
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += std::size_t(extra) + 1;
  out = c;
  return true;
}
}  // namespace

std::string UrlOpener::refusal(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return "only http and https addresses are opened";
  if (url.size() > kMaxUrlLength) return "the address is longer than " + std::to_string(kMaxUrlLength) + " bytes";
  for (std::size_t i = 0; i < url.size();) {
    char32_t c = 0;
    if (!nextCodePoint(url, i, c)) return "the address is not valid UTF-8";
    if (c < 0x21 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return "the address holds a space or a control character";
    if (c == '"' || c == '\'' || c == '\\' || c == '`') return "the address holds a quote or a backslash";
    if (invisibleFormat(c)) return "the address holds an invisible direction or format character";
  }
  return {};
}

bool UrlOpener::allowed(std::string_view url) { return refusal(url).empty(); }

bool UrlOpener::open(std::string_view url) {
  if (const std::string why = refusal(url); !why.empty()) {
    Log::error("refused to open address (" + why + "): " + clipText(url, 120));
    return false;
  }
  return launch(std::string(url));
}

}  // namespace gf
