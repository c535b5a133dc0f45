/*
 * Asks SDL for the preferred locales and reads the environment variables only when SDL yields
 * none; their values are added as they stand, so one locale can appear twice.
 */
#include "platform/sdl/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace gf {

std::vector<std::string> preferredLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l) {
      std::string s = l->language;
      if (l->country) s += std::string("_") + l->country;
      out.push_back(std::move(s));
    }
    SDL_free(list);
  }
  if (!out.empty()) return out;
  // LANGUAGE is a list ("fr:de"); the others hold one locale each.
  if (const char* v = std::getenv("LANGUAGE"); v && *v) {
    std::string_view s(v);
    // "fr:de" gives "fr" from 0 and "de" from 3. After "fr:" the start equals the size, and the
    // empty part is skipped.
    for (std::size_t start = 0; start <= s.size();) {
      const auto colon = s.find(':', start);
      const auto part = s.substr(start, colon == s.npos ? s.npos : colon - start);
      if (!part.empty()) out.emplace_back(part);
      if (colon == s.npos) break;
      start = colon + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) out.emplace_back(v);
  return out;
}

}  // namespace gf
