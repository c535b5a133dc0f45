#include "platform/Services.h"

#include <cctype>

#include "platform/Log.h"

namespace gf {

bool UrlOpener::allowed(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  return true;
}

bool UrlOpener::open(std::string_view url) {
  if (!allowed(url)) {
    Log::error("refused to open address (only http and https are allowed): " + std::string(url));
    return false;
  }
  return launch(std::string(url));
}

}  // namespace gf
