/*
 * Reads a .po text line by line into entries and builds the index that lookups use. parse()
 * gathers one entry in `cur` until the next entry, a comment after its translation or the end of
 * the text makes finish() store it, take it as the header or drop it. Forms are checked and
 * entries indexed after that, when the header's plural rule is known. find() and findPlural()
 * depend on those checks: they index strs without testing its size.
 */
#include "platform/i18n/Catalog.h"

#include <cctype>

namespace gf::i18n {
namespace {

// The casts matter: std::isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A quoted po string ("...", C escapes); false when it is not one.
bool unquote(std::string_view s, std::string& out) {
  s = trim(s);
  // A lone quote would pass as both first and last character, hence the size test.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  s = s.substr(1, s.size() - 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return false;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    // The closing quote was itself escaped, so the string has no end.
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '?': out += '?'; break;
      default:
        if (s[i] >= '0' && s[i] <= '7') {
          int v = 0, k = 0;
          while (k < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') v = v * 8 + (s[i++] - '0'), ++k;
          // The digit loop stops one past the last digit, and the outer ++i would skip a
          // character. "\101" gives (1 * 8 + 0) * 8 + 1 = 65, "A".
          --i;
          out += char(v);
        } else {
          return false;
        }
    }
  }
  return true;
}

std::string headerField(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    const auto end = header.find('\n', start);
    const std::string_view line = header.substr(start, end == header.npos ? header.npos : end - start);
    // The colon must follow the name directly, so "Language" does not match a "Language-Team"
    // line.
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
      return std::string(trim(line.substr(name.size() + 1)));
    if (end == header.npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

bool CatalogEntry::translated() const {
  if (fuzzy || strs.empty()) return false;
  for (const auto& s : strs)
    if (s.empty()) return false;
  return true;
}

// Parsing and lookup must both build keys here. A text without a context is its own key, so it
// stays apart from the same text with one.
std::string Catalog::key(std::string_view context, std::string_view id) {
  std::string k;
  if (!context.empty()) {
    k = context;
    k += '\x04';  // gettext's own separator of context and text
  }
  k += id;
  return k;
}

Catalog Catalog::parse(std::string_view text, std::string_view name, std::vector<std::string>* problems) {
  Catalog cat;
  auto problem = [&](int line, const std::string& what) {
    if (problems) problems->push_back(std::string(name) + ":" + std::to_string(line) + ": " + what);
  };

  CatalogEntry cur;
  // `fuzzyNext` holds the flag from a comment until the entry below it starts; `any` says that
  // `cur` has begun, and `bad` makes finish() drop it.
  bool fuzzyNext = false, any = false, bad = false, haveHeader = false;
  std::string* target = nullptr;  // the string continuation lines extend
  std::string_view last;          // the last keyword read
  std::string header;

  auto finish = [&] {
    if (any && !bad) {
      // An entry with neither text nor context is the header; the first one with a msgstr counts,
      // and it stays out of entries_.
      if (cur.id.empty() && cur.context.empty()) {
        if (haveHeader) problem(cur.line, "a second header entry; skipped");
        else if (!cur.strs.empty()) header = cur.strs[0], haveHeader = true;
      } else if (cur.strs.empty()) {
        problem(cur.line, "msgid \"" + cur.id + "\" has no msgstr; skipped");
      } else {
        cat.entries_.push_back(std::move(cur));
      }
    }
    // Gives a moved-from `cur` a known state again. `target` pointed into it and must go too.
    cur = {};
    any = bad = false;
    target = nullptr;
  };

  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const auto end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == text.npos ? text.npos : end - pos);
    // One past the size ends the loop; a text that ends in a line break gets one more, empty line.
    pos = end == text.npos ? text.size() + 1 : end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view t = trim(line);
    if (t.empty()) {
      // A blank line stops continuation strings but leaves the entry open.
      target = nullptr;
      continue;
    }
    if (t[0] == '#') {
      if (t.substr(0, 2) == "#~") continue;  // obsolete entries are not read
      // Without a msgstr so far the entry stays open, so a comment may stand between msgid and
      // msgstr.
      if (any && !cur.strs.empty()) finish();  // a comment starts the next entry
      if (t.substr(0, 2) == "#," && t.find("fuzzy") != t.npos) fuzzyNext = true;
      continue;
    }
    if (t[0] == '"') {
      std::string more;
      if (!target || !unquote(t, more)) {
        problem(lineNo, "a string that belongs to nothing, or is badly quoted");
        // Damage inside an entry drops that entry whole; outside one it is just reported.
        bad = bad || any;
        continue;
      }
      *target += more;
      continue;
    }
    const auto space = t.find_first_of(" \t");
    const std::string_view keyword = t.substr(0, space), rest = space == t.npos ? std::string_view() : t.substr(space);
    std::string value;
    if (!unquote(rest, value)) {
      problem(lineNo, "\"" + std::string(keyword) + "\" wants a quoted string");
      bad = bad || any;
      continue;
    }
    // An entry starts at its msgctxt, or at a msgid that does not follow one.
    if (keyword == "msgctxt" || (keyword == "msgid" && last != "msgctxt")) {
      if (any) finish();
      cur.fuzzy = fuzzyNext;
      fuzzyNext = false;
      cur.line = lineNo;
      any = true;
    }
    last = keyword;
    if (keyword == "msgctxt") {
      cur.context = value;
      target = &cur.context;
    } else if (keyword == "msgid") {
      cur.id = value;
      target = &cur.id;
    } else if (keyword == "msgid_plural") {
      cur.plural = value;
      target = &cur.plural;
    } else if (keyword == "msgstr") {
      cur.strs.push_back(value);
      // The next push_back may move the strings, but `target` is set anew right after it.
      target = &cur.strs.back();
    } else if (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']') {
      // Eight characters surround the number: "msgstr[1]" has nine, which leaves "1". It must
      // equal the count of forms read so far.
      const std::string_view num = keyword.substr(7, keyword.size() - 8);
      if (num.size() != 1 || num[0] - '0' != int(cur.strs.size())) {
        problem(lineNo, "plural forms must come in order msgstr[0], msgstr[1], ...");
        bad = true;
        continue;
      }
      cur.strs.push_back(value);
      target = &cur.strs.back();
    } else {
      problem(lineNo, "unknown keyword \"" + std::string(keyword) + "\"");
      bad = bad || any;
    }
  }
  // The last entry has no successor to close it.
  finish();

  if (haveHeader) {
    cat.language_ = headerField(header, "Language");
    const std::string pf = headerField(header, "Plural-Forms");
    if (!pf.empty()) {
      std::string why;
      // Without a readable rule the catalog keeps its default, germanic().
      if (auto rule = PluralRule::fromHeader(pf, &why)) cat.plural_ = std::move(*rule);
      else problem(1, why);
    }
  }
  // The index stores positions, so entries_ must not be reordered after this. Entries refused here
  // remain visible through entries(), but lookups return null for them.
  for (std::size_t i = 0; i < cat.entries_.size(); ++i) {
    const CatalogEntry& e = cat.entries_[i];
    if (!e.plural.empty() && int(e.strs.size()) != cat.plural_.nplurals()) {
      problem(e.line, "msgid \"" + e.id + "\" has " + std::to_string(e.strs.size()) + " plural forms, the language has " +
                          std::to_string(cat.plural_.nplurals()));
      continue;
    }
    if (!e.translated()) continue;
    // emplace leaves an existing key alone, which is why the first entry wins.
    if (!cat.index_.emplace(key(e.context, e.id), i).second) problem(e.line, "msgid \"" + e.id + "\" appears twice; the first one is used");
  }
  return cat;
}

const std::string* Catalog::find(std::string_view context, std::string_view id) const {
  const auto it = index_.find(key(context, id));
  if (it == index_.end()) return nullptr;
  const CatalogEntry& e = entries_[it->second];
  // translated() refused entries without strings, so strs[0] exists. The pointer refers into
  // entries_ and is good as long as they are.
  return &e.strs[0];
}

const std::string* Catalog::findPlural(std::string_view context, std::string_view id, unsigned long n) const {
  const auto it = index_.find(key(context, id));
  if (it == index_.end()) return nullptr;
  const CatalogEntry& e = entries_[it->second];
  // A text without a plural has the same translation for every count.
  if (e.plural.empty()) return &e.strs[0];
  // In range: index() stays below nplurals(), and parse() indexed this entry because it has
  // exactly that many forms.
  return &e.strs[std::size_t(plural_.index(n))];
}

}  // namespace gf::i18n
