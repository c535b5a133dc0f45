#pragma once
// The translation layer: every text a player reads goes through it, with the English text as
// the key. The languages' catalogs are the .po files of po/, built into the program (see
// EmbeddedCatalogs.h), so the desktop, the browser and a phone read them alike.
//
//   tr("PAUSED")                          the text in the current language
//   trc("toggle", "On")                   with a context, where one English text means two things
//   trf("Level %d", n)                    translated, then its %d / %s / %1$s filled in
//   trn("%d move left", "%d moves left", n)   the plural form for n, n filled in first
//   N_("PAUSED")                          marks a text for extraction, translated later by tr()
//
// tools/po.sh extracts these calls with xgettext (keywords tr, trc:1c,2, trf, trn:1,2,
// trp:1,2, N_, NC_:1c,2; and the UI builders' texts, see platform/ui/UiKit.h). Identifiers the rules use as names (scenes, routines, settings keys, log
// lines) never go through here.
//
// The language is one for the whole program (set from the main thread; reading it is safe
// from any thread). generation() changes with it, so that shown texts can notice.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gf::i18n {

class Catalog;

struct Language {
  std::string_view code;      // as the catalog is named: po/<code>.po ("en" has none)
  int prefsId;                // its number in the "Language" setting; never reused
  std::string_view english;   // its name in English, for logs
  bool cjk;                   // drawn with the CJK font made for it (fonts/)
};

std::span<const Language> languages();  // English first, then in the settings' order
const Language* findLanguage(std::string_view code);
const Language* findLanguageById(int prefsId);

// The first supported language of a list of preferred locales ("pt-BR", "de_DE", "zh-Hans",
// "ja"), or "" when none is. Traditional Chinese is not taken for Simplified.
std::string_view matchLocales(std::span<const std::string> locales);

// The language the system prefers (from its locales, see matchLocales), "" when none of ours.
void setSystemLocales(std::span<const std::string> locales);
std::string_view systemLanguage();

// Sets the language of every text; an unknown code falls back to English (with a log line).
void setLanguage(std::string_view code);
const Language& language();
unsigned generation();

// The catalog of a language; null for English, or when its catalog is not built in.
const Catalog* catalog(std::string_view code);
// A language's name in its own language ("Deutsch", "日本語").
std::string nativeName(std::string_view code);

std::string fillArgs(std::string_view pattern, std::span<const std::string> args);

template <class T>
std::string argText(const T& v) {
  if constexpr (std::is_arithmetic_v<T>) return std::to_string(v);
  else return std::string(v);
}

}  // namespace gf::i18n

namespace gf {

constexpr const char* N_(const char* msgid) { return msgid; }
constexpr const char* NC_(const char* /*context*/, const char* msgid) { return msgid; }

std::string tr(std::string_view msgid);
std::string trc(std::string_view context, std::string_view msgid);

// A pattern filled with its arguments in order: %s and %d take the next one, %2$s a given
// one, %% is a percent sign.
template <class... A>
std::string fillText(std::string_view pattern, const A&... args) {
  const std::string list[] = {std::string(), i18n::argText(args)...};
  return i18n::fillArgs(pattern, std::span<const std::string>(list + 1, sizeof...(A)));
}

template <class... A>
std::string trf(std::string_view msgid, const A&... args) {
  return fillText(tr(msgid), args...);
}

std::string trnForm(std::string_view context, std::string_view singular, std::string_view plural, unsigned long n);

// The plural form for n, filled with the given arguments only (n shown another way, say with
// its thousands grouped).
template <class... A>
std::string trp(std::string_view singular, std::string_view plural, long n, const A&... args) {
  return fillText(trnForm({}, singular, plural, n < 0 ? 0UL : static_cast<unsigned long>(n)), args...);
}

template <class... A>
std::string trn(std::string_view singular, std::string_view plural, long n, const A&... args) {
  return fillText(trnForm({}, singular, plural, n < 0 ? 0UL : static_cast<unsigned long>(n)), n, args...);
}

}  // namespace gf
