/*
 * Checks how a profile's level lists are created, topped up to 80 records and changed by a win,
 * working on PlayerProfile directly without an engine or a save file. Ids count from 0 but
 * RecordWin takes level numbers from 1, so level n is list[n - 1] and the level it opens is
 * list[n]; the index arithmetic throughout depends on that. Tests that expect no change compare
 * the whole profile with a copy taken beforehand.
 */
#include <gtest/gtest.h>

#include "progress/PlayerProfile.h"
#include "progress/SettingGame.h"

using namespace gf;

namespace {

// A list of `count` records, the levels up to `won` won with `stars` stars and unlocked.
std::vector<Level> played(int count, int won, int stars = 2) {
  std::vector<Level> l;
  for (int i = 0; i < count; ++i) {
    // The comparison includes `won` itself, so one record past the won ones is open too:
    // played(20, 19) leaves the last record open but not won, while in played(20, 20) that record
    // is won and no open one follows.
    Level r = Level::AtPosition(i, i <= won);
    if (i < won) {
      r.star = stars;
      // The score grows with the level, so level 5 gets 500 and records are told apart when
      // compared.
      r.Score = r.HighScore = 100 * (i + 1);
    }
    l.push_back(r);
  }
  return l;
}

void expectIdsArePositions(const std::vector<Level>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].id, int(i));
}

}  // namespace

TEST(PlayerProfile, NewPlayerHasEightyLockedLevelsPerModeButTheFirst) {
  PlayerProfile p;
  p.NewPlayer();
  for (const auto* list : {&p.listLevelClassic, &p.listLevelAdventure}) {
    // ASSERT rather than EXPECT, because the loops below index the list and a wrong size should
    // stop the test first.
    ASSERT_EQ(list->size(), std::size_t(SettingGame::NUMBER_LEVEL_CLASSIC));
    expectIdsArePositions(*list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      EXPECT_EQ((*list)[i].unlock, i == 0) << i;
      EXPECT_EQ((*list)[i].star, 0);
      EXPECT_EQ((*list)[i].HighScore, 0);
    }
  }
}

TEST(PlayerProfile, TopUpOpensTheNextLevelOnlyWhenTheLastStoredOneWasWon) {
  struct Case {
    const char* name;
    std::vector<Level> stored;
    int firstAddedUnlocked;  // -1: every added level stays locked
  };
  const Case cases[] = {
      {"20 records, level 20 won", played(20, 20), 20},
      {"20 records, level 20 open but not won", played(20, 19), -1},
      {"one record, won", played(1, 1, 1), 1},
      {"no records", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProfile p;
    p.listLevelClassic = c.stored;
    p.UpdateNewLevelClassic();
    ASSERT_EQ(p.listLevelClassic.size(), 80u);
    expectIdsArePositions(p.listLevelClassic);
    // Stored records must come through the top-up unchanged, including their unlock flags.
    for (std::size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(p.listLevelClassic[i], c.stored[i]);
    for (std::size_t i = c.stored.size(); i < 80; ++i) {
      // With -1 the comparison is false for every index, so each added record is required to be
      // locked.
      EXPECT_EQ(p.listLevelClassic[i].unlock, int(i) == c.firstAddedUnlocked) << i;
      EXPECT_EQ(p.listLevelClassic[i].star, 0);
    }
    EXPECT_TRUE(p.listLevelAdventure.empty()) << "only the Classic list is touched";
  }
}

TEST(PlayerProfile, FullListsAreLeftAsTheyAre) {
  // 80 is the exact size and 95 is above it: a longer list is not cut down.
  for (int count : {80, 95}) {
    PlayerProfile p;
    p.listLevelClassic = played(count, 40);
    p.listLevelAdventure = played(count, 3);
    const PlayerProfile before = p;
    p.UpdateNewLevel();
    EXPECT_EQ(p, before) << count;
  }
}

TEST(PlayerProfile, UpdateNewLevelTopsUpBothLists) {
  PlayerProfile p;
  // All ten are won, so the first added record, index 10, opens. The Classic list starts empty and
  // is filled as for a new player.
  p.listLevelAdventure = played(10, 10);
  p.UpdateNewLevel();
  EXPECT_EQ(p.listLevelAdventure.size(), 80u);
  EXPECT_TRUE(p.listLevelAdventure[10].unlock);
  ASSERT_EQ(p.listLevelClassic.size(), 80u);
  EXPECT_TRUE(p.listLevelClassic[0].unlock);
}

TEST(PlayerProfile, AWinReplacesStarsAndScoreRaisesTheBestAndOpensTheNextLevel) {
  struct Case {
    const char* name;
    int level, stars, score;
    int expectStar, expectScore, expectHigh;
    bool nextUnlocked;
  };
  // Level 5 starts won with 3 stars, score and best 500.
  const Case cases[] = {
      {"better", 5, 3, 900, 3, 900, 900, true},
      {"fewer stars, lower score", 5, 1, 200, 1, 200, 500, true},
      {"the last level opens nothing", 80, 2, 300, 2, 300, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Level 6 is already open in this list, so the first two cases show only that a win leaves it
    // open. Level 80 has no earlier win, so its best rises from 0 to 300.
    auto list = played(80, 5, 3);
    list[4].Score = list[4].HighScore = 500;
    ASSERT_TRUE(PlayerProfile::RecordWin(list, c.level, c.stars, c.score));
    const Level& l = list[std::size_t(c.level - 1)];
    EXPECT_EQ(l.star, c.expectStar);
    EXPECT_EQ(l.Score, c.expectScore);
    EXPECT_EQ(l.HighScore, c.expectHigh);
    // For level 80 the index would be one past the end of the list.
    if (c.level < 80) {
      EXPECT_EQ(list[std::size_t(c.level)].unlock, c.nextUnlocked);
    }
  }
}

TEST(PlayerProfile, AWinOfALevelOutsideTheListChangesNothing) {
  PlayerProfile p;
  p.NewPlayer();
  const PlayerProfile before = p;
  // Valid level numbers run from 1 to 80; these are the neighbours on both sides and a negative
  // one.
  for (int level : {0, -3, 81})
    EXPECT_FALSE(PlayerProfile::RecordWin(p.listLevelClassic, level, 3, 100)) << level;
  EXPECT_EQ(p, before);
  // A mode number without a list gives a null pointer, so callers have to check before using the
  // result.
  EXPECT_EQ(p.ListFor(2), nullptr);
  EXPECT_EQ(p.ListFor(1), &p.listLevelAdventure);
}

// A win opens the next level when it was still locked: a new player's first win, and a win
// of level 10 with only the levels up to 10 open.
TEST(PlayerProfile, AWinUnlocksTheNextLevelThatWasLocked) {
  struct Case {
    int won, level;
  } cases[] = {{0, 1}, {9, 10}, {40, 41}};
  for (const Case& c : cases) {
    // Wins end one level before the one played, so for {9, 10} level 10 is open but not yet won,
    // and level 11, at list[10], is still locked.
    auto list = played(80, c.won);
    ASSERT_FALSE(list[std::size_t(c.level)].unlock) << c.level;
    ASSERT_TRUE(PlayerProfile::RecordWin(list, c.level, 2, 100));
    EXPECT_TRUE(list[std::size_t(c.level)].unlock) << "level " << c.level + 1 << " opens";
    EXPECT_FALSE(list[std::size_t(c.level) + 1].unlock) << "only that one";
  }
  PlayerProfile p;
  p.NewPlayer();
  ASSERT_FALSE(p.listLevelAdventure[1].unlock);
  ASSERT_TRUE(PlayerProfile::RecordWin(p.listLevelAdventure, 1, 3, 500));
  EXPECT_TRUE(p.listLevelAdventure[1].unlock);
  EXPECT_FALSE(p.listLevelClassic[1].unlock) << "the other mode is left alone";
}
