/*
 * Scores each possible move and picks at random among the best ones. chooseMove calls `value` per
 * move, which gives a flat score to two pieces that go off together; for other moves it exchanges
 * the two colours in a grid of its own, measures the lines through both cells and adds goalValue
 * for every cell in them. A small bonus for depth then separates moves that are otherwise equal.
 */
#include "sim/GreedyBot.h"

#include <algorithm>
#include <vector>

#include "engine/Board.h"
#include "goals/WinningConditions.h"
#include "engine/BoardPanel.h"
#include "panels/ShadedPanel.h"
#include "engine/PieceDefinition.h"
#include "platform/Random.h"

namespace gf::sim {
namespace {
constexpr double kPerCell = 1.0;
constexpr double kLineOfFour = 6, kCorner = 10, kLineOfFive = 20, kLineOfSix = 30;
// Above the best plain line: six in a row scores 6 + 30 = 36 before goal extras.
constexpr double kCombination = 40;
constexpr double kGoalCell = 2.5;
constexpr double kNearFloor = 0.05;  // per cell of distance from the entry edge, to break ties

// Up is y + 1, so y grows towards the top of the board.
CellRef partnerOf(const PossibleMove& m) {
  switch (m.dir) {
    case SwitchedWith::LEFT: return {m.x - 1, m.y};
    case SwitchedWith::RIGHT: return {m.x + 1, m.y};
    case SwitchedWith::UP: return {m.x, m.y + 1};
    case SwitchedWith::DOWN: return {m.x, m.y - 1};
  }
  return {m.x, m.y};
}

// What the goals would like destroyed on this cell.
double goalValue(GameManager& gm, const WinningConditions* wc, int x, int y, int colour) {
  if (!wc) return 0;
  double v = 0;
  // Judged per cell, not per line: with one piece of the colour still to collect, a line of three
  // earns the extra three times.
  if (wc->isGetTypesGame && colour >= 0 && colour < int(wc->numToGet.size()) &&
      gm.matchCount()[std::size_t(colour)] < wc->numToGet[std::size_t(colour)])
    v += kGoalCell;
  const Board* c = gm.cell(x, y);
  if (wc->isClearShadedGame && c->panel && dynamic_cast<ShadedPanel*>(c->panel->pnd) && c->panel->durability >= 0)
    v += kGoalCell;
  if (wc->isTreasureGame) {
    // A treasure anywhere upstream in this line of fall comes one cell nearer its goal.
    for (CellRef u = gm.upstream(x, y); gm.onBoard(u.x, u.y); u = gm.upstream(u.x, u.y)) {
      // Starts one cell upstream, so a treasure on the cell itself does not count. The first one
      // found adds 5 and ends the walk; more treasures above it add nothing.
      const Board* b = gm.cell(u.x, u.y);
      if (b->isFilled() && b->piece->pd->kindName == "TreasurePiece") {
        v += 2 * kGoalCell;
        break;
      }
    }
  }
  return v;
}
}  // namespace

double GreedyBot::value(GameManager& gm, const PossibleMove& m) {
  const CellRef p = partnerOf(m);
  Board* a = gm.cell(m.x, m.y);
  Board* b = gm.cell(p.x, p.y);
  // Has to come before the pieces are read, since an empty cell has none to ask.
  if (!a || !b || !a->isFilled() || !b->isFilled()) return 0;
  PieceDefinition* pa = a->piece->pd;
  PieceDefinition* pb = b->piece->pd;
  // Both definitions are asked, each with itself first, as either one may know the pairing.
  if (pa->powerMatched(m.x, m.y, p.x, p.y, false, pa, pb) || pb->powerMatched(m.x, m.y, p.x, p.y, false, pb, pa))
    return kCombination + (pa->isSpecial ? 5 : 0) + (pb->isSpecial ? 5 : 0);

  const WinningConditions* wc = gm.object().get<WinningConditions>();
  const int w = gm.boardWidth, h = gm.boardHeight;
  // Colours of the matchable pieces, -1 elsewhere, with the two pieces exchanged.
  std::vector<int> colour(std::size_t(w * h), -1);
  // Cells are stored column by column: on a board 9 high, cell (2, 3) is index 2 * 9 + 3 = 21.
  auto at = [&](int x, int y) -> int& { return colour[std::size_t(x * h + y)]; };
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (const Board* c = gm.cell(x, y); c->canBeMatched()) at(x, y) = c->piece->slotNum;
  // From here on p holds the colour that came from m, which is why b's panel is checked together
  // with pa, and a's panel with pb.
  std::swap(at(m.x, m.y), at(p.x, p.y));
  // A piece only joins a line where the panel lets it be matched.
  if (!b->panel->isMatchable() || pa->isSpecial) at(p.x, p.y) = -1;
  if (!a->panel->isMatchable() || pb->isSpecial) at(m.x, m.y) = -1;

  double total = 0;
  // Both ends are scored, because one swap can complete a line for each of the two pieces.
  for (const CellRef c : {CellRef{m.x, m.y}, p}) {
    const int col = at(c.x, c.y);
    if (col < 0) continue;
    auto run = [&](int dx, int dy, std::vector<CellRef>& cells) {
      for (int x = c.x + dx, y = c.y + dy; x >= 0 && y >= 0 && x < w && y < h && at(x, y) == col; x += dx, y += dy)
        cells.push_back({x, y});
    };
    std::vector<CellRef> row, column;
    run(-1, 0, row);
    run(1, 0, row);
    run(0, -1, column);
    run(0, 1, column);
    // `run` leaves out the starting cell, hence the + 1.
    const int hLen = int(row.size()) + 1, vLen = int(column.size()) + 1;
    // The shared cell goes in once and runs under three are left out, so an L of 3 and 3 has 5
    // cells and scores 5 + 10 = 15.
    std::vector<CellRef> line{c};
    if (hLen >= 3) line.insert(line.end(), row.begin(), row.end());
    if (vLen >= 3) line.insert(line.end(), column.begin(), column.end());
    if (line.size() < 3) continue;
    const int longest = std::max(hLen >= 3 ? hLen : 0, vLen >= 3 ? vLen : 0);
    total += kPerCell * double(line.size());
    // Only the highest bonus counts: a row of five crossed by a column of three scores 7 + 20,
    // without the corner's 10.
    if (longest >= 6) total += kLineOfSix;
    else if (longest == 5) total += kLineOfFive;
    else if (hLen >= 3 && vLen >= 3) total += kCorner;
    else if (longest == 4) total += kLineOfFour;
    for (const CellRef& q : line) total += goalValue(gm, wc, q.x, q.y, col);
  }
  // Leaves before the depth bonus, so that a move that makes nothing stays at 0.
  if (total <= 0) return 0;
  // Nearer the floor: count the cells from the entry edge down to the deeper of the two
  // (the same swap judged from either end is worth the same).
  int depth = 0;
  for (const CellRef c : {CellRef{m.x, m.y}, p}) {
    int d = 0;
    for (CellRef u = gm.upstream(c.x, c.y); gm.onBoard(u.x, u.y); u = gm.upstream(u.x, u.y)) ++d;
    depth = std::max(depth, d);
  }
  // Eight cells of depth add 0.4, less than the 1.0 of a single extra cell.
  return total + kNearFloor * depth;
}

std::optional<PossibleMove> GreedyBot::chooseMove(GameManager& gm, Random& random) {
  const std::vector<PossibleMove> moves = gm.possibleMoves();
  if (moves.empty()) return std::nullopt;
  // Lies below any score, so the first move always enters bestMoves and the final pick has
  // something to choose from. The 1e-9 margin lets sums that differ only by rounding count as
  // equal.
  double best = -1;
  std::vector<PossibleMove> bestMoves;
  for (const PossibleMove& m : moves) {
    const double v = value(gm, m);
    if (v > best + 1e-9) {
      best = v;
      bestMoves.assign(1, m);
    } else if (v > best - 1e-9) {
      bestMoves.push_back(m);
    }
  }
  return bestMoves[std::size_t(random.range(0, int(bestMoves.size())))];
}

}  // namespace gf::sim
