/*
 * Turns the flat per-cell arrays into panels, preset pieces and preset colours on the manager's
 * cells. Both setup passes first call fitArrays, so the arrays match the board before they are
 * indexed, and then walk the cells in storage order. The editing operations change only the
 * arrays, so their effect shows at the next setup. Panel kinds and strengths are edited together
 * through setDefaultStrength, while randomize draws kinds within the limits of randomPanelLimit.
 */
#include "layout/BoardLayout.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/BoardPanel.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace gf {

void BoardLayout::awake() {
  if (!gm) gm = object().get<GameManager>();
}

// Without kinds of its own the layout uses the level's; without a manager there are none.
const std::vector<PanelDefinition*>& BoardLayout::panels() const {
  // The result is a reference, so the empty fallback has to be static to outlive the call.
  static const std::vector<PanelDefinition*> none;
  return !panelScripts.empty() ? panelScripts : gm ? gm->panelTypes : none;
}
const std::vector<PieceDefinition*>& BoardLayout::pieces() const {
  static const std::vector<PieceDefinition*> none;
  return !pieceScripts.empty() ? pieceScripts : gm ? gm->pieceTypes : none;
}
int BoardLayout::cellCount() const { return gm ? std::max(0, gm->boardWidth) * std::max(0, gm->boardHeight) : 0; }
// On a board 4 wide and 3 high, [1, 2] gives 1 and [1, 0] gives 9. Unlike cellCount, this needs gm
// to be set.
int BoardLayout::indexOf(int x, int y) const { return (gm->boardHeight - 1 - y) * gm->boardWidth + x; }

// Arrays that do not match the board are a level fault: the loader refuses them, so here
// they are only padded (missing entries: basic panel, default strength, no preset) so that
// no cell is ever left without a panel.
void BoardLayout::fitArrays() {
  const std::size_t n = std::size_t(cellCount());
  auto fit = [&](std::vector<int>& a, const char* what, int fill) {
    if (!a.empty() && a.size() != n)
      Log::error(std::string("layout array ") + what + " has " + std::to_string(a.size()) + " entries for " +
                 std::to_string(n) + " cells; the missing ones take the default");
    const bool wasEmpty = a.empty();
    a.resize(n, fill);
    return wasEmpty;
  };
  fit(panelArray, "panelArray", 0);
  // Noted before fit fills pStrength, since afterwards an omitted array looks like an authored
  // one. panelArray is fitted first because setDefaultStrength reads the kind from it.
  const bool noStrength = pStrength.empty();
  fit(pStrength, "pStrength", 0);
  if (noStrength)
    for (std::size_t i = 0; i < n; ++i) setDefaultStrength(int(i));
  fit(pieceArray, "pieceArray", 0);
  fit(colorArray, "colorArray", 0);
  const auto& kinds = panels();
  for (std::size_t i = 0; i < n; ++i)
    if (panelArray[i] < 0 || panelArray[i] >= int(kinds.size())) {
      Log::error("layout panelArray[" + std::to_string(i) + "] = " + std::to_string(panelArray[i]) +
                 " names no panel kind; the cell gets the basic panel");
      panelArray[i] = 0;
    }
  // Kinds without an authored limit get a randomLimit of 0, so generateNumber never returns them,
  // apart from the basic kind 0.
  randomPanelLimit.resize(kinds.size());
  randomPanelCount.resize(kinds.size(), 0);
}

void BoardLayout::layOutPanels(GameManager& game) {
  if (!gm) gm = &game;
  setupGamePanels();
}

void BoardLayout::layOutPieces(GameManager& game) {
  if (!gm) gm = &game;
  setupGamePieces();
}

void BoardLayout::setupGamePanels() {
  if (!gm) gm = object().get<GameManager>();
  if (!gm || panels().empty()) return;
  fitArrays();
  if (randomOnStart) randomize();
  const auto& kinds = panels();
  // Rows run downwards from the top and i grows by one per cell, so i equals indexOf(x, y)
  // throughout.
  int i = 0;
  for (int y = gm->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < gm->boardWidth; ++x, ++i) {
      Board* c = gm->cell(x, y);
      // The panel receives one less than the stored strength: a stored 1 is passed as 0.
      c->panel = std::make_unique<BoardPanel>(kinds[std::size_t(panelArray[std::size_t(i)])], pStrength[std::size_t(i)] - 1, c);
    }
}

void BoardLayout::setupGamePieces() {
  if (!gm) return;
  fitArrays();
  // One offset serves the whole board, so cells with the same colour number match. With offset 7
  // and 5 active colours, number 1 becomes slot 3 and number 2 becomes slot 4.
  const int o = engine().random.range(0, 9);
  colourOffset = o;
  const auto& kinds = pieces();
  int i = 0;
  for (int y = gm->boardHeight - 1; y >= 0; --y)
    for (int x = 0; x < gm->boardWidth; ++x, ++i) {
      Board* c = gm->cell(x, y);
      const int p = pieceArray[std::size_t(i)];
      if (p != 0) {
        if (p > 0 && p < int(kinds.size()))
          c->setSpecialPiece(kinds[std::size_t(p)]);
        else
          Log::error("layout pieceArray[" + std::to_string(i) + "] = " + std::to_string(p) + " names no piece kind");
      }
      const int col = colorArray[std::size_t(i)];
      // Number 0 leaves the piece's colour alone. This comes after the preset kind is set, so the
      // test sees the piece the cell holds by then; special pieces keep their slot.
      if (col != 0 && c->isFilled() && !c->piece->pd->isSpecial && gm->NumOfActiveType > 0)
        c->piece->slotNum = presetColour(o, col, gm->NumOfActiveType);
    }
}

int BoardLayout::presetColour(int o, int colourNumber, int numActive) {
  return numActive > 0 ? (o + colourNumber) % numActive : 0;
}

namespace {
// Remainder with the sign of the dividend; a negative result wraps to n - 1.
int wrapStep(int value, int n) {
  // Without kinds there is nothing to divide by. For n = 5, a value of 6 gives 1, while -1 and -3
  // both give 4.
  if (n <= 0) return 0;
  const int r = value % n;
  return r < 0 ? n - 1 : r;
}
}  // namespace

void BoardLayout::togglePanel(int position, int val) {
  if (position < 0 || position >= int(panelArray.size())) return;
  panelArray[std::size_t(position)] = wrapStep(panelArray[std::size_t(position)] + val, int(panels().size()));
  setDefaultStrength(position);
}

// The value is stored unchecked. If it names no kind, the strength stays as it was and the next
// fitArrays puts the basic panel there.
void BoardLayout::setPanel(int position, int val) {
  if (position < 0 || position >= int(panelArray.size())) return;
  panelArray[std::size_t(position)] = val;
  setDefaultStrength(position);
}

void BoardLayout::togglePiece(int position, int val) {
  if (position < 0 || position >= int(pieceArray.size())) return;
  pieceArray[std::size_t(position)] = wrapStep(pieceArray[std::size_t(position)] + val, int(pieces().size()));
}

// A number that names no piece kind is stored too; setupGamePieces logs it and places no preset.
void BoardLayout::setPiece(int position, int val) {
  if (position < 0 || position >= int(pieceArray.size())) return;
  pieceArray[std::size_t(position)] = val;
}

void BoardLayout::toggleColor(int position, int val) {
  if (!gm || position < 0 || position >= int(colorArray.size())) return;
  // One more than the active colours, because 0 means no preset. With 5 colours, stepping up from
  // 5 gives 0 and stepping down from 0 gives 5.
  const int n = gm->NumOfActiveType + 1;
  const int r = (colorArray[std::size_t(position)] + val) % n;
  colorArray[std::size_t(position)] = r < 0 ? gm->NumOfActiveType : r;
}

void BoardLayout::setDefaultStrength(int position) {
  if (position < 0 || position >= int(pStrength.size()) || position >= int(panelArray.size())) return;
  const auto& kinds = panels();
  const int k = panelArray[std::size_t(position)];
  if (k >= 0 && k < int(kinds.size())) pStrength[std::size_t(position)] = kinds[std::size_t(k)]->defaultStrength;
}

void BoardLayout::resetMe() {
  for (std::size_t i = 0; i < panelArray.size(); ++i) {
    // The kind is cleared before setDefaultStrength, which looks up the strength of the kind now
    // stored.
    panelArray[i] = 0;
    if (i < pieceArray.size()) pieceArray[i] = 0;
    if (i < colorArray.size()) colorArray[i] = 0;
    setDefaultStrength(int(i));
  }
}
void BoardLayout::resetPieceOnly() { std::fill(pieceArray.begin(), pieceArray.end(), 0); }
void BoardLayout::resetColorOnly() { std::fill(colorArray.begin(), colorArray.end(), 0); }
void BoardLayout::resetPanelOnly() {
  for (std::size_t i = 0; i < panelArray.size(); ++i) {
    panelArray[i] = 0;
    setDefaultStrength(int(i));
  }
}
void BoardLayout::clickAll(int val) {
  for (std::size_t i = 0; i < panelArray.size(); ++i) togglePanel(int(i), val);
}

void BoardLayout::randomize() {
  // The counts start afresh for each board; otherwise the limits would be used up by earlier
  // draws.
  std::fill(randomPanelCount.begin(), randomPanelCount.end(), 0);
  for (int p = 0; p < int(panelArray.size()); ++p) {
    panelArray[std::size_t(p)] = generateNumber();
    setDefaultStrength(p);
  }
}

int BoardLayout::generateNumber() {
  auto& rnd = engine().random;
  const int n = int(panels().size());
  const int a = rnd.range(0, n);
  if (a < 1) return 0;
  if (rnd.range(0, 2) == 1) return 0;
  const std::size_t ai = std::size_t(a);
  if (ai >= randomPanelLimit.size() || ai >= randomPanelCount.size()) return 0;
  // A kind that has reached its limit is not drawn again: the cell takes the basic panel, so tight
  // limits leave more basic cells.
  if (randomPanelCount[ai] >= randomPanelLimit[ai].randomLimit) return 0;
  randomPanelCount[ai] += 1;
  return a;
}

}  // namespace gf
