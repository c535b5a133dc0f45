#pragma once
// One gettext catalog (a .po file) read by our own code: the English text is the key, an
// optional context tells equal English texts apart, and a text with a count has one
// translation per plural form of the language. Entries marked fuzzy and empty translations
// count as untranslated: the English text shows.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/i18n/PluralRule.h"

namespace gf::i18n {

struct CatalogEntry {
  std::string context;             // msgctxt, empty when none
  std::string id;                  // msgid: the English text
  std::string plural;              // msgid_plural, empty when the text has no count
  std::vector<std::string> strs;   // msgstr, or msgstr[0..] for a text with a count
  bool fuzzy = false;
  int line = 0;                    // where the entry starts in its file

  bool translated() const;         // not fuzzy, and every form filled in
};

class Catalog {
public:
  // Reads a .po text. What cannot be read is skipped with a line in `problems` ("name:line:
  // what"), never thrown.
  static Catalog parse(std::string_view text, std::string_view name = "catalog", std::vector<std::string>* problems = nullptr);

  // The translation of an English text, or null when the catalog has none.
  const std::string* find(std::string_view context, std::string_view id) const;
  // The form for count `n` of a text with a count, or null when the catalog has none.
  const std::string* findPlural(std::string_view context, std::string_view id, unsigned long n) const;

  const PluralRule& plural() const { return plural_; }
  const std::string& language() const { return language_; }     // the header's "Language"
  const std::vector<CatalogEntry>& entries() const { return entries_; }  // without the header

  static std::string key(std::string_view context, std::string_view id);

private:
  std::vector<CatalogEntry> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // key() -> entry, translated ones only
  PluralRule plural_ = PluralRule::germanic();
  std::string language_;
};

}  // namespace gf::i18n
