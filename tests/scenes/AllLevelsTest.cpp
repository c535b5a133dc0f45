// The game's own 160 levels: each loads through the game's loader without a warning, names its
// own number and mode, can be won (a time limit and a goal, no moves limit that running out
// would turn into a win), and keeps the promises its mode makes: Adventure layouts play the
// same whichever way gravity is drawn, and a treasure goal lies on cells a treasure can come
// to rest on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

using namespace gf;

namespace {

constexpr int kLevelsPerMode = 80;

std::string levelPath(const char* mode, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.json", n);
  return std::string(GEMFALL_SOURCE_DIR) + "/levels/" + mode + "/" + name;
}

struct Loaded {
  std::string path;
  int number = 0;
  bool adventure = false;
  LevelData level;
};

// Every level of both modes, loaded once for all the tests below.
const std::vector<Loaded>& allLevels() {
  static const std::vector<Loaded> levels = [] {
    std::vector<Loaded> out;
    for (const char* mode : {"classic", "adventure"})
      for (int n = 1; n <= kLevelsPerMode; ++n) {
        const std::string path = levelPath(mode, n);
        LevelLoad r = loadLevel(path);
        EXPECT_TRUE(r.ok()) << r.error;
        if (r.ok()) out.push_back({path, n, std::string(mode) == "adventure", std::move(*r.level)});
      }
    return out;
  }();
  return levels;
}

// The panel kind name of cell [x, y] ("BasicPanel" without a layout).
std::string panelAt(const LevelData& l, int x, int y) {
  if (!l.layout || l.layout->panelArray.empty()) return "BasicPanel";
  const int w = l.gameManager.boardWidth, h = l.gameManager.boardHeight;
  return l.panels[std::size_t(l.layout->panelArray[std::size_t((h - 1 - y) * w + x)])].kind;
}

int strengthAt(const LevelData& l, int x, int y) {
  if (!l.layout || l.layout->pStrength.empty()) return 0;
  const int w = l.gameManager.boardWidth, h = l.gameManager.boardHeight;
  return l.layout->pStrength[std::size_t((h - 1 - y) * w + x)];
}

// A cell a treasure can fall into and rest on.
bool holdsAGem(const std::string& kind) {
  return kind == "BasicPanel" || kind == "ShadedPanel" || kind == "LockedPanel";
}
bool isSolid(const std::string& kind) { return kind == "RockPanel" || kind == "FrostPanel"; }

}  // namespace

TEST(AllLevels, EveryLevelLoadsWithoutAWarningAndCanBeWon) {
  const std::vector<Loaded>& levels = allLevels();
  ASSERT_EQ(levels.size(), std::size_t(2 * kLevelsPerMode));
  for (const Loaded& l : levels) {
    SCOPED_TRACE(l.path);
    EXPECT_EQ(l.level.warnings, std::vector<std::string>{});
    const GoalsData& g = l.level.goals;
    // The file says which level it is, and agrees with where it lies.
    EXPECT_EQ(g.ID, l.number);
    EXPECT_EQ(g.mode, l.adventure ? ModeGame::Adventure : ModeGame::Classic);
    // Only time left wins: every level runs against the clock.
    EXPECT_TRUE(g.isTimerGame);
    EXPECT_GE(g.TimeGiven, 30.0f);
    // A moves limit would end the level with time left, that is as a win, once the moves
    // are spent: the levels have none.
    EXPECT_FALSE(g.isMaxMovesGame);
    const int goalsOn = int(g.isScoreGame) + int(g.isClearShadedGame) + int(g.isGetTypesGame) + int(g.isTreasureGame);
    EXPECT_EQ(goalsOn, 1);
    if (g.isClearShadedGame) {
      int shaded = 0;
      for (int x = 0; x < l.level.gameManager.boardWidth; ++x)
        for (int y = 0; y < l.level.gameManager.boardHeight; ++y) shaded += panelAt(l.level, x, y) == "ShadedPanel";
      EXPECT_GT(shaded, 0) << "a shaded goal needs shaded cells";
    }
  }
}

TEST(AllLevels, TreasureGoalsLieOnCellsATreasureCanReach) {
  for (const Loaded& l : allLevels()) {
    const GoalsData& g = l.level.goals;
    if (!g.isTreasureGame) continue;
    SCOPED_TRACE(l.path);
    // A treasure leaves the board only on a goal cell: a power that blew one up, or a
    // reshuffle that made it a gem, would leave the goal short of it.
    for (const PieceKindData& k : l.level.pieces) {
      if (k.kind != "TreasurePiece") continue;
      EXPECT_EQ(k.isSpecial, true);
      EXPECT_EQ(k.ignoreReset, true);
      EXPECT_EQ(k.isDestructible, false);
    }
    const int w = l.level.gameManager.boardWidth, h = l.level.gameManager.boardHeight;
    // Adventure draws its gravity at start: every edge can be the floor.
    std::vector<int> gravities{int(l.level.gameManager.currentGravity)};
    if (l.adventure) {
      gravities = {0, 1, 2, 3};
      // The goal is a whole side whichever way the pieces fall, so no treasure can come to
      // rest on the floor beside the goal and stay there.
      EXPECT_EQ(w, h);
      EXPECT_EQ(g.treasureGoal, w);
    }
    for (int gravity : gravities)
      for (int i = 0; i < g.treasureGoal; ++i) {
        const int x = gravity == 2 ? 0 : gravity == 3 ? w - 1 : i;
        const int y = gravity == 0 ? h - 1 : gravity == 1 ? 0 : i;
        EXPECT_TRUE(holdsAGem(panelAt(l.level, x, y))) << "goal cell [" << x << ", " << y << "] under gravity " << gravity
                                                       << " is " << panelAt(l.level, x, y);
      }
  }
}

TEST(AllLevels, AdventureLayoutsPlayTheSameUnderEveryGravity) {
  for (const Loaded& l : allLevels()) {
    if (!l.adventure) continue;
    SCOPED_TRACE(l.path);
    const LevelData& d = l.level;
    const int w = d.gameManager.boardWidth, h = d.gameManager.boardHeight;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const std::string kind = panelAt(d, x, y);
        // The same board seen from each edge: mirrored across both middle lines.
        EXPECT_EQ(kind, panelAt(d, w - 1 - x, y)) << "[" << x << ", " << y << "]";
        EXPECT_EQ(kind, panelAt(d, x, h - 1 - y)) << "[" << x << ", " << y << "]";
        EXPECT_EQ(strengthAt(d, x, y), strengthAt(d, w - 1 - x, h - 1 - y)) << "[" << x << ", " << y << "]";
        // A portal leads somewhere useful under one gravity only.
        EXPECT_NE(kind.rfind("Portal", 0), 0u) << "[" << x << ", " << y << "]";
        if (!isSolid(kind)) continue;
        // Pieces slide past a rock or frost diagonally: no such cell on the edge, where it
        // would stand at the entry or the floor of some gravity, and none beside another,
        // where two would make a wall.
        EXPECT_TRUE(x > 0 && y > 0 && x < w - 1 && y < h - 1) << "[" << x << ", " << y << "] " << kind << " on the edge";
        if (x + 1 < w) {
          EXPECT_FALSE(isSolid(panelAt(d, x + 1, y))) << "[" << x << ", " << y << "] beside [" << x + 1 << ", " << y << "]";
        }
        if (y + 1 < h) {
          EXPECT_FALSE(isSolid(panelAt(d, x, y + 1))) << "[" << x << ", " << y << "] beside [" << x << ", " << y + 1 << "]";
        }
      }
  }
}
