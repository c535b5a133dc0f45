#pragma once
// Outside text quoted in a message (a field name, a token, an argument, a line of a file)
// is cut to a readable length and kept on one line: a 1 MiB name in a level file must give a
// one-line message, not a 1 MiB one.
#include <cstddef>
#include <string>
#include <string_view>

namespace gf {

// The quoted length of outside text in messages, in bytes.
inline constexpr std::size_t kQuoteLength = 60;

// `s` cut to at most `max` bytes of its own ("..." marks a cut, which never splits a UTF-8
// sequence), with line breaks, tabs and other control characters shown as \n, \t, \xHH.
inline std::string clipText(std::string_view s, std::size_t max = kQuoteLength) {
  bool cut = false;
  if (s.size() > max) {
    std::size_t end = max;
    // Step back over continuation bytes (10xxxxxx) so a character stays whole.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s = s.substr(0, end);
    cut = true;
  }
  std::string out;
  out.reserve(s.size() + 3);
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  if (cut) out += "...";
  return out;
}

// clipText in double quotes.
inline std::string quoteText(std::string_view s, std::size_t max = kQuoteLength) {
  return '"' + clipText(s, max) + '"';
}

}  // namespace gf
