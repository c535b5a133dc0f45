/*
 * Exercises the small services around the engine: seeded random draws, settings kept in a text
 * file, the data folder's writes and path limits, the filter on web addresses, and the log's
 * bounded history. Tests that touch the disk build a TempFolder first, a DataFolder on its path
 * and then Prefs on top, so destruction runs in reverse and the directory goes last. The log is
 * shared by the whole process, which is why a test that looks for a message clears it before the
 * action that should write one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

using namespace gf;
namespace fs = std::filesystem;

namespace {
// A fresh data folder per test, removed afterwards.
struct TempFolder {
  fs::path path;
  // The process id and the test's full name keep runs that overlap out of each other's folder.
  // Google Test has a current test only while one runs, so build this inside a test body.
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = fs::temp_directory_path() /
           ("gemfall-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // A killed run leaves its folder behind and process ids come round again, so old files are
    // cleared here. The directory itself is not made: DataFolder has to do that.
    fs::remove_all(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// Takes the generator by reference and moves it on by 50 draws, so a second call continues the
// sequence instead of repeating it.
std::vector<int> draws(Random& r) {
  std::vector<int> out;
  for (int i = 0; i < 50; ++i) out.push_back(r.range(0, 1000));
  return out;
}
}  // namespace

TEST(Random, TheSameSeedRepeatsTheSameDraws) {
  for (std::uint64_t seed : {0ULL, 1ULL, 7ULL, 123456789ULL}) {
    Random a(seed), b(seed), c(seed + 1);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b)) << seed;
    EXPECT_NE(first, draws(c)) << seed;
    // By now a stands 50 draws into its sequence; reseeding has to bring it back to the first one.
    a.reseed(seed);
    EXPECT_EQ(first, draws(a)) << seed;
  }
}

TEST(Random, RangesKeepToTheirBounds) {
  Random r(3);
  bool sawLow = false, sawHigh = false;
  // With five possible values, 2000 draws practically cannot miss either end, and the fixed seed
  // makes the outcome the same on each run.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(-2, 3);  // half-open: -2..2
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow |= v == -2;
    sawHigh |= v == 2;
    const float f = r.range(0.1f, 0.3f);  // closed
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.3f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.range(5, 5), 5);  // empty range: the minimum
  // Reversed bounds count as an empty range too and give the first argument, not the smaller one.
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

TEST(Random, EachSceneLoadReseedsFromTheAppsSeed) {
  auto run = [](std::uint64_t seed) {
    Engine e;
    e.baseSeed = seed;
    std::vector<int> seen;
    // The scene's build function makes one draw per load, so seen holds the first number each load
    // produced.
    e.registerScene("Level", [&](Engine& en) { seen.push_back(en.random.range(0, 1 << 30)); });
    e.loadSceneNow("Level");
    e.loadSceneNow("Level");
    return seen;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
  // Reseeding each load with the bare base seed would make these two equal; the seed must also
  // change from load to load, yet in a way that a second engine repeats.
  EXPECT_NE(run(42)[0], run(42)[1]);  // a restart does not replay the same board
}

TEST(Prefs, SettingsSurviveASaveAndAReload) {
  TempFolder tmp;
  DataFolder folder(tmp.path);
  {
    // The inner scope ends p with Music changed but unsaved. If destroying Prefs wrote the file,
    // the reload below would read 0 instead of 1.
    Prefs p(&folder);
    EXPECT_FALSE(p.has("Audio"));
    EXPECT_EQ(p.get("Audio", 1), 1);
    p.set("Audio", 0);
    p.set("Music", 1);
    p.set("TypeGem", -3);
    ASSERT_TRUE(p.save());
    p.set("Music", 0);  // not saved
  }
  Prefs again(&folder);
  EXPECT_TRUE(again.has("Audio"));
  EXPECT_EQ(again.get("Audio", 1), 0);
  EXPECT_EQ(again.get("Music"), 1);
  EXPECT_EQ(again.get("TypeGem"), -3);
  EXPECT_FALSE(fs::exists(tmp.path / "settings.txt.tmp"));
}

TEST(Prefs, ABrokenFileOrKeyLosesOnlyTheBadPart) {
  TempFolder tmp;
  DataFolder folder(tmp.path);
  // One bad line of each kind between good ones: a line without '=', a value that is no number, an
  // empty key. Audio also ends in \r\n, so the \r must not spoil its value, and TypeGem comes last
  // to show that reading goes on.
  ASSERT_TRUE(folder.writeAtomically("settings.txt", "Audio=1\r\nnonsense\nMusic=x\n=4\nTypeGem=1\n"));
  Log::clear();
  Prefs p(&folder);
  EXPECT_EQ(p.get("Audio"), 1);
  EXPECT_EQ(p.get("TypeGem"), 1);
  EXPECT_FALSE(p.has("Music"));
  EXPECT_TRUE(Log::contains("line 2"));
  // Either key would break the line format: "a=b" would read back as key "a", and a line break
  // would split the entry in two. The refusal comes from set() itself, before any save.
  p.set("a=b", 1);
  p.set("two\nlines", 1);
  EXPECT_FALSE(p.has("a=b"));
  EXPECT_FALSE(p.has("two\nlines"));
  EXPECT_TRUE(Log::contains("not stored"));
}

TEST(DataFolder, NamesStayInsideTheFolder) {
  TempFolder tmp;
  DataFolder folder(tmp.path);
  EXPECT_TRUE(fs::is_directory(tmp.path));  // created
  EXPECT_FALSE(folder.exists("Profile.dat"));
  // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
  // end after "a".
  ASSERT_TRUE(folder.writeAtomically("Profile.dat", std::string("a\0b", 3)));
  EXPECT_TRUE(folder.exists("Profile.dat"));
  EXPECT_EQ(folder.read("Profile.dat"), std::string("a\0b", 3));
  ASSERT_TRUE(folder.writeAtomically("Profile.dat", "new"));
  EXPECT_EQ(folder.read("Profile.dat"), "new");
  // The second name enters a folder and then climbs two levels, so looking only at how a name
  // begins would miss it.
  for (const char* bad : {"../outside", "a/../../outside", "", ".."}) {
    EXPECT_TRUE(folder.pathOf(bad).empty()) << bad;
    EXPECT_FALSE(folder.writeAtomically(bad, "x")) << bad;
  }
  EXPECT_FALSE(fs::exists(tmp.path.parent_path() / "outside"));
}

// The browser keeps the folder in memory and persists it when told: it is told after each
// change that happened, and only then.
TEST(DataFolder, ReportsEachChangeThatTookPlace) {
  TempFolder tmp;
  DataFolder folder(tmp.path);
  int changes = 0;
  // The count after each group of calls: set() alone adds nothing, save() makes 1, and the write,
  // rename and remove bring it to 4. The three failed calls must leave it there.
  folder.setOnChange([&] { ++changes; });
  Prefs prefs(&folder);
  prefs.set("Audio", 0);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(folder.writeAtomically("Profile.dat", "x"));
  ASSERT_TRUE(folder.rename("Profile.dat", "Profile.dat.damaged"));
  ASSERT_TRUE(folder.remove("Profile.dat.damaged"));
  EXPECT_EQ(changes, 4);
  EXPECT_FALSE(folder.writeAtomically("../outside", "x"));
  EXPECT_FALSE(folder.remove("missing"));
  EXPECT_FALSE(folder.rename("missing", "other"));
  EXPECT_EQ(changes, 4);
}

TEST(Services, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    std::string url;
    bool opened;
    // A piece of the expected refusal, so the wording around it may change without breaking the
    // test.
    std::string why = {};
  };
  const std::string longest = "https://example.com/" + std::string(UrlOpener::kMaxUrlLength - 20, 'a');
  const Case cases[] = {
      {"https://example.com/app?id=1", true},
      {"HTTP://example.com", true},
      {"https://example.com/caf\xC3\xA9", true},  // other characters of UTF-8 stay
      {longest, true},
      {"http://", false, "only http and https addresses are opened"},
      {"file:///etc/passwd", false, "only http and https"},
      {"javascript:alert(1)", false, "only http and https"},
      {"market://details?id=x", false, "only http and https"},
      {"", false, "only http and https"},
      {"https://a.com/ rm -rf", false, "a space or a control character"},
      {"https://a.com/\x7F", false, "a space or a control character"},
      {"https://a.com/\xC2\x85", false, "a space or a control character"},  // U+0085, a C1 control
      {"https://a.com/\"x", false, "a quote or a backslash"},
      {longest + "a", false, "longer than 2048 bytes"},
      {"https://a.com/" + std::string(10 << 20, 'a'), false, "longer than 2048 bytes"},
      // Direction and invisible format marks: "https://moc.elgoog" read right to left, etc.
      {"https://a.com/\xE2\x80\xAE" "elgoog", false, "an invisible direction or format character"},  // U+202E
      {"https://a.com/\xE2\x80\xAA", false, "invisible direction"},  // U+202A
      {"https://a.com/\xE2\x81\xA6", false, "invisible direction"},  // U+2066
      {"https://a.com/\xE2\x81\xA9", false, "invisible direction"},  // U+2069
      {"https://a.com/\xE2\x80\x8E", false, "invisible direction"},  // U+200E
      {"https://a.com/\xE2\x80\x8F", false, "invisible direction"},  // U+200F
      {"https://a.com/\xE2\x80\x8B", false, "invisible direction"},  // U+200B, zero width
      {"https://a.com/\xD8\x9C", false, "invisible direction"},      // U+061C
      {"https://a.com/\xEF\xBB\xBF", false, "invisible direction"},  // U+FEFF
      // Malformed UTF-8: cut short, overlong, a surrogate, a stray continuation byte.
      {"https://a.com/\xE2\x80", false, "not valid UTF-8"},
      {"https://a.com/\xC0\xAF", false, "not valid UTF-8"},
      {"https://a.com/\xED\xA0\x80", false, "not valid UTF-8"},
      {"https://a.com/\x80", false, "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    // One address is 10 MiB long; failure messages show only its first 60 bytes.
    const std::string shown = c.url.substr(0, 60);
    // A new opener for each address, so its list holds one entry or none.
    NoUrlOpener o;
    Log::clear();
    EXPECT_EQ(o.open(c.url), c.opened) << shown;
    EXPECT_EQ(o.opened.size(), c.opened ? 1u : 0u) << shown;
    EXPECT_EQ(Log::contains("refused"), !c.opened) << shown;
    EXPECT_NE(UrlOpener::refusal(c.url).find(c.why), std::string::npos) << shown << ": " << UrlOpener::refusal(c.url);
    if (!c.opened) {
      ASSERT_FALSE(Log::lines().empty());
      EXPECT_LT(Log::lines().back().text.size(), 300u) << "the refusal quotes a readable piece of the address";
    }
  }
}

TEST(Log, KeepsTheLastLinesAndMarksErrors) {
  Log::clear();
  Log::setEcho(false);
  for (std::size_t i = 0; i < Log::kKeep + 10; ++i) Log::info("line " + std::to_string(i));
  Log::error("broken");
  // Echo is a setting of the whole process, so it is switched on again for the tests that follow.
  Log::setEcho(true);
  EXPECT_EQ(Log::lines().size(), Log::kKeep);
  EXPECT_EQ(Log::lines().front().text, "line 11");
  EXPECT_TRUE(Log::lines().back().error);
  EXPECT_FALSE(Log::lines().front().error);
}
