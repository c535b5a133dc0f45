#pragma once
// Helpers for tests of panel kinds and the board layout, on top of TestLevel.
//
//   auto game = TestLevel::fromRows({
//       "R  G   B",
//       "G  .K  Y",     // 'K' marks a rock (no piece on it)
//   }).panelMark('K', kind<RockPanel>()).configure(strengths({
//       "1  1   1",
//       "1  2   1",     // layout strengths, top row first, as the rows above
//   })).build();
#include <string>
#include <vector>

#include "panels/PanelSkins.h"
#include "scenes/KindTable.h"
#include "support/TestLevel.h"

namespace gf::test {

// A factory for the fixture's panel marks: a fresh kind of type T with the name, traits and
// pictures of its line in the kind table, and `skins` skin pictures (0: none).
template <class T>
TestLevel::PanelFactory kind(const std::string& name, int skins = 4) {
  return [name, skins] {
    auto k = std::make_unique<T>();
    k->kindName = name;
    if (const PanelKind* entry = KindTable::instance().panel(name)) {
      k->traits = entry->traits;
      k->skin = panelSkins(entry->picture, skins, entry->frames);
    } else {
      k->skin = panelSkins("basic", skins);
    }
    return k;
  };
}

// A factory for the fixture's panel marks: the kind named, as the kind table makes it, with
// `skins` skin pictures of its family.
inline TestLevel::PanelFactory tableKind(const std::string& name, int skins = 4) {
  return [name, skins] {
    auto k = KindTable::instance().makePanel(name);
    if (const PanelKind* entry = KindTable::instance().panel(name)) k->skin = panelSkins(entry->picture, skins, entry->frames);
    return k;
  };
}

// Sets the layout strengths from rows of numbers drawn like the board (top row first).
inline std::function<void(GameManager&)> strengths(std::vector<std::string> rows) {
  return [rows](GameManager& g) {
    auto* layout = g.object().get<BoardLayout>();
    layout->pStrength.assign(std::size_t(g.boardWidth * g.boardHeight), 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto toks = splitTokens(rows[r]);
      for (std::size_t x = 0; x < toks.size(); ++x) layout->pStrength[r * std::size_t(g.boardWidth) + x] = std::stoi(toks[x]);
    }
  };
}

inline std::function<void(GameManager&)> gravity(Gravity d) {
  return [d](GameManager& g) { g.currentGravity = d; };
}

// Small drawn boards often have no move left; this keeps the reshuffle from re-rolling them
// while a test looks (the board is then found at rest once: the pending reshuffle holds the
// move search off).
inline std::function<void(GameManager&)> noReshuffle() {
  return [](GameManager& g) { g.noMoreMoveResetTime = 1e6f; };
}

// True when every piece of `actual` equals the one drawn in `pattern`; "?" matches anything.
// Panel marks in the pattern are ignored ("RL" is an R, whatever its panel), so a test can
// compare a board with the rows it was built from.
inline ::testing::AssertionResult rowsMatch(const std::vector<std::string>& actual,
                                            const std::vector<std::string>& pattern) {
  bool ok = actual.size() == pattern.size();
  for (std::size_t r = 0; ok && r < actual.size(); ++r) {
    const auto a = splitTokens(actual[r]), p = splitTokens(pattern[r]);
    ok = a.size() == p.size();
    for (std::size_t i = 0; ok && i < a.size(); ++i) {
      const std::string want = p[i].find(':') == std::string::npos ? p[i].substr(0, 1) : p[i];
      ok = want == "?" || want == a[i];
    }
  }
  if (ok) return ::testing::AssertionSuccess();
  std::string msg = "board\n";
  for (auto& r : actual) msg += "  " + r + "\n";
  msg += "expected\n";
  for (auto& r : pattern) msg += "  " + r + "\n";
  return ::testing::AssertionFailure() << msg;
}

// The picture that the front or back visual of a cell's panel shows ("" when none).
inline std::string skinShown(Board& c) {
  SceneObject* v = c.panel->frontPanel ? c.panel->frontPanel : c.panel->backPanel;
  if (!v) return "";
  auto* s = v->get<Sprite>();
  return s ? s->picture : "";
}

// Steps until the board is first found at rest (before any reshuffle that the rest may
// start: small boards often have no move left). False if it is not within `limit` seconds.
inline bool atRest(Game& game, double limit = 30) {
  const double end = game.now() + limit;
  while (game.now() < end) {
    if (game.gm().checkedPossibleMove()) return true;
    game.engine().step(1.0 / 60, end - game.now());
  }
  return game.gm().checkedPossibleMove();
}

inline int countEvents(const Game& game, const std::string& ev) { return int(game.eventsNamed(ev).size()); }

}  // namespace gf::test
