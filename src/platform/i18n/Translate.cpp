/*
 * Holds the one current language of the program and looks texts up in its catalog. setLanguage()
 * gets the parsed catalog from catalog(), which reads each one at its first use and keeps it, and
 * then publishes plain pointers in atomics. tr(), trc() and trnForm() load that pointer without a
 * lock and fall back to the English text they were given when there is no catalog or no entry.
 * fillArgs() puts the arguments into the pattern afterwards, and matchLocales() turns the system's
 * locale names into one of the supported codes.
 */
#include "platform/i18n/Translate.h"

#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Log.h"
#include "platform/i18n/Catalog.h"
#include "platform/i18n/EmbeddedCatalogs.h"

namespace gf::i18n {
namespace {

// Numbers are the "Language" setting's values: append, never renumber.
constexpr Language kLanguages[] = {
    {"en", 1, "English", false},     {"es", 2, "Spanish", false},    {"pt_BR", 3, "Portuguese (Brazil)", false},
    {"fr", 4, "French", false},      {"de", 5, "German", false},     {"it", 6, "Italian", false},
    {"ru", 7, "Russian", false},     {"tr", 8, "Turkish", false},    {"pl", 9, "Polish", false},
    {"id", 10, "Indonesian", false}, {"ja", 11, "Japanese", true},   {"ko", 12, "Korean", true},
    {"zh_CN", 13, "Chinese (Simplified)", true},
};

// The mutex guards the map, not the catalogs in it. Entries are held by unique_ptr and never
// erased, so a pointer handed out by catalog() stays good while other languages are added.
struct Catalogs {
  std::mutex m;
  std::map<std::string, std::unique_ptr<Catalog>, std::less<>> read;
};
Catalogs& catalogs() {
  static Catalogs c;
  return c;
}

// Both point into storage that lasts: the constant table and the kept catalogs. A null g_catalog
// means English, where the msgid is itself the text.
std::atomic<const Language*> g_language{&kLanguages[0]};
std::atomic<const Catalog*> g_catalog{nullptr};
std::atomic<unsigned> g_generation{1};
std::atomic<const Language*> g_system{nullptr};

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower() is undefined for negative values, which a plain char above 127 may have, hence the
  // cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::span<const Language> languages() { return kLanguages; }

const Language* findLanguage(std::string_view code) {
  for (const Language& l : kLanguages)
    if (l.code == code) return &l;
  return nullptr;
}

const Language* findLanguageById(int id) {
  for (const Language& l : kLanguages)
    if (l.prefsId == id) return &l;
  return nullptr;
}

// The first locale that yields a language wins, so the order of preference is kept. The view
// returned points at constant text and outlives `locales`.
std::string_view matchLocales(std::span<const std::string> locales) {
  for (const std::string& loc : locales) {
    // language[-_]Script[-_]REGION, any part but the first optional.
    std::vector<std::string> parts;
    std::string cur;
    for (char c : loc) {
      if (c == '-' || c == '_' || c == '.' || c == '@') {
        parts.push_back(lower(cur));
        // Cleared before the break too, so the push after the loop does not add the part twice:
        // "de_DE.UTF-8" gives "de", "de" and nothing of the encoding.
        cur.clear();
        if (c == '.' || c == '@') break;  // "de_DE.UTF-8", "sr@latin"
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) parts.push_back(lower(cur));
    if (parts.empty() || parts[0].empty()) continue;
    const std::string& lang = parts[0];
    // The table's codes zh_CN and pt_BR carry a region and can never equal a bare language, so
    // both are chosen by hand. "zh-Hant-TW" is passed over for the next locale, while "zh" or
    // "zh-Hans" gives zh_CN and "pt-PT" gives pt_BR.
    if (lang == "zh") {
      bool traditional = false;
      for (std::size_t i = 1; i < parts.size(); ++i)
        traditional = traditional || parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo";
      if (traditional) continue;
      return "zh_CN";
    }
    if (lang == "pt") return "pt_BR";
    if (lang == "in") return "id";  // the old code of Indonesian, still sent by some systems
    if (lang == "c" || lang == "posix") continue;
    for (const Language& l : kLanguages)
      if (l.code == lang) return l.code;
  }
  return {};
}

void setSystemLocales(std::span<const std::string> locales) {
  const std::string_view code = matchLocales(locales);
  g_system.store(code.empty() ? nullptr : findLanguage(code));
}

std::string_view systemLanguage() {
  const Language* l = g_system.load();
  return l ? l->code : std::string_view();
}

// The lock is held through the parsing, so two threads asking for the same language do not parse
// it twice. A code without an embedded catalog is not remembered and is searched for again at each
// call.
const Catalog* catalog(std::string_view code) {
  if (code == "en") return nullptr;
  Catalogs& c = catalogs();
  std::lock_guard lock(c.m);
  if (auto it = c.read.find(code); it != c.read.end()) return it->second.get();
  for (std::size_t i = 0; i < kEmbeddedCatalogCount; ++i) {
    const EmbeddedCatalog& e = kEmbeddedCatalogs[i];
    if (code != e.code) continue;
    std::vector<std::string> problems;
    auto cat = std::make_unique<Catalog>(Catalog::parse(std::string_view(e.text, e.size), std::string("po/") + e.code + ".po", &problems));
    // Problems are logged once, at the first reading; the catalog is kept in spite of them.
    for (const auto& p : problems) Log::error(p);
    return c.read.emplace(std::string(code), std::move(cat)).first->second.get();
  }
  return nullptr;
}

void setLanguage(std::string_view code) {
  const Language* l = findLanguage(code);
  if (!l) {
    Log::error("no language \"" + std::string(code) + "\"; the texts stay in English");
    l = &kLanguages[0];
  }
  // Asks by l->code, not by `code`, as an unknown code has become English by now.
  const Catalog* cat = catalog(l->code);
  if (!cat && l->code != "en") Log::error("the catalog of " + std::string(l->english) + " is not built in; the texts stay in English");
  // Setting the same language again leaves the generation alone, so texts already shown are not
  // taken for outdated.
  if (g_language.load() == l && g_catalog.load() == cat) return;
  g_catalog.store(cat);
  g_language.store(l);
  // Raised last: a thread that sees the new generation also finds the new catalog and language.
  g_generation.fetch_add(1);
}

const Language& language() { return *g_language.load(); }
unsigned generation() { return g_generation.load(); }

// TRANSLATORS: the name of your language in your language ("Deutsch", "日本語"), shown in
// the settings' list of languages.
[[maybe_unused]] constexpr const char* kOwnName = NC_("language name", "English");

// Looks in the catalog of the language named, not the current one, so listing every language reads
// every catalog. Without a translation the English name serves, and for an unknown code the code
// itself.
std::string nativeName(std::string_view code) {
  if (const Catalog* cat = catalog(code))
    if (const std::string* s = cat->find("language name", "English")) return *s;
  const Language* l = findLanguage(code);
  return l ? std::string(l->english) : std::string(code);
}

// Copies the pattern and replaces its conversions. `next` counts only the unnumbered ones: "%2$s,
// %s" with a and b gives "b, a". A conversion without an argument vanishes, and a lone % at the
// end stays.
std::string fillArgs(std::string_view p, std::span<const std::string> args) {
  std::string out;
  out.reserve(p.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '%' || i + 1 >= p.size()) {
      out += p[i];
      continue;
    }
    if (p[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1, which = next;
    bool positional = false;
    if (std::isdigit(static_cast<unsigned char>(p[j]))) {
      std::size_t k = j, v = 0;
      while (k < p.size() && std::isdigit(static_cast<unsigned char>(p[k]))) v = v * 10 + std::size_t(p[k++] - '0');
      // Digits count as a position only when a $ follows. For "%2$s" v is 2, so `which` becomes 1
      // and j moves to the s; for "%5" j stays on the digit and the % is kept as written.
      if (k < p.size() && p[k] == '$' && v >= 1) {
        which = v - 1;
        j = k + 1;
        positional = true;
      }
    }
    if (j < p.size() && (p[j] == 's' || p[j] == 'd' || p[j] == 'i' || p[j] == 'u')) {
      if (which < args.size()) out += args[which];
      if (!positional) ++next;
      i = j;
      continue;
    }
    out += p[i];  // not a conversion: kept as written
  }
  return out;
}

}  // namespace gf::i18n

namespace gf {

std::string tr(std::string_view msgid) {
  if (const i18n::Catalog* c = i18n::g_catalog.load())
    if (const std::string* s = c->find({}, msgid)) return *s;
  return std::string(msgid);
}

std::string trc(std::string_view context, std::string_view msgid) {
  if (const i18n::Catalog* c = i18n::g_catalog.load())
    if (const std::string* s = c->find(context, msgid)) return *s;
  return std::string(msgid);
}

// The catalog picks the form by its own rule for n, with the singular as the key. The n == 1 test
// is the English rule and serves only when no translation is found.
std::string trnForm(std::string_view context, std::string_view singular, std::string_view plural, unsigned long n) {
  if (const i18n::Catalog* c = i18n::g_catalog.load())
    if (const std::string* s = c->findPlural(context, singular, n)) return *s;
  return std::string(n == 1 ? singular : plural);
}

}  // namespace gf
