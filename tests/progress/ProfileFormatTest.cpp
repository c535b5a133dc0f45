/*
 * Checks ProfileFormat, which turns a PlayerProfile into the byte stream of .NET's binary
 * formatter (NRBF) and back. Sample streams are the reference in both directions: Write must match
 * them byte for byte, and Read must return the expected records. Small builders assemble layouts
 * that Write does not produce, and patched copies of a sample play the damaged files. Read answers
 * with a profile or an error text, so a refusal shows as an absent profile and, where the cause is
 * known, a phrase of its reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Samples.h"
#include "progress/NrbfReader.h"
#include "progress/ProfileFormat.h"

using namespace gf;
using test::sample;

namespace {

Level lv(int id, int star, bool unlock, int score, int high) { return Level{id, star, unlock, score, high}; }

// The worked example: two Classic records in a list of capacity 4, no Adventure records.
PlayerProfile exampleProfile() {
  PlayerProfile p;
  p.listLevelClassic = {lv(1, 3, true, 1200, 1500), lv(2, 1, true, 300, 450)};
  return p;
}

std::vector<Level> blank(std::initializer_list<int> ids) {
  std::vector<Level> out;
  for (int id : ids) out.push_back(lv(id, 0, false, 0, 0));
  return out;
}

// A stream assembled byte by byte, for record layouts our writer never makes.
struct Bytes {
  std::string s;
  Bytes& u8(unsigned v) { s.push_back(char(v)); return *this; }
  // Writes the low byte first, as NRBF does, and goes through unsigned so that a negative value
  // splits cleanly: -6 becomes FA FF FF FF.
  Bytes& i32(std::int32_t v) { for (int i = 0; i < 4; ++i) u8((std::uint32_t(v) >> (8 * i)) & 0xFF); return *this; }
  // NRBF stores a length seven bits to a byte, with the high bit meaning that more follows. One
  // byte is thus enough only below 128; the longest text here, kList, has 103 characters.
  Bytes& str(std::string_view t) { u8(unsigned(t.size())); s.append(t); return *this; }
  // Seventeen bytes: record kind 0, the root's object id, a header id of -1 and version 1.0. The
  // root must be the id given to the PlayerProfile record.
  Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(std::int32_t id) { return u8(0x0C).i32(id).str("Game"); }
};

const std::string kList = "System.Collections.Generic.List`1[[Level, Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

// PlayerProfile as an untyped class record (ClassWithMembers); its member values describe
// themselves.
Bytes& untypedProfile(Bytes& b, std::int32_t id, std::int32_t library) {
  return b.u8(0x03).i32(id).str("PlayerProfile").i32(2).str("listLevelClassic").str("listLevelAdventure").i32(library);
}

// A Level as an untyped record whose values are MemberPrimitiveTyped.
Bytes& untypedLevel(Bytes& b, std::int32_t id, std::int32_t library, int levelId, bool unlock, int star) {
  // The parameters come in another order than the stream's members, which are id, star, unlock,
  // Score, HighScore. The scores follow from the level id: level 1 gets 10 and 20, level 0 gets 0
  // and 0.
  b.u8(0x03).i32(id).str("Level").i32(5).str("id").str("star").str("unlock").str("Score").str("HighScore").i32(library);
  // Each value is an 0x08 record with its own type code, 8 for Int32 and 1 for Boolean, because
  // the class record above gives no types.
  b.u8(0x08).u8(8).i32(levelId).u8(0x08).u8(8).i32(star).u8(0x08).u8(1).u8(unlock ? 1 : 0);
  return b.u8(0x08).u8(8).i32(10 * levelId).u8(0x08).u8(8).i32(20 * levelId);
}

// The List record with types, in the game's library instead of the class library (record 5).
Bytes& typedList(Bytes& b, std::int32_t id, std::int32_t library, const char* itemsType) {
  b.u8(0x05).i32(id).str(kList).i32(3).str("_items").str("_size").str("_version");
  // The three type codes come first, then the details they call for: none for 5 (object array), a
  // name and library id for 4 (class), a code for 0 (primitive), here 8 for Int32. The caller then
  // appends a reference for _items and two bare integers.
  if (std::string_view(itemsType) == "object[]") b.u8(5).u8(0).u8(0).u8(8).u8(8);
  else b.u8(4).u8(0).u8(0).str(itemsType).i32(library).u8(8).u8(8);
  return b.i32(library);
}

std::string patched(std::string s, std::size_t at, std::initializer_list<unsigned> bytes) {
  for (unsigned v : bytes) s.at(at++) = char(v);
  return s;
}

}  // namespace

TEST(ProfileFormat, WritesWhatTheBinaryFormatterWrites) {
  struct Case {
    const char* file;
    PlayerProfile profile;
  };
  PlayerProfile fiveAndOne;
  // Five adds outgrow a .NET list's first capacity of 4, which doubles to 8, so three nulls must
  // follow the five records.
  fiveAndOne.listLevelClassic = blank({1, 2, 3, 4, 5});
  fiveAndOne.listLevelAdventure = blank({100});
  const Case cases[] = {
      {"example.bin", exampleProfile()},
      {"both_empty.bin", PlayerProfile{}},  // one shared empty array
      {"five_and_one.bin", fiveAndOne},     // capacities 8 and 4
  };
  for (const auto& c : cases) {
    const std::string golden = sample(c.file);
    ASSERT_FALSE(golden.empty()) << c.file;
    EXPECT_EQ(ProfileFormat::Write(c.profile), golden) << c.file;
  }
}

TEST(ProfileFormat, ReadsEveryStreamTheBinaryFormatterWrote) {
  struct Case {
    const char* file;
    std::vector<Level> classic, adventure;
  };
  const Case cases[] = {
      {"example.bin", exampleProfile().listLevelClassic, {}},
      {"mono_nulls.bin", exampleProfile().listLevelClassic, {}},  // a run of two nulls as 0A 0A
      {"both_empty.bin", {}, {}},
      {"five_and_one.bin", blank({1, 2, 3, 4, 5}), blank({100})},
      {"shared_level.bin", blank({7}), blank({7})},  // one record, referenced from both lists
      {"gap.bin", blank({1, 2}), blank({1, 3})},     // object ids with a gap
      {"null_list.bin", {}, {}},                     // listLevelAdventure is null
      {"cap300.bin", blank({0, 1, 2}), {}},          // 297 trailing nulls in one run
  };
  for (const auto& c : cases) {
    auto r = ProfileFormat::Read(sample(c.file));
    ASSERT_TRUE(r.profile) << c.file << ": " << r.error;
    EXPECT_EQ(r.profile->listLevelClassic, c.classic) << c.file;
    EXPECT_EQ(r.profile->listLevelAdventure, c.adventure) << c.file;
  }
}

TEST(ProfileFormat, SavedProfilesReadBackEqual) {
  PlayerProfile fresh;
  fresh.NewPlayer();
  PlayerProfile toppedUp;
  toppedUp.listLevelClassic = exampleProfile().listLevelClassic;
  toppedUp.UpdateNewLevel();
  PlayerProfile won = fresh;
  PlayerProfile::RecordWin(won.listLevelClassic, 1, 3, 4200);
  PlayerProfile::RecordWin(won.listLevelClassic, 2, 1, 150);
  PlayerProfile::RecordWin(won.listLevelAdventure, 80, 2, 2147483647);
  PlayerProfile oneSided;
  oneSided.listLevelAdventure = blank({0, 1, 2, 3, 4});
  PlayerProfile big;
  big.listLevelClassic.assign(300, lv(-5, 7, true, -1, 0));  // odd values are kept as they are

  for (const PlayerProfile* p : {&fresh, &toppedUp, &won, &oneSided, &big}) {
    auto r = ProfileFormat::Read(ProfileFormat::Write(*p));
    ASSERT_TRUE(r.profile) << r.error;
    EXPECT_EQ(*r.profile, *p);
  }
}

TEST(ProfileFormat, ReadsRecordKindsOurWriterNeverUses) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Level> classic;
  };
  std::vector<Case> cases;
  {
    // Untyped records with typed primitive values, the list as a library class record, its
    // array as object[] with an inline Level, a library declared only before its first use.
    Bytes b;
    b.header().library(2);
    untypedProfile(b, 1, 2).u8(0x09).i32(3).u8(0x0A);
    typedList(b, 3, 2, "object[]").u8(0x09).i32(4).i32(2).i32(9);
    // The array has three elements: Level 5 inline, a reference to object -6, which is defined
    // only after the array, and a null that lies beyond the list's _size of 2.
    b.u8(0x10).i32(4).i32(3);
    untypedLevel(b, 5, 2, 0, true, 3);
    b.u8(0x09).i32(-6).u8(0x0A);
    untypedLevel(b, -6, 2, 1, false, 0);
    b.u8(0x0B);
    cases.push_back({"untyped records, object[] and inline elements", b.s,
                     {lv(0, 3, true, 0, 0), lv(1, 0, false, 10, 20)}});
  }
  {
    // A capacity of 2^31 - 1, all but one element in a single run of nulls.
    Bytes b;
    b.header().library(2);
    untypedProfile(b, 1, 2).u8(0x09).i32(3).u8(0x0A);
    typedList(b, 3, 2, "Level[]").u8(0x09).i32(4).i32(1).i32(1);
    b.u8(0x07).i32(4).u8(0).i32(1).i32(INT32_MAX).u8(4).str("Level").i32(2);
    untypedLevel(b, 5, 2, 0, true, 1);
    // One Level and INT32_MAX - 1 nulls fill the declared length exactly. A reader that set aside
    // a slot for each element would need over two billion of them.
    b.u8(0x0E).i32(INT32_MAX - 1).u8(0x0B);
    cases.push_back({"a huge capacity", b.s, {lv(0, 1, true, 0, 0)}});
  }
  for (const auto& c : cases) {
    auto r = ProfileFormat::Read(c.bytes);
    ASSERT_TRUE(r.profile) << c.name << ": " << r.error;
    EXPECT_EQ(r.profile->listLevelClassic, c.classic) << c.name;
    EXPECT_TRUE(r.profile->listLevelAdventure.empty()) << c.name;
  }
}

TEST(ProfileFormat, RefusesDamagedOrForeignStreamsWithAReason) {
  const std::string ex = sample("example.bin");
  // The hex offsets below point into this very stream, so a different example.bin needs them
  // worked out again. Its last byte, at 717, is the end record.
  ASSERT_EQ(ex.size(), 718u);
  std::string deep;
  {
    Bytes b;
    b.header();
    // Object 1, the root, holds array 2, and so on up to 200. No end record follows, so the depth
    // limit has to act before the bytes run out, or the reason would differ.
    for (int i = 0; i < 200; ++i) b.u8(0x10).i32(i + 1).i32(1);  // each array's element is the next array
    deep = b.s;
  }
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Offset 0x20A is the list's _size and 0x24C the count of its run of nulls: two records and a
  // run of 3 make 5 in an array of 4. At 0x57 lies the length of the root's class name, then its
  // 13 letters, then at 0x65 the member count. As a length, FF FF FF FF 07 decodes to 2^31 - 1,
  // while a fifth FF goes past 32 bits.
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"text", "level=1\n", "not an NRBF stream"},
      {"a later format version", patched(ex, 9, {2}), "version 2.0"},
      {"a remoting record", ex.substr(0, 717) + "\x15\x0B", "record 0x15 is not allowed"},
      {"a reference to a missing object", patched(ex, 0x242, {0x63}), "object 99, which the stream does not hold"},
      {"a run of nulls past the array's end", patched(ex, 0x24C, {3}), "overshoots"},
      {"more records than the array holds", patched(ex, 0x20A, {5}), "holds 5 records in an array of 4"},
      {"a negative record count", patched(ex, 0x20A, {0xFF, 0xFF, 0xFF, 0xFF}), "holds -1 records"},
      {"a null record in use", patched(ex, 0x20A, {3}), "record 2 is null"},
      {"a member count beyond the stream", patched(ex, 0x65, {0xFF, 0xFF, 0xFF, 0x7F}), "member count is larger"},
      {"a string beyond the stream", patched(ex, 0x57, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "string is longer"},
      {"an overlong string length", patched(ex, 0x57, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "length is out of range"},
      {"metadata of a missing record", patched(ex, 0x2B8, {9}), "metadata id 9"},
      {"an object id given twice", patched(ex, 0x2B4, {7}), "object id 7 is given twice"},
      {"an undeclared library", patched(ex, 0x15F, {3}), "library id 3 is used before"},
      {"a root of another class", patched(ex, 0x58, {'Q'}), "not a PlayerProfile"},
      {"a list that is the root", patched(ex, 0x164, {1}), "not a list of Level"},
      {"a run of nulls as a member", patched(ex, 0x168, {0x0D, 0x02}), "run of nulls outside an array"},
      {"no end record", ex.substr(0, 717), "ends in the middle"},
      {"endless nesting", deep, "nested too deeply"},
  };
  for (const auto& c : cases) {
    auto r = ProfileFormat::Read(c.bytes);
    EXPECT_FALSE(r.profile) << c.name;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(ProfileFormat, EveryTruncationOfAStreamIsRefused) {
  for (const char* file : {"example.bin", "cap300.bin", "shared_level.bin"}) {
    const std::string s = sample(file);
    // Stops one short of the whole stream: the longest cut of example.bin has 717 of its 718 bytes
    // and lacks just the end record.
    for (std::size_t n = 0; n < s.size(); ++n)
      EXPECT_FALSE(ProfileFormat::Read(std::string_view(s).substr(0, n)).profile) << file << " cut at " << n;
  }
}

TEST(ProfileFormat, AnyChangedByteIsRefusedOrReadIntoAProfileThatSavesAlike) {
  // Every single-byte change of a real stream: the reader refuses it with a reason or reads a
  // profile, and whatever it reads comes back equal through a save (the sanitizers watch).
  for (const char* file : {"example.bin", "five_and_one.bin"}) {
    const std::string s = sample(file);
    for (std::size_t at = 0; at < s.size(); ++at) {
      const unsigned orig = static_cast<unsigned char>(s[at]);
      // Tries both extremes and a flip of the lowest and highest bit: 0x02 becomes 00, FF, 03 and
      // 82. A byte that already is 00 or FF skips that value, as the stream would be unchanged.
      for (unsigned v : {0x00u, 0xFFu, orig ^ 0x01u, orig ^ 0x80u}) {
        if (v == orig) continue;
        auto r = ProfileFormat::Read(patched(s, at, {v}));
        if (!r.profile) {
          EXPECT_FALSE(r.error.empty()) << file << " byte " << at;
          continue;
        }
        // A changed score or star can still make a valid stream, so the test asks for a stable
        // result rather than a refusal.
        auto again = ProfileFormat::Read(ProfileFormat::Write(*r.profile));
        ASSERT_TRUE(again.profile) << file << " byte " << at;
        EXPECT_EQ(*again.profile, *r.profile) << file << " byte " << at;
      }
    }
  }
}
