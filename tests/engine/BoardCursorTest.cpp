#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/BoardCursor.h"
#include "platform/ui/Sprite.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "support/TestLevel.h"
#include "ui/EndGameWindow.h"
#include "ui/PauseWindow.h"
#include "ui/WindowManager.h"

using namespace gf;
using namespace gf::test;

namespace {
constexpr double kFrame = 1.0 / 60;

// Four by three; the cursor starts on the centre cell [2, 1]. Lifting the G of [2, 1] up
// makes the R line of the middle row; no other swap of this test makes a line.
const std::vector<std::string> kOpen = {
    "Y G R P",
    "R R G Y",
    "G B Y P",
};
// The same with a cell that forbids swapping.
const std::vector<std::string> kBoard = {
    "Y G RL P",
    "R R G Y",
    "G B Y P",
};

TestLevel level(const std::vector<std::string>& rows = kOpen) {
  return TestLevel::fromRows(rows).panelMark('L', [] { return std::make_unique<LockedTestPanel>(); });
}

// A level with a cursor on its board, played one key a frame. Keys are letters:
// L R U D arrows, E Enter, B back.
struct Keyboard {
  explicit Keyboard(TestLevel l) : game(l.build()), cursor(BoardCursor::addTo(game.gm())) {}
  Game game;
  BoardCursor& cursor;

  static Key key(char c) {
    switch (c) {
      case 'L': return Key::Left;
      case 'R': return Key::Right;
      case 'U': return Key::Up;
      case 'D': return Key::Down;
      case 'E': return Key::Enter;
      default: return Key::Back;
    }
  }
  void keys(const std::string& s) {
    for (char c : s) {
      game.engine().input.keyPressed(key(c));
      game.engine().frame(kFrame);
    }
  }
  // Plain frames: the fixture's advance() would wait forever on a board with nothing due,
  // as a board whose game is over.
  void frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) game.engine().frame(kFrame);
  }
  std::array<int, 2> at() const { return cursor.position; }
  const Sprite& sprite() const { return *cursor.object().get<Sprite>(); }
};

// The keys that take a cursor shown on [2, 1] to [x, y].
std::string path(int x, int y) {
  std::string s;
  s.append(std::size_t(std::abs(x - 2)), x < 2 ? 'L' : 'R');
  s.append(std::size_t(std::abs(y - 1)), y < 1 ? 'D' : 'U');
  return s;
}

char arrow(SwitchedWith d) {
  switch (d) {
    case SwitchedWith::LEFT: return 'L';
    case SwitchedWith::RIGHT: return 'R';
    case SwitchedWith::UP: return 'U';
    case SwitchedWith::DOWN: return 'D';
  }
  return 'L';
}

int count(const std::vector<std::string>& v, const std::string& what) {
  int n = 0;
  for (const auto& s : v) n += s == what;
  return n;
}
}  // namespace

TEST(BoardCursor, ArrowsMoveItOverTheCellsAndStopAtTheEdges) {
  struct Case {
    std::string keys;  // the first key only shows the cursor
    int x, y;
  } cases[] = {
      {"L", 2, 1},         {"LL", 1, 1},        {"ELLLLL", 0, 1},    {"RRRRR", 3, 1},    {"UUUU", 2, 2},
      {"DDDD", 2, 0},      {"LLLLDDDD", 0, 0},  {"RRRRUUUU", 3, 2},  {"LULDR", 2, 1},
  };
  for (const auto& c : cases) {
    Keyboard k(level());
    const auto before = k.game.rows();
    EXPECT_FALSE(k.sprite().visible) << "hidden until the first key";
    k.keys(c.keys);
    EXPECT_EQ(k.at(), (std::array<int, 2>{c.x, c.y})) << c.keys;
    EXPECT_TRUE(k.sprite().visible) << c.keys;
    EXPECT_EQ(k.sprite().picture, BoardCursor::kPicture) << c.keys;
    const Vec3 drawn = k.cursor.object().localPosition(), cell = k.game.cell(c.x, c.y).localPos;
    EXPECT_FLOAT_EQ(drawn.x, cell.x) << c.keys;
    EXPECT_FLOAT_EQ(drawn.y, cell.y) << c.keys;
    EXPECT_LT(drawn.z, cell.z) << "in front of the board";
    EXPECT_EQ(k.game.rows(), before) << "moving the cursor moves no gem";
    EXPECT_EQ(count(k.game.sounds(), "SWITCHFX"), 0) << c.keys;
  }
}

// The same attempt made twice, from identical games: once by a pointer drag of the gem, once
// by the cursor (walk to the cell, Enter, the arrow). Whatever the engine makes of the drag,
// swap, take-back or refusal, it makes of the keys, frame for frame.
TEST(BoardCursor, APickAndAnArrowMakeTheSameMoveAsADrag) {
  struct Case {
    const char* what;
    int x, y;
    SwitchedWith dir;
    int moves;  // after the attempt has played out
    int switches;
    std::function<void(Game&)> before;  // done to both games just before the attempt
    std::vector<std::string> rows = kOpen;
  } cases[] = {
      {"a swap that makes a line", 2, 1, SwitchedWith::UP, 1, 1, nullptr},
      {"a swap that makes none is taken back", 0, 0, SwitchedWith::RIGHT, 0, 1, nullptr},
      {"off the edge", 3, 1, SwitchedWith::RIGHT, 0, 0, nullptr},
      {"onto a cell that forbids swapping", 2, 1, SwitchedWith::UP, 0, 0, nullptr, kBoard},
      {"from a cell that forbids swapping", 2, 2, SwitchedWith::DOWN, 0, 0, nullptr, kBoard},
      {"onto an emptied cell", 2, 1, SwitchedWith::UP, 0, 0, [](Game& g) { g.cell(2, 2).piece->removePiece(); }},
      {"onto a moving gem", 2, 1, SwitchedWith::UP, 0, 0, [](Game& g) { g.cell(2, 2).isFalling = true; }},
      {"from a moving gem", 2, 1, SwitchedWith::UP, 0, 0, [](Game& g) { g.cell(2, 1).isFalling = true; }},
      {"during a take-back", 2, 1, SwitchedWith::UP, 0, 0, [](Game& g) { g.gm().revertMove(0, 0, 1, 0); }},
      {"before the board settled", 2, 1, SwitchedWith::UP, 0, 0,
       [](Game& g) {
         g.gm().moveOnlyAfterSettle = true;
         g.gm().notifyBoardHasChanged();
       }},
      {"while paused", 2, 1, SwitchedWith::UP, 0, 0, [](Game& g) { g.gm().setPause(true); }},
      {"once the game is over", 2, 1, SwitchedWith::UP, 0, 0, [](Game& g) { g.gm().setGameOver(); }},
  };
  struct Outcome {
    std::vector<std::string> rows, sounds;
    std::size_t swaps = 0;
    int moves = 0;
  };
  // One engine at a time: each game is played out and gone before the next is built.
  const auto play = [](const Case& c, bool byKeys) {
    Keyboard k(level(c.rows));
    Game& g = k.game;
    const std::string walk = "L" + path(c.x, c.y) + "E";
    if (byKeys) {
      k.keys(walk);
      EXPECT_EQ(k.at(), (std::array<int, 2>{c.x, c.y})) << c.what;
      if (c.before) c.before(g);
      k.keys(std::string(1, arrow(c.dir)));
      EXPECT_FALSE(k.cursor.picked()) << c.what << ": one pick, one attempt";
    } else {
      for (std::size_t i = 0; i < walk.size(); ++i) g.engine().frame(kFrame);
      if (c.before) c.before(g);
      const Vec2 from = g.screenOf(c.x, c.y);
      const float far = 5 * g.gm().size + 10;
      const Vec2 to = c.dir == SwitchedWith::LEFT    ? Vec2{from.x - far, from.y}
                      : c.dir == SwitchedWith::RIGHT ? Vec2{from.x + far, from.y}
                      : c.dir == SwitchedWith::UP    ? Vec2{from.x, from.y - far}  // screen y grows downward
                                                     : Vec2{from.x, from.y + far};
      g.engine().pointerDown(from);
      g.engine().pointerMove(to);
      g.engine().frame(kFrame);
      g.engine().pointerUp(to);
    }
    k.frames(1.5);
    return Outcome{g.rows(), g.sounds(), g.eventsNamed("swap").size(), g.gm().moves()};
  };
  for (const auto& c : cases) {
    const Outcome dragged = play(c, false);
    const Outcome keyed = play(c, true);
    EXPECT_EQ(keyed.rows, dragged.rows) << c.what;
    EXPECT_EQ(keyed.sounds, dragged.sounds) << c.what;
    EXPECT_EQ(keyed.swaps, dragged.swaps) << c.what;
    EXPECT_EQ(keyed.moves, dragged.moves) << c.what;
    EXPECT_EQ(keyed.moves, c.moves) << c.what;
    EXPECT_EQ(count(keyed.sounds, "SWITCHFX"), c.switches) << c.what;
  }
}

TEST(BoardCursor, EnterPicksTheGemAndEnterBackOrThePointerDropsIt) {
  struct Case {
    const char* what;
    std::function<void(Keyboard&)> drop;
    bool shownAfter;
  } cases[] = {
      {"Enter again", [](Keyboard& k) { k.keys("E"); }, true},
      {"the back key", [](Keyboard& k) { k.keys("B"); }, true},
      {"a pointer press", [](Keyboard& k) {
         k.game.engine().pointerDown({1, 1});
         k.game.engine().frame(kFrame);
         k.game.engine().pointerUp({1, 1});
       }, false},
  };
  for (const auto& c : cases) {
    Keyboard k(level());
    k.keys("LE");
    ASSERT_TRUE(k.cursor.picked()) << c.what;
    EXPECT_EQ(k.sprite().picture, BoardCursor::kPickedPicture) << c.what;
    c.drop(k);
    EXPECT_FALSE(k.cursor.picked()) << c.what;
    EXPECT_EQ(k.sprite().picture, BoardCursor::kPicture) << c.what;
    EXPECT_EQ(k.sprite().visible, c.shownAfter) << c.what;
    // With the pick gone an arrow moves the cursor; after the pointer it first shows it.
    k.keys("U");
    EXPECT_TRUE(k.sprite().visible) << c.what;
    EXPECT_EQ(k.at(), (std::array<int, 2>{2, c.shownAfter ? 2 : 1})) << c.what;
    EXPECT_EQ(count(k.game.sounds(), "SWITCHFX"), 0) << c.what;
  }
}

TEST(BoardCursor, APickGoesWithItsGem) {
  // A gem that leaves the cell (destroyed, fallen away) is no longer picked: the arrow then
  // only moves the cursor.
  Keyboard k(level());
  k.keys("LE");
  ASSERT_TRUE(k.cursor.picked());
  k.game.cell(2, 1).piece->removePiece();
  k.keys("U");
  EXPECT_FALSE(k.cursor.picked());
  EXPECT_EQ(k.at(), (std::array<int, 2>{2, 2}));
  EXPECT_EQ(count(k.game.sounds(), "SWITCHFX"), 0);

  // A cell without a gem offers nothing to pick.
  Keyboard solid(level({"Y G R P", "R R # Y", "G B Y P"}));
  solid.keys("LE");
  EXPECT_FALSE(solid.cursor.picked());
}

TEST(BoardCursor, NothingActsWhileTheBoardHasNotTheKeyboard) {
  struct Case {
    const char* what;
    std::function<void(Keyboard&, bool)> set;  // on or off
  } cases[] = {
      {"paused", [](Keyboard& k, bool on) { k.game.gm().setPause(on); }},
      {"a pop-up shows", [](Keyboard& k, bool on) {
         k.cursor.links.boardHasKeys = [on] { return !on; };
       }},
  };
  for (const auto& c : cases) {
    Keyboard k(level());
    k.keys("LE");
    ASSERT_TRUE(k.cursor.picked()) << c.what;
    c.set(k, true);
    k.keys("ULEDRB");
    EXPECT_FALSE(k.cursor.picked()) << c.what << ": the pick does not outlive the pop-up";
    EXPECT_EQ(k.at(), (std::array<int, 2>{2, 1})) << c.what;
    c.set(k, false);
    k.keys("U");  // moves: the pick is gone, so no swap
    EXPECT_EQ(k.at(), (std::array<int, 2>{2, 2})) << c.what;
    k.frames(1);
    EXPECT_EQ(count(k.game.sounds(), "SWITCHFX"), 0) << c.what;
    EXPECT_EQ(k.game.gm().moves(), 0) << c.what;
  }
}

TEST(BoardCursor, EnterOnAFocusedWindowButtonIsNotAPick) {
  Keyboard k(level());
  bool focused = true;
  k.cursor.links.enterTaken = [&focused] { return focused; };
  k.keys("LE");
  EXPECT_FALSE(k.cursor.picked());
  k.keys("L");  // the arrows stay the board's
  EXPECT_EQ(k.at(), (std::array<int, 2>{1, 1}));
  focused = false;
  k.keys("E");
  EXPECT_TRUE(k.cursor.picked());
}

TEST(BoardCursor, TheGameOverHidesIt) {
  Keyboard k(level());
  k.keys("LE");
  k.game.gm().setGameOver();
  k.keys("U");
  EXPECT_FALSE(k.sprite().visible);
  EXPECT_FALSE(k.cursor.picked());
  EXPECT_EQ(k.at(), (std::array<int, 2>{2, 1}));
}

// The level scene as the game builds it, with its windows and their own keyboard play.
TEST(BoardCursor, InALevelTheKeysAreTheBoardsOnlyWhileNoPopUpShows) {
  Log::setEcho(false);
  Engine e;
  SaveManager::MyProfile().NewPlayer();
  const LevelLoad l = parseLevel(R"({"gameManager": {"boardWidth": 5, "boardHeight": 5, "NumOfActiveType": 5},
                                     "pieces": [{"kind": "NormalPiece", "skins": 5}]})",
                                 "level.json", isPieceKindName);
  ASSERT_TRUE(l.ok()) << l.error;
  registerLevelScene(e, "Classic 1", std::make_shared<const LevelData>(*l.level));
  e.loadSceneNow("Classic 1");
  SceneObject* o = e.find(BoardCursor::kObjectName);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->parent(), &findGameManager(e)->object());
  BoardCursor& cursor = *o->get<BoardCursor>();
  const auto key = [&](Key k) {
    e.input.keyPressed(k);
    e.frame(kFrame);
  };
  const auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += kFrame) e.frame(kFrame);
  };
  using Cell = std::array<int, 2>;

  key(Key::Left);
  key(Key::Left);
  EXPECT_EQ(cursor.position, (Cell{1, 2}));
  // With the focus ring on the pause button Enter presses it: the board picks nothing.
  key(Key::Tab);
  key(Key::Enter);
  run(1);
  ASSERT_TRUE(PauseWindow::Instance()->IsShowing());
  EXPECT_FALSE(cursor.picked());
  // Under the pop-up the arrows move the windows' focus only.
  key(Key::Left);
  key(Key::Down);
  EXPECT_EQ(cursor.position, (Cell{1, 2}));
  PauseWindow::Instance()->PlayClick();
  run(1.2);
  ASSERT_FALSE(PauseWindow::Instance()->IsShowing());
  key(Key::Left);
  EXPECT_EQ(cursor.position, (Cell{0, 2}));
  key(Key::Enter);
  EXPECT_TRUE(cursor.picked());
  // The back key with a gem picked only drops the pick; the level goes on.
  key(Key::Back);
  EXPECT_FALSE(cursor.picked());
  run(0.1);
  EXPECT_FALSE(PauseWindow::Instance()->IsShowing());
  key(Key::Enter);
  EXPECT_TRUE(cursor.picked());

  // An end window over the board (the game itself is not paused) takes the keys and the pick.
  WindowManager::Instance()->Show(WindowName::EndLevel);
  run(0.1);
  key(Key::Right);
  EXPECT_FALSE(cursor.picked());
  key(Key::Right);
  EXPECT_EQ(cursor.position, (Cell{0, 2}));
  EXPECT_EQ(count(dynamic_cast<SilentAudio&>(e.audio()).played, "SWITCHFX"), 0);
}
