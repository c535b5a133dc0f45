#pragma once
// Test levels with the special piece kinds, and the destruction times of a power read back
// from the trace.
//
// Piece marks (after the colour letter of a token, as in "Rh"):
//   v VerticalPiece   h HorizontalPiece   b BombPiece   f SpecialFive   s SpecialSix
// Every kind comes from the piece-kind registry by name, so the registration is tested too.
// useKindOrder() sets the order in which the board check tries them (normal kind first, then
// the marks as listed; the last listed is tried first).
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenes/KindTable.h"
#include "support/TestLevel.h"

namespace gf::test {

inline constexpr std::pair<char, const char*> kSpecialMarks[] = {
    {'v', "VerticalPiece"}, {'h', "HorizontalPiece"}, {'b', "BombPiece"}, {'f', "SpecialFive"}, {'s', "SpecialSix"}};

// The order most levels use: smaller patterns first, so larger ones claim a line first.
inline constexpr std::string_view kUsualOrder = "vhbfs";

// Adds the special kinds (by their marks) to a test level.
inline TestLevel withSpecialKinds(TestLevel t) {
  for (const auto& [mark, name] : kSpecialMarks)
    t.pieceMark(mark, [name = name] {
      auto k = KindTable::instance().makePiece(name);
      k->scorePerCube = 10;
      return k;
    });
  return t;
}

inline TestLevel specialLevel(std::vector<std::string> rows) { return withSpecialKinds(TestLevel::fromRows(std::move(rows))); }

// Call right after build(), before the first board check.
inline void useKindOrder(Game& game, std::string_view order = kUsualOrder) {
  auto& types = game.gm().pieceTypes;
  PieceDefinition* normal = types.front();
  types = {normal};
  for (char m : order) types.push_back(game.pieceKinds.at(m));
}

// A board of four colours without any line: colour (x + 2y) mod 4, as rows top first.
inline std::vector<std::string> quietRows(int w, int h) {
  std::vector<std::string> rows;
  for (int y = h - 1; y >= 0; --y) {
    std::string r;
    for (int x = 0; x < w; ++x) {
      if (x) r += ' ';
      r += colourLetter((x + 2 * y) % 4);
    }
    rows.push_back(r);
  }
  return rows;
}

// Replaces the token of cell [x, y] (y from the bottom) in rows drawn top first.
inline std::vector<std::string> withToken(std::vector<std::string> rows, int x, int y, const std::string& token) {
  std::string& row = rows[rows.size() - 1 - std::size_t(y)];
  auto toks = splitTokens(row);
  toks[std::size_t(x)] = token;
  row.clear();
  for (std::size_t i = 0; i < toks.size(); ++i) row += (i ? " " : "") + toks[i];
  return rows;
}

// The current trace time (the clock the events carry).
inline double traceNow(Game& game) {
  Trace::emit("mark");
  return game.events.back().t;
}

inline std::pair<int, int> cellOf(const TraceEvent& e) { return {e.data["cell"][0].get<int>(), e.data["cell"][1].get<int>()}; }

// Seconds from t0 to the first destruction of each cell in [t0, t0 + window].
inline std::map<std::pair<int, int>, double> firstDestructions(const Game& game, double t0, double window) {
  std::map<std::pair<int, int>, double> out;
  for (const auto& e : game.events)
    if (e.ev == "destroy" && e.t >= t0 - 1e-9 && e.t <= t0 + window + 1e-9) out.emplace(cellOf(e), e.t - t0);
  return out;
}

// Those times drawn as the board (top row first): each cell's delay in `unit` seconds, "."
// for a cell not destroyed; a delay that is not a whole number of units shows as "~s.ss".
inline std::vector<std::string> destructionGrid(const Game& game, double t0, double window, double unit) {
  const auto first = firstDestructions(game, t0, window);
  Game& g = const_cast<Game&>(game);
  const int W = g.gm().boardWidth, H = g.gm().boardHeight;
  std::vector<std::string> rows;
  for (int y = H - 1; y >= 0; --y) {
    std::string r;
    for (int x = 0; x < W; ++x) {
      if (x) r += ' ';
      auto it = first.find({x, y});
      if (it == first.end()) {
        r += '.';
        continue;
      }
      const double u = it->second / unit;
      if (std::fabs(u - std::round(u)) < 0.02) {
        r += std::to_string(std::lround(u));
      } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "~%.2f", it->second);
        r += buf;
      }
    }
    rows.push_back(r);
  }
  return rows;
}

// How many of the sounds from index `from` on have this name.
inline int soundsNamed(Game& game, const std::string& name, std::size_t from = 0) {
  int n = 0;
  const auto& s = game.sounds();
  for (std::size_t i = from; i < s.size(); ++i) n += s[i] == name;
  return n;
}

// A test name made of a case's description (letters and digits only).
inline std::string caseName(std::string_view description, std::size_t index) {
  std::string n;
  for (char ch : description)
    if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
  return n.substr(0, 60) + "_" + std::to_string(index);
}

}  // namespace gf::test
