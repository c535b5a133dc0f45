// The translation layer: reading .po catalogs, plural rules, filling in arguments, choosing a
// language from the system's list, and fitting a text into its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/i18n/Catalog.h"
#include "platform/i18n/PluralRule.h"
#include "platform/i18n/Translate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"

namespace gf {
namespace {

using i18n::Catalog;
using i18n::PluralRule;

TEST(PluralRule, TheRulesOfTheGameLanguagesPickTheRightForm) {
  struct Case {
    const char* header;
    std::vector<std::pair<unsigned long, int>> forms;  // count -> form
  };
  // The counts sit where a rule is easy to get wrong. In the Russian rule 22 gives form 1, since
  // 22%10 is 2 and 22%100 is at least 20; 12 has the same last digit but lies between 10 and 19,
  // so it falls through to form 2. Likewise 21 gives form 0 while 11 and 111 do not.
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},  // French, Brazilian Portuguese
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},        // Japanese, Korean, Chinese
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}, {0, 2}}},  // Russian
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {0, 2}}},  // Polish
      {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {11, 4}, {100, 5}, {102, 5}}},
      {"nplurals=2; plural=!(n==1);", {{1, 0}, {3, 1}}},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto rule = PluralRule::fromHeader(c.header, &why);
    ASSERT_TRUE(rule) << c.header << ": " << why;
    for (const auto& [n, form] : c.forms) EXPECT_EQ(rule->index(n), form) << c.header << " n=" << n;
  }
}

TEST(PluralRule, BrokenRulesAreRefusedAndOutOfRangeAnswersClamped) {
  // In order: an unclosed bracket, an operator without its right side, no plural expression, no
  // nplurals, more forms than are accepted, a '?' without its ':', and a variable other than n.
  for (const char* bad : {"nplurals=2; plural=(n != 1;", "nplurals=2; plural=n +;", "nplurals=2;", "plural=n;",
                          "nplurals=9; plural=n;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=m;"}) {
    std::string why;
    EXPECT_FALSE(PluralRule::fromHeader(bad, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
  const auto r = PluralRule::fromHeader("nplurals=2; plural=n;");
  ASSERT_TRUE(r);
  // The expression yields 5 but there are only forms 0 and 1, so the answer is held to the last
  // form and can still index the msgstr list.
  EXPECT_EQ(r->index(5), 1);
  EXPECT_EQ(PluralRule::fromHeader("nplurals=2; plural=n/0;")->index(3), 0);  // no crash on a division by zero
}

// In a raw string, \n and \" stay as two characters each, so the parser has to undo the escapes
// itself. The first entry, with an empty msgid, is the header that supplies the language and the
// plural rule. The "Two lines" entry also opens with msgid "" but continues on the next lines, and
// must not be taken for a second header.
constexpr const char* kPo = R"po(# A translator's comment
msgid ""
msgstr ""
"Language: ru\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

#: src/ui/Pause.cpp:10
msgid "PAUSED"
msgstr "ПАУЗА"

msgctxt "toggle"
msgid "On"
msgstr "Вкл."

msgid "On"
msgstr "На"

#, c-format
msgid "%d move left"
msgid_plural "%d moves left"
msgstr[0] "Остался %d ход"
msgstr[1] "Осталось %d хода"
msgstr[2] "Осталось %d ходов"

msgid ""
"Two "
"lines\n"
"here \"quoted\""
msgstr "Две\nстроки «в кавычках»"

#, fuzzy
msgid "Guessed"
msgstr "Догадка"

msgid "Empty"
msgstr ""

#~ msgid "Old"
#~ msgstr "Старое"
)po";

TEST(Catalog, ReadsContextsPluralsContinuationsAndSkipsFuzzyAndEmpty) {
  std::vector<std::string> problems;
  const Catalog c = Catalog::parse(kPo, "ru.po", &problems);
  // Google Test evaluates the streamed part only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(c.language(), "ru");
  ASSERT_NE(c.find({}, "PAUSED"), nullptr);
  EXPECT_EQ(*c.find({}, "PAUSED"), "ПАУЗА");
  // The context is part of the key: the same msgid "On" has one text under "toggle" and another
  // without a context.
  EXPECT_EQ(*c.find("toggle", "On"), "Вкл.");
  EXPECT_EQ(*c.find({}, "On"), "На");
  // The count goes through the header's rule: 1 picks form 0, 3 picks form 1, 11 picks form 2. The
  // %d stays in the text, since filling it in is a separate step.
  EXPECT_EQ(*c.findPlural({}, "%d move left", 1), "Остался %d ход");
  EXPECT_EQ(*c.findPlural({}, "%d move left", 3), "Осталось %d хода");
  EXPECT_EQ(*c.findPlural({}, "%d move left", 11), "Осталось %d ходов");
  EXPECT_EQ(*c.find({}, "Two lines\nhere \"quoted\""), "Две\nстроки «в кавычках»");
  EXPECT_EQ(c.find({}, "Guessed"), nullptr);
  EXPECT_EQ(c.find({}, "Empty"), nullptr);
  EXPECT_EQ(c.find({}, "Old"), nullptr);
  // The header is not counted either. The fuzzy and the empty entry are, although find() does not
  // return them; they are the two untranslated ones below.
  EXPECT_EQ(c.entries().size(), 7u);  // the obsolete one is not an entry
  int untranslated = 0;
  for (const auto& e : c.entries()) untranslated += !e.translated();
  EXPECT_EQ(untranslated, 2);
}

TEST(Catalog, DamagedEntriesAreReportedWithTheirLineAndTheRestIsRead) {
  std::vector<std::string> problems;
  // Four entries are damaged, each in its own way, and B stands between them intact. The two D
  // entries have no blank line between them, so a msgid after a msgstr must by itself begin a new
  // entry.
  const Catalog c = Catalog::parse(
      "msgid \"A\"\nmsgstr \"a\n\n"             // unterminated string
      "msgid \"B\"\nmsgstr \"b\"\n\n"
      "msgid \"%d C\"\nmsgid_plural \"%d Cs\"\nmsgstr[0] \"c\"\nmsgstr[2] \"cc\"\n\n"  // form 1 missing
      "msgid \"D\"\nmsgstr \"d\"\nmsgid \"D\"\nmsgstr \"dd\"\n"  // twice
      "\nmsgid \"E\"\nbogus \"x\"\nmsgstr \"e\"\n",
      "bad.po", &problems);
  EXPECT_EQ(c.find({}, "A"), nullptr);
  ASSERT_NE(c.find({}, "B"), nullptr);
  // Of two entries with the same key the first one stays.
  EXPECT_EQ(*c.find({}, "D"), "d");
  EXPECT_EQ(c.find({}, "E"), nullptr);
  // Form 0 is present, but a gap in the forms drops the whole entry, so no count finds a text.
  EXPECT_EQ(c.findPlural({}, "%d C", 1), nullptr);
  ASSERT_GE(problems.size(), 4u) << ::testing::PrintToString(problems);
  // The string opened on the second line is never closed; problems carry the file name and a line
  // number counted from 1.
  EXPECT_NE(problems[0].find("bad.po:2:"), std::string::npos) << problems[0];
}

TEST(Translate, FillsArgumentsInOrderOrByPosition) {
  EXPECT_EQ(fillText("Level %d", 7), "Level 7");
  EXPECT_EQ(fillText("%s: %d of %d", "Gems", 3, 10), "Gems: 3 of 10");
  // Positions count from 1: %2$s takes "レベル" and %1$d takes 5, which lets a translation change the
  // word order.
  EXPECT_EQ(fillText("%2$s の %1$d", 5, "レベル"), "レベル の 5");
  EXPECT_EQ(fillText("100%% sure, %d", 1), "100% sure, 1");
  EXPECT_EQ(fillText("%d and %d", 1), "1 and ");  // a missing argument leaves nothing
  // In printf a space is a flag and o means octal, so "% o" could pass for a conversion; here it
  // has to stay as plain text.
  EXPECT_EQ(fillText("50% off"), "50% off");      // not a conversion
}

TEST(Translate, ChoosesTheFirstSupportedLanguageOfTheSystemsList) {
  struct Case {
    std::vector<std::string> locales;
    std::string_view want;
  };
  // The rows vary the separator, letter case, script and encoding suffix, none of which may
  // prevent a match. A near variant beats a later exact choice: pt_PT gives pt_BR although "en"
  // follows. Chinese is the exception, as Traditional does not fall back to zh_CN. "in" is the old
  // code for Indonesian, and an empty result means that nothing in the list is supported.
  const Case cases[] = {
      {{"de-DE"}, "de"},
      {{"pt_PT", "en"}, "pt_BR"},
      {{"pt-BR"}, "pt_BR"},
      {{"zh-Hans-CN"}, "zh_CN"},
      {{"zh_TW", "ja"}, "ja"},  // no Traditional Chinese catalog: the next choice
      {{"zh-Hant", "fr_CA"}, "fr"},
      {{"in_ID"}, "id"},
      {{"nl", "sv"}, ""},
      {{"C"}, ""},
      {{"ko_KR.UTF-8"}, "ko"},
      {{"EN-us"}, "en"},
  };
  for (const Case& c : cases) EXPECT_EQ(i18n::matchLocales(c.locales), c.want) << c.locales[0];
}

TEST(Translate, EveryLanguageHasANumberOfItsOwn) {
  std::vector<int> ids;
  for (const auto& l : i18n::languages()) {
    // Compares addresses, so the lookup must return the table's own entry; an id used twice would
    // lead to the wrong one.
    EXPECT_EQ(i18n::findLanguageById(l.prefsId), &l);
    for (int id : ids) EXPECT_NE(id, l.prefsId);
    ids.push_back(l.prefsId);
  }
  EXPECT_EQ(i18n::languages()[0].code, "en");
}

TEST(Translate, EnglishTextsStandForThemselvesWithEnglishPlurals) {
  // The language is global and outlives a test, so each test that depends on it sets it first.
  i18n::setLanguage("en");
  EXPECT_EQ(tr("PAUSED"), "PAUSED");
  EXPECT_EQ(trn("%d move left", "%d moves left", 1), "1 move left");
  EXPECT_EQ(trn("%d move left", "%d moves left", 0), "0 moves left");
  EXPECT_EQ(trf("Level %d", 12), "Level 12");
}

TEST(Translate, ALabelWithASourceShowsTheNewLanguageAtOnce) {
  i18n::setLanguage("en");
  Engine engine;
  SceneObject& o = engine.create("Text");
  Label& l = o.add<Label>("", 10.f);
  // Counts the calls of the source. setSource() makes the first one itself, so the text is there
  // before any frame has run; after that, only a frame following a language change may add
  // another.
  int made = 0;
  l.setSource([&] {
    ++made;
    return i18n::language().code == "en" ? std::string("Hello") : std::string("Other");
  });
  EXPECT_EQ(l.text, "Hello");
  engine.frame(1.0 / 60);
  EXPECT_EQ(made, 1) << "an unchanged language makes nothing again";
  const unsigned before = i18n::generation();
  i18n::setLanguage("de");
  EXPECT_NE(i18n::generation(), before);
  engine.frame(1.0 / 60);
  EXPECT_EQ(l.text, "Other");
  // Puts English back for the tests that run later.
  i18n::setLanguage("en");
}

// Latin letters 10 units wide at size 10, CJK characters 20; widths grow with the size.
float fakeWidth(std::string_view s, float size) {
  float w = 0;
  // Measures decoded characters, not bytes: "レ" is three bytes long but adds 20 once at size 10.
  for (char32_t c : decodeUtf8(s)) w += (isCjk(c) ? 2.f : 1.f) * size;
  return w;
}

TEST(TextFit, WrapsAtSpacesOrBetweenCjkCharactersAndShrinksWhenItMust) {
  struct Case {
    const char* text;
    Vec2 box;
    std::vector<std::string> lines;
    float size;
    bool fits;
  };
  // A width of 0 means no limit; a height of 0 rules out wrapping, though a \n in the text still
  // breaks the line. "NEXT LEVEL" is 100 wide at size 10. In the 60 by 25 box two lines of 12 take
  // 24 and fit. Without height it shrinks by steps of 0.94: eight steps leave about 61, nine about
  // 57, hence the nine factors.
  const Case cases[] = {
      {"PLAY", {100, 0}, {"PLAY"}, 10, true},
      {"NEXT LEVEL", {60, 25}, {"NEXT", "LEVEL"}, 10, true},          // two lines have room
      {"NEXT LEVEL", {60, 0}, {"NEXT LEVEL"}, 10 * 0.94f * 0.94f * 0.94f * 0.94f * 0.94f * 0.94f * 0.94f * 0.94f * 0.94f, true},
      {"レベルクリア", {60, 25}, {"レベル", "クリア"}, 10, true},
      {"「はい」です", {50, 40}, {"「は", "い」", "です"}, 10, true},  // no line starts with 」
      {"Supercalifragilistic", {50, 0}, {"Supercalifragilistic"}, 5.f, false},  // the smallest size, still too wide
      {"a\nb", {100, 0}, {"a", "b"}, 10, true},
      {"no box at all, however long", {0, 0}, {"no box at all, however long"}, 10, true},
  };
  for (const Case& c : cases) {
    // Size 10, line spacing 1.2, and a smallest size of half the first. The 20 letters of
    // "Supercalifragilistic" are still 100 wide at size 5, so the 50 wide box reports that they do
    // not fit.
    const TextFit f = fitText(c.text, 10, 1.2f, c.box, fakeWidth, 0.5f);
    EXPECT_EQ(f.lines, c.lines) << c.text;
    // The tolerance is a little over one shrink step, so a result one step away also passes.
    EXPECT_NEAR(f.size, c.size, c.size * 0.07f) << c.text;
    EXPECT_EQ(f.fits, c.fits) << c.text;
    if (c.fits && c.box.x > 0) {
      EXPECT_LE(f.width, c.box.x) << c.text;
    }
  }
}

TEST(TextFit, MalformedUtf8ReadsAsReplacementCharacters) {
  EXPECT_EQ(decodeUtf8("a\xC3"), (std::vector<char32_t>{U'a', 0xFFFD}));
  EXPECT_EQ(decodeUtf8("\xE2\x82\xAC!"), (std::vector<char32_t>{0x20AC, U'!'}));
  // E2 announces two more bytes, but 28 is a plain '('. Only the E2 is replaced and the bracket is
  // kept; the A1 left over is a stray continuation byte and gets a replacement of its own.
  EXPECT_EQ(decodeUtf8("\xE2\x28\xA1"), (std::vector<char32_t>{0xFFFD, U'(', 0xFFFD}));
}

}  // namespace
}  // namespace gf
