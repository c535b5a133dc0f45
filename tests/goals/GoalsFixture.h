#pragma once
// A test level with goals: the drawn board of TestLevel, a WinningConditions on the
// GameManager's object and a LevelManager whose end windows are replaced by counters.
//
//   Outcome out;
//   auto game = withGoals(TestLevel::fromRows({...}), out, [](WinningConditions& wc) {
//     wc.isScoreGame = true;
//   }).build();
//
// Piece marks for specials: 'h', 'v' and 'b' are kinds named as the level's line and bomb
// specials (the end-of-game conversion looks them up by name); they fire nothing and are
// destroyed at once. 't' is the treasure kind (two skins, isSpecial).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pieces/TreasurePiece.h"
#include "goals/WinningConditions.h"
#include "platform/ui/Label.h"
#include "progress/LevelManager.h"
#include "support/TestLevel.h"

namespace gf::test {

// No line stands and R at [3, 3] can move left into a line of three; nothing falls until a
// move is made.
inline const std::vector<std::string> kQuiet = {
    "R R G R",
    "G B Y B",
    "B Y B G",
    "Y G R Y",
};

// What the level manager decided, in order.
struct Outcome {
  int wins = 0, losses = 0;
  int stars = 0;
  int endGames() const { return wins + losses; }
};

// A special that only stands there: firing it destroys it and nothing else.
class StandingSpecial : public PieceDefinition {
public:
  explicit StandingSpecial(const char* name) {
    kindName = name;
    isSpecial = true;
  }
  bool performPower(const std::array<int, 2>&) override { return false; }
  bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
  bool matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&) override { return false; }
};

inline TestLevel::PieceFactory special(const char* name) {
  return [name] { return std::make_unique<StandingSpecial>(name); };
}

inline TestLevel::PieceFactory treasure() {
  return [] {
    auto t = std::make_unique<TreasurePiece>();
    t->kindName = "TreasurePiece";
    t->isSpecial = true;
    t->skin = gemSkins(2);
    return std::unique_ptr<PieceDefinition>(std::move(t));
  };
}

// A text object of the scene, for the goals' counters.
inline Label& textObject(const std::string& name) {
  return Engine::current().create(name).add<Label>();
}

inline TestLevel& withGoals(TestLevel& level, Outcome& out, std::function<void(WinningConditions&)> setup) {
  level.pieceMark('h', special("HorizontalPiece"))
      .pieceMark('v', special("VerticalPiece"))
      .pieceMark('b', special("BombPiece"))
      .pieceMark('t', treasure());
  return level.configure([&out, setup](GameManager& g) {
    LevelManager& lm = Engine::current().create("LevelManager").add<LevelManager>();
    lm.showWin = [&out](int star, int) {
      ++out.wins;
      out.stars = star;
    };
    lm.showLoss = [&out] { ++out.losses; };
    WinningConditions& wc = g.object().add<WinningConditions>();
    if (setup) setup(wc);
  });
}
inline TestLevel withGoals(TestLevel&& level, Outcome& out, std::function<void(WinningConditions&)> setup) {
  withGoals(level, out, std::move(setup));
  return std::move(level);
}

inline WinningConditions& goals(Game& game) { return *game.gm().object().get<WinningConditions>(); }
inline LevelManager& levelManager() { return *LevelManager::Instance(); }

}  // namespace gf::test
