/*
 * Passes moments of play from the engine to the cells of the current board. Starting a game
 * initialises each cell; a move or a settled board goes through everyCell, which calls the piece
 * kind and then the panel kind. Without a current GameManager these calls do nothing.
 */
#include "engine/PlexRelay.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "engine/BoardPanel.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"

namespace gf {

GameManager* PlexRelay::gm() { return PlexUtils::gm(); }

void PlexRelay::onPreGameStart() {}

void PlexRelay::onGameStart() {
  GameManager* g = gm();
  if (!g) return;
  for (int x = 0; x < g->boardWidth; ++x)
    for (int y = 0; y < g->boardHeight; ++y) g->cell(x, y)->init();
}

namespace {
template <class PieceHook, class PanelHook>
void everyCell(GameManager& g, PieceHook piece, PanelHook panel) {
  for (int x = 0; x < g.boardWidth; ++x)
    for (int y = 0; y < g.boardHeight; ++y) {
      // Cells are visited live, not from a snapshot: the panel is read after the piece hook ran,
      // so a change made by that hook is already seen here and in later cells.
      Board& c = *g.cell(x, y);
      if (c.isFilled()) piece(*c.piece->pd, c);
      if (c.panel && c.panel->pnd) panel(*c.panel->pnd, *c.panel);
    }
}
}  // namespace

void PlexRelay::onPlayerMove() {
  GameManager* g = gm();
  if (!g) return;
  everyCell(
      *g, [](PieceDefinition& k, Board& c) { k.onPlayerMove(c); },
      [](PanelDefinition& k, BoardPanel& p) { k.onPlayerMove(p); });
}

void PlexRelay::onBoardStabilize() {
  GameManager* g = gm();
  if (!g) return;
  // The combo ends before the kinds are told, so their hooks run with it already reset.
  onComboEnd();
  everyCell(
      *g, [](PieceDefinition& k, Board& c) { k.onBoardStabilize(c); },
      [](PanelDefinition& k, BoardPanel& p) { k.onBoardStabilize(p); });
}

void PlexRelay::onCombo() {}

void PlexRelay::onComboEnd() {
  if (GameManager* g = gm()) g->endCombo();
}

void PlexRelay::onNoMoreMoves() {}
void PlexRelay::onBoardReset() {}
void PlexRelay::onPieceClick(int, int) {}
int PlexRelay::onScoreIssue(int scoreGain) { return scoreGain; }

}  // namespace gf
