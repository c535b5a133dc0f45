/*
 * Runs a match game on a grid of cells: it builds the board, resolves swaps, scores matches, lets
 * pieces fall and refill, and looks for moves left. Two endless routines drive it: one examines
 * cells marked isActive for matches, the other applies gravity and, once nothing is delayed,
 * falling or active, counts the moves. Timed actions are routines that raise isFalling on their
 * cells while pieces travel and mark them active on landing, which feeds the match check again.
 * Whatever changes the board calls notifyBoardHasChanged, which withdraws the hint and makes the
 * move count due again. When no move is left, the board is dealt anew.
 */
#include "engine/GameManager.h"

// [SECTION] Game start        [SECTION] Swap input       [SECTION] Matching and scoring
// [SECTION] Settle loop       [SECTION] Possible moves   [SECTION] Simulator and tests

#include <algorithm>

#include "engine/GameEvents.h"
#include "engine/PlexRelay.h"
#include "engine/PlexUtils.h"
#include "engine/BasicPanel.h"
#include "engine/BoardPanel.h"
#include "engine/PanelDefinition.h"
#include "engine/NormalPiece.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Motion.h"
#include "platform/Trace.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace gf {

namespace {
nlohmann::json cellJson(int x, int y) { return nlohmann::json::array({x, y}); }
nlohmann::json cellJson(const Board& b) { return cellJson(b.x(), b.y()); }
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() {
  if (GameContext* c = findContext()) c->clear(this);
}

// =========================================================================================
// [SECTION] Game start
// =========================================================================================

void GameManager::awake() {
  context().set(this);
  // The goals on this object publish themselves when told the game woke.
  context().set<WinningConditions>(nullptr);
  // The goals are told before initializeGame, because they expect to hear of the game before its
  // board is built.
  goals = object().get<GameGoals>();
  if (goals) goals->gameAwake();
  Trace::setOrigin(Scheduler::current().time());
  PlexRelay::onPreGameStart();
  initializeGame();
  preGameSetup();
}

// The fall direction is settled before the two loops start, since every gravity step reads it. The
// upper bound of range is exclusive, so 0 to 3 covers the four directions.
void GameManager::start() {
  if (links.isAdventureMode && links.isAdventureMode())
    currentGravity = static_cast<Gravity>(engine().random.range(0, 4));
  if (links.setTreasureGoal) links.setTreasureGoal();
  updater();
  boardCheckLooper();
  PlexRelay::onGameStart();
}

void GameManager::initializeGame() {
  boxPadding = size * (paddingPercentage / 100.0f);

  pieceTypes = pieceManager ? pieceManager->getAll<PieceDefinition>() : std::vector<PieceDefinition*>{};
  panelTypes = panelManager ? panelManager->getAll<PanelDefinition>() : std::vector<PanelDefinition*>{};
  // Later code uses pieceTypes[0] and panelTypes[0] without a test, so neither list may stay
  // empty. The lists hold plain pointers; the fallback kinds are owned by the manager's own
  // members.
  if (pieceTypes.empty()) {
    Log::error("GameManager: no piece kinds on the piece manager; using a normal piece without skins");
    fallbackPiece_ = std::make_unique<NormalPiece>();
    fallbackPiece_->kindName = "NormalPiece";
    pieceTypes.push_back(fallbackPiece_.get());
  }
  if (panelTypes.empty()) {
    Log::error("GameManager: no panel kinds on the panel manager; using a basic panel");
    fallbackPanel_ = std::make_unique<BasicPanel>();
    fallbackPanel_->kindName = "BasicPanel";
    panelTypes.push_back(fallbackPanel_.get());
  }

  audioScript = object().get<GameSounds>();
  animScript = object().get<GameEffects>();
  if (comboTxtObject) comboScript = comboTxtObject->get<ComboDisplay>();

  board_.clear();
  // A board without width or height stays empty, and the loops over cells then do nothing.
  if (boardWidth <= 0 || boardHeight <= 0) return;
  board_.resize(std::size_t(boardWidth));
  const float w = float(boardWidth), h = float(boardHeight);
  for (int x = 0; x < boardWidth; ++x) {
    board_[std::size_t(x)].reserve(std::size_t(boardHeight));
    for (int y = 0; y < boardHeight; ++y) {
      // Centres the grid on the object's origin. With 8 columns and size 1, column 0 lies at -3.5
      // and column 7 at 3.5.
      const Vec3 local{(float(x) - w * 0.5f + 0.5f) * size, (float(y) - h * 0.5f + 0.5f) * size, 0};
      board_[std::size_t(x)].push_back(std::make_unique<Board>(this, std::array<int, 2>{x, y}, local));
      // Each cell starts with a random piece of the first kind; the layout and the presets may
      // replace it in preGameSetup.
      board_[std::size_t(x)].back()->createObject(pieceTypes[0], ranType());
    }
  }
}

void GameManager::preGameSetup() {
  // The order matters: findPrematches reads panels, so each cell needs one before lines are
  // removed, and the layout's pieces and the presets come last so that the re-roll cannot
  // overwrite them.
  BoardSetup* layout = object().get<BoardSetup>();
  if (layout) layout->layOutPanels(*this);
  // Without a layout (or with one that gave no panel) every cell is a basic cell.
  for (auto& col : board_)
    for (auto& c : col)
      if (!c->panel) c->panel = std::make_unique<BoardPanel>(panelTypes[0], panelTypes[0]->defaultStrength - 1, c.get());
  // With a single colour a re-roll could only give the same colour again, so lines are left alone.
  if (eliminatePreStartMatch && NumOfActiveType > 1) removePreStartMatches();
  if (layout) layout->layOutPieces(*this);
  applyStartingPieces();
}

void GameManager::removePreStartMatches() {
  int visits = 0;
  for (int x = 0; x < boardWidth; ++x) {
    for (int y = 0; y < boardHeight; ++y) {
      ++visits;
      const bool rerolled = findPrematches(x, y);
      // Past the limit a re-roll no longer restarts the scan (except on the visit that hit
      // it): on a board that can never be free of lines the scan must still end.
      if (rerolled && visits <= 10000) {
        // Restarts at cell (0, 0), since a new colour may complete a line through cells already
        // passed; the loop's ++y turns -1 into 0.
        x = 0;
        y = -1;
      }
      if (visits > 9999) {
        Log::error("failed to eliminate pre-start match...");
        // Leaves only the current column. Past the limit each later column gets one visit, so the
        // scan ends after fewer than boardWidth further steps.
        break;
      }
    }
  }
}

void GameManager::applyStartingPieces() {
  for (const PresetPiece& p : startingPieces) {
    Board* c = cell(p.x, p.y);
    if (!c) {
      Log::error("starting piece at [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "] lies off the board");
      continue;
    }
    if (p.empty) {
      if (c->piece) c->piece->removePiece();
      continue;
    }
    // A preset may fill a cell that has no piece, so a bare one is made first. A preset without a
    // kind keeps the piece's present kind, or takes the first kind if there is none.
    if (!c->piece) c->piece = std::make_shared<GamePiece>(nullptr, c, 0, c->position);
    if (p.kind) c->piece->pd = p.kind;
    if (!c->piece->pd) c->piece->pd = pieceTypes[0];
    c->piece->slotNum = p.colour;
    // Clears marks left from the piece that stood here, so that the preset starts as an ordinary
    // resting piece.
    c->piece->markedForDestroy = false;
    c->piece->justCreated = false;
  }
}

int GameManager::ranType() {
  const int skins = pieceTypes.empty() ? 0 : int(pieceTypes[0]->skin.size());
  // Bounds the colour by the skins of the first kind: with 6 active colours but 4 skins the result
  // is 0 to 3.
  return engine().random.range(0, std::min(NumOfActiveType, skins));
}

// Looks only to the right and upward, which is enough because the scan visits each cell and so
// meets a line at its left or lower end. Re-rolls one cell of the line found and returns true.
bool GameManager::findPrematches(int xPos, int yPos) {
  Board* c = cell(xPos, yPos);
  if (!c || !c->isFilled() || !c->canBeMatched()) return false;
  const int colour = c->piece->slotNum;
  auto same = [&](int x, int y) {
    Board* b = cell(x, y);
    return b->canBeMatched() && b->piece->slotNum == colour;
  };
  // Counts the neighbours after this cell, so 2 means a line of three. The bound is tested before
  // same, which does not check for a missing cell.
  int n = 0;
  for (int x = xPos + 1; x < boardWidth && same(x, yPos); ++x) ++n;
  if (n >= 2) {
    // The cell itself is re-rolled, unless the middle cell's kind has a starting piece; then the
    // third cell of the line is.
    Board* pick = cell(xPos + 1, yPos)->panel->pnd->hasStartingPiece ? cell(xPos + 2, yPos) : c;
    pick->createObject(pieceTypes[0], ranType());
    return true;
  }
  n = 0;
  for (int y = yPos + 1; y < boardHeight && same(xPos, y); ++y) ++n;
  if (n >= 2) {
    Board* pick = cell(xPos, yPos + 1)->panel->pnd->hasStartingPiece ? cell(xPos, yPos + 2) : c;
    pick->createObject(pieceTypes[0], ranType());
    return true;
  }
  return false;
}

// =========================================================================================
// [SECTION] Swap input and move resolution
// =========================================================================================

void GameManager::playSound(PlayFx fx) {
  if (audioScript) audioScript->playSound(fx);
}

// Swaps the data only; the callers start the glide with applyTweening. The master pointers must
// follow, because a delayed destruction finds its cell through them.
void GameManager::exchangePieces(Board& a, Board& b) {
  std::swap(a.piece, b.piece);
  if (a.piece) a.piece->master = &a;
  if (b.piece) b.piece->master = &b;
}

void GameManager::draggedFromHere(std::array<int, 2> pos, SwitchedWith partner) {
  // Refuses input while a take-back runs or after the end has turned input off and, with
  // moveOnlyAfterSettle, until the settled board has been counted.
  if ((moveOnlyAfterSettle && !checkedPossibleMove_) || !canMove_) return;
  const int x1 = pos[0], y1 = pos[1];
  int x2 = x1, y2 = y1;
  switch (partner) {
    case SwitchedWith::LEFT: x2 = x1 - 1; break;
    case SwitchedWith::RIGHT: x2 = x1 + 1; break;
    case SwitchedWith::UP: y2 = y1 + 1; break;
    case SwitchedWith::DOWN: y2 = y1 - 1; break;
  }
  Board* a = cell(x1, y1);
  Board* b = cell(x2, y2);
  if (!a || !b) return;
  if (!a->panel->isSwitchable() || !b->panel->isSwitchable()) return;
  if (a->isFalling || !a->isFilled()) return;
  if (b->isFalling || !b->isFilled()) return;
  // A tracker is switched off when its piece is marked for delayed destruction, so such a piece
  // can no longer be dragged.
  auto trackerOff = [](Board& c) {
    if (!c.piece->thisPiece) return false;
    auto* t = c.piece->thisPiece->get<PieceTracker>();
    return t && !t->enabled;
  };
  if (trackerOff(*a) || trackerOff(*b)) return;
  PieceDefinition* pa = a->piece->pd;
  PieceDefinition* pb = b->piece->pd;
  // Both kinds are asked, each from its own side, and the second only if the first declines, so a
  // pair is combined once. A combined pair skips the swap and its line test and counts as a move
  // at once.
  if (pa->powerMatched(x1, y1, x2, y2, true, pa, pb) || pb->powerMatched(x1, y1, x2, y2, true, pb, pa)) {
    if (Trace::enabled())
      Trace::emit("swap", {{"cells", {cellJson(x1, y1), cellJson(x2, y2)}}, {"valid", true}, {"combined", true}});
    playerMadeAMove();
    return;
  }
  switchPositions(x1, y1, x2, y2);
}

// Swaps two cells, waits for the glide, then keeps the swap if either piece stands in a line and
// takes it back if not.
RoutineId GameManager::switchPositions(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("switchPositions", switchPositionsRoutine(posX1, posY1, posX2, posY2));
}

Routine GameManager::switchPositionsRoutine(int x1, int y1, int x2, int y2) {
  Board* a = cell(x1, y1);
  Board* b = cell(x2, y2);
  if (!a || !b) co_return;
  playSound(PlayFx::SWITCHFX);
  // Raised before the exchange: boardChecker skips falling cells, so no match is taken from a swap
  // that may still be undone.
  a->isFalling = true;
  b->isFalling = true;
  exchangePieces(*a, *b);
  a->applyTweening(gemSwitchSpeed);
  b->applyTweening(gemSwitchSpeed);
  co_await wait(gemSwitchSpeed);

  // Colours are read after the wait, since a piece may have gone meanwhile; checkThisPosition
  // refuses an empty cell in any case.
  const int ca = a->isFilled() ? a->piece->slotNum : -1;
  const int cb = b->isFilled() ? b->piece->slotNum : -1;
  bool valid = false;
  // One direction leaves out one side of the cell, so the four together cover lines on all sides.
  for (Check d : {Check::UP, Check::DOWN, Check::LEFT, Check::RIGHT})
    if (!valid && checkThisPosition(x1, y1, ca, d)) valid = true;
  for (Check d : {Check::UP, Check::DOWN, Check::LEFT, Check::RIGHT})
    if (!valid && checkThisPosition(x2, y2, cb, d)) valid = true;
  if (Trace::enabled()) Trace::emit("swap", {{"cells", {cellJson(x1, y1), cellJson(x2, y2)}}, {"valid", valid}});
  if (valid) {
    a->isFalling = false;
    b->isFalling = false;
    // Marks both cells as changed, so that the next boardChecker pass finds and resolves the line.
    a->isActive = true;
    b->isActive = true;
    playerMadeAMove();
  } else {
    revertMove(x1, y1, x2, y2);
  }
}

RoutineId GameManager::revertMove(int posX1, int posY1, int posX2, int posY2) {
  return startRoutine("revertMove", revertMoveRoutine(posX1, posY1, posX2, posY2));
}

// Starts with both cells still flagged as falling from the failed swap, and clears the flags only
// once the pieces are back. Input is off meanwhile, so no second drag can start on a half-undone
// board.
Routine GameManager::revertMoveRoutine(int x1, int y1, int x2, int y2) {
  Board* a = cell(x1, y1);
  Board* b = cell(x2, y2);
  if (!a || !b) co_return;
  playSound(PlayFx::BADMOVEFX);
  canMove_ = false;
  exchangePieces(*a, *b);
  a->applyTweening(gemSwitchSpeed);
  b->applyTweening(gemSwitchSpeed);
  if (Trace::enabled()) Trace::emit("revert", {{"cells", {cellJson(x1, y1), cellJson(x2, y2)}}});
  co_await wait(gemSwitchSpeed);
  a->isFalling = false;
  b->isFalling = false;
  a->isActive = true;
  b->isActive = true;
  // The level may have begun to end meanwhile; its end turned input off for good, and the
  // take-back must not turn it on again.
  const bool ending = isGameOver_ || (goals && goals->gameIsEnding());
  if (!ending) canMove_ = true;
}

// Counts a kept or combined swap; one that is taken back never gets here. The combo ends before
// the move is announced, so matches from this move start a new count.
void GameManager::playerMadeAMove() {
  if (movingResetsCombo) PlexRelay::onComboEnd();
  moves_ += 1;
  if (Trace::enabled()) Trace::emit("move", {{"count", moves_}});
  PlexRelay::onPlayerMove();
  notifyBoardHasChanged();
}

RoutineId GameManager::animateMove(int x, int y, int nextX, int nextY) {
  return startRoutine("animateMove", animateMoveRoutine(x, y, nextX, nextY));
}

// Lets the piece now in the cell glide one step, then either lands it or passes the fall on to the
// next cell.
Routine GameManager::animateMoveRoutine(int x, int y, int nextX, int nextY) {
  Board* c = cell(x, y);
  if (!c) co_return;
  c->isFalling = true;
  // The open cells ahead are counted before the wait, and the same number decides afterwards
  // between landing and falling on. With acceleration it also shortens the step: a time of 0.3 and
  // 3 open cells give 0.1.
  const int d = countBlockedUnfilled(x, y, false);
  float t = piecesDropSpeed;
  if (acceleratedVelocity) t = t / float(std::max(d, 1));
  c->applyTweening(t);
  notifyBoardHasChanged();
  co_await wait(t);
  c->isFalling = false;
  c->isActive = true;
  if (d < 1) {
    // Makes the next movePieces for this cell hold back by gravityDelayTime when delayed gravity
    // is on.
    c->mustWait = true;
    if (pieceDropExtraEffect) c->applyTweeningAfterEffects(piecesDropSpeed, getVectorEffect(x, y));
    playSound(PlayFx::DROPFX);
    if (Trace::enabled()) Trace::emit("land", {{"cell", cellJson(x, y)}});
  } else {
    dropPieces(nextX, nextY);
  }
}

// Gives the points of the small bounce after landing, which overshoots in the direction of the
// fall. With size 1 the overshoot is 0.35 for DOWN and 0.175 for the other directions.
std::array<Vec3, 4> GameManager::getVectorEffect(int x, int y) const {
  const Board* c = cell(x, y);
  if (!c) return {};
  Vec3 P = c->localPos;
  if (c->piece && c->piece->thisPiece) P.z = c->piece->thisPiece->position().z;
  const float d = 0.35f * size;
  switch (currentGravity) {
    case Gravity::UP: return {P + Vec3(0, d / 2, 0), P, P, P};
    case Gravity::DOWN: return {P, P - Vec3(0, d, 0), P, P};
    case Gravity::LEFT: return {P - Vec3(d / 2, 0, 0), P, P, P};
    case Gravity::RIGHT: return {P + Vec3(d / 2, 0, 0), P, P, P};
  }
  return {P, P, P, P};
}

// =========================================================================================
// [SECTION] Matching, destruction and scoring
// =========================================================================================

void GameManager::validateMatch(int checkNum, int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                                std::vector<Board*>& linkedCubesY) {
  // An unusable cell or kind number clears the lists, so the caller is not left with cells from an
  // earlier test.
  Board* c = cell(xPos, yPos);
  if (!c || !c->isFilled() || checkNum < 0 || checkNum >= int(pieceTypes.size())) {
    linkedCubesX.clear();
    linkedCubesY.clear();
    return;
  }
  PieceDefinition* kind = pieceTypes[std::size_t(checkNum)];
  // The kind decides whether there is a line and fills the two lists. The centre is in neither by
  // the way they are used here: it is scored and splashed below, but not destroyed.
  if (!kind->matchConditions(xPos, yPos, linkedCubesX, linkedCubesY)) return;
  const int s = kind->scorePerCube;
  const int before = score_;
  playSound(PlayFx::MATCHFX);
  // Raised before any scoring, so the cells of this match already earn the multiplier of the new
  // combo count.
  increaseCombo();
  increaseScore(s, xPos, yPos);
  splashFromHere(xPos, yPos);
  for (Board* b : linkedCubesX) {
    b->destroyBox();
    splashFromHere(b->x(), b->y());
    increaseScore(s, b->x(), b->y());
  }
  for (Board* b : linkedCubesY) {
    b->destroyBox();
    splashFromHere(b->x(), b->y());
    increaseScore(s, b->x(), b->y());
  }
  // Has to come before the lists are cleared. The gain is the difference in total score, so it
  // includes the multiplier and anything the relay changed.
  if (Trace::enabled()) {
    nlohmann::json cells = nlohmann::json::array({cellJson(xPos, yPos)});
    for (Board* b : linkedCubesX) cells.push_back(cellJson(*b));
    for (Board* b : linkedCubesY) cells.push_back(cellJson(*b));
    Trace::emit("match", {{"kind", checkNum},
                          {"name", kind->kindName},
                          {"centre", cellJson(xPos, yPos)},
                          {"cells", cells},
                          {"combo", currentCombo_},
                          {"gain", score_ - before}});
  }
  linkedCubesX.clear();
  linkedCubesY.clear();
}

void GameManager::increaseCombo() {
  currentCombo_ += 1;
  PlexRelay::onCombo();
  if (currentCombo_ > maxCombo_) maxCombo_ = currentCombo_;
  // The combo counter pops up from the second match of a cascade on, when the level has one.
  if (comboScript && currentCombo_ > 1) comboScript->showCombo(currentCombo_);
}

void GameManager::endCombo() { currentCombo_ = 0; }

// Colours outside the table, such as a negative slot number, are ignored.
void GameManager::countDestroyed(int colour) {
  if (colour >= 0 && colour < int(matchCount_.size())) matchCount_[std::size_t(colour)] += 1;
}

void GameManager::increaseScore(int num, int x, int y) {
  int gain = PlexRelay::onScoreIssue(num);
  // From the second match on, the gain is multiplied by combo / 10 + 1.5 and cut to a whole
  // number: at combo 5 a value of 10 gives 20, at combo 2 a value of 5 gives 8.
  if (currentCombo_ > 1) gain = static_cast<int>((double(currentCombo_) / 10.0 + 1.5) * double(gain));
  Board* c = cell(x, y);
  if (displayScoreHUD && scoreHUD && c && c->scoreHUD) c->scoreHUD->display(gain);
  score_ += gain;
  if (links.scoreChanged) links.scoreChanged(score_);
  if (Trace::enabled()) Trace::emit("score", {{"cell", cellJson(x, y)}, {"gain", gain}, {"total", score_}});
}

// Splashes the four side neighbours that lie on the board. A cell that touches two matched cells
// is splashed once for each of them.
void GameManager::splashFromHere(int x, int y) {
  const int n[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
  for (auto& p : n)
    if (Board* b = cell(p[0], p[1])) b->SplashDamage();
}

void GameManager::txtUpdate() {
  if (scoreTxtObject) scoreTxtObject->text = std::to_string(score_);
  if (movesTxtObject) movesTxtObject->text = std::to_string(moves_);
}

RoutineId GameManager::destroyInTime(int x, int y, float delay, int mScore) {
  return startRoutine("destroyInTime", destroyInTimeRoutine(x, y, delay, mScore));
}

// Bound to the cell, unlike destroyInTimeMarked: after the delay it destroys what the cell holds
// then. A piece already marked is left to the routine that marked it, and isFalling keeps the cell
// out of match checks and drags while it waits.
Routine GameManager::destroyInTimeRoutine(int x, int y, float delay, int mScore) {
  Board* c = cell(x, y);
  if (!c || !c->piece || c->piece->markedForDestroy) co_return;
  c->isFalling = true;
  co_await wait(delay);
  c->isFalling = false;
  if (c->isFilled() && c->piece->pd->isDestructible) increaseScore(mScore, x, y);
  c->destroyBox();
  if (!c->panel->isDestructible()) c->panelHit();
}

RoutineId GameManager::destroyInTimeMarked(int x, int y, float delay, int mScore) {
  return startRoutine("destroyInTimeMarked", destroyInTimeMarkedRoutine(x, y, delay, mScore));
}

// Bound to the piece, which may fall to another cell during the delay. The shared pointer keeps it
// alive, and its master tells where it is when the time is up.
Routine GameManager::destroyInTimeMarkedRoutine(int x, int y, float delay, int mScore) {
  Board* c = cell(x, y);
  if (!c) co_return;
  if (!c->isFilled()) {
    c->isFalling = false;
    co_return;
  }
  GamePiecePtr p = c->piece;
  p->markedForDestroy = true;
  if (p->thisPiece)
    if (auto* t = p->thisPiece->get<PieceTracker>()) t->enabled = false;
  co_await wait(delay);
  // The score, the destruction and the panel hit go to the cell the piece is in now, not to (x,
  // y). A piece without a cell ends the routine.
  Board* m = p->master;
  if (!m) co_return;
  if (m->isFilled()) increaseScore(mScore, m->x(), m->y());
  m->destroyMarked();
  if (!m->panel->isDestructible()) m->panelHit();
}

RoutineId GameManager::mergePieces(int posX1, int posY1, int posX2, int posY2, bool both) {
  return startRoutine("mergePieces", mergePiecesRoutine(posX1, posY1, posX2, posY2, both));
}

// Brings two pieces together without a line test, then ends the combo.
Routine GameManager::mergePiecesRoutine(int x1, int y1, int x2, int y2, bool both) {
  Board* a = cell(x1, y1);
  Board* b = cell(x2, y2);
  if (!a || !b) co_return;
  a->isFalling = true;
  b->isFalling = true;
  exchangePieces(*a, *b);
  // After the exchange b holds the piece that came from (x1, y1). That one glides in either case;
  // the other glides only when both is set.
  if (both) a->applyTweening(gemSwitchSpeed);
  b->applyTweening(gemSwitchSpeed);
  co_await wait(gemSwitchSpeed);
  a->isFalling = false;
  b->isFalling = false;
  endCombo();
}

RoutineId GameManager::lockJustCreated(int x, int y, float time) {
  return startRoutine("lockJustCreated", lockJustCreatedRoutine(x, y, time));
}

// Keeps a new piece out of the match check for a while by clearing the active mark of its cell.
// Afterwards the mark goes to the cell the piece is in by then, so it is examined there.
Routine GameManager::lockJustCreatedRoutine(int x, int y, float time) {
  Board* c = cell(x, y);
  if (!c || !c->isFilled()) co_return;
  GamePiecePtr p = c->piece;
  p->justCreated = true;
  c->isActive = false;
  co_await wait(time);
  p->justCreated = false;
  if (p->master) p->master->isActive = true;
}

// Tells whether moving this piece one step in some direction would be a move: first by combining
// powers with a neighbour, then by making a line. Special pieces make no lines, so for them only
// the powers count.
bool GameManager::checkNeighbourMatch(int x, int y, int type) {
  Board* c = cell(x, y);
  if (!c || !c->isFilled()) return false;
  PieceDefinition* pd = c->piece->pd;
  if (!dynamic_cast<NormalPiece*>(pd)) {
    if (specialToPosition(x, y + 1, pd) || specialToPosition(x, y - 1, pd) || specialToPosition(x + 1, y, pd) ||
        specialToPosition(x - 1, y, pd))
      return true;
  }
  if (pd->isSpecial) return false;
  // The direction names the step taken, so that checkThisPosition leaves out the side the piece
  // came from; otherwise it would count itself at its old place.
  return checkThisPosition(x, y + 1, type, Check::UP) || checkThisPosition(x, y - 1, type, Check::DOWN) ||
         checkThisPosition(x - 1, y, type, Check::LEFT) || checkThisPosition(x + 1, y, type, Check::RIGHT);
}

// =========================================================================================
// [SECTION] Settle loop: gravity, fall and refill
// =========================================================================================

RoutineId GameManager::boardCheckLooper() { return startRoutine("boardCheckLooper", boardCheckLooperRoutine()); }

Routine GameManager::boardCheckLooperRoutine() {
  for (;;) {
    if (isGameOver_) co_return;
    // With no cell marked as changed the check examines nothing until the board changes.
    co_await wait(boardRefreshSpeed, noCellChanged() ? Quiet{topic::kState, 0} : Quiet{});
    const bool marked = !noCellChanged();
    boardChecker();
    if (marked) Scheduler::current().touch(topic::kState);  // the marks it cleared let the board settle
  }
}

bool GameManager::noCellChanged() const {
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y)
      if (const Board* c = cell(x, y); c && c->isActive) return false;
  return true;
}

// Counted only on a board where nothing was delayed, falling or changed, and reset by every
// change since (notifyBoardHasChanged), which comes from routines and tweens.
bool GameManager::settledAndChecked() const { return checkedPossibleMove_ && !isCheckingPossibleMoves_; }

RoutineId GameManager::updater() { return startRoutine("updater", updaterRoutine()); }

Routine GameManager::updaterRoutine() {
  for (;;) {
    if (isGameOver_) co_return;
    // A settled board whose moves were counted gives gravity and the count nothing to do
    // until it changes.
    co_await wait(gameUpdateSpeed, settledAndChecked() ? Quiet{topic::kState, 0} : Quiet{});
    gravityCheck();
    detectPossibleMoves();
  }
}

void GameManager::boardChecker() {
  // Kinds later in the list go first, so their patterns take the cells before kind 0 sees them.
  // The active mark is cleared only in the last round, k == 0, or the remaining kinds would never
  // examine the cell.
  for (int k = int(pieceTypes.size()) - 1; k >= 0; --k)
    for (int x = 0; x < boardWidth; ++x)
      for (int y = 0; y < boardHeight; ++y) {
        Board* c = cell(x, y);
        if (c->isFilled() && !c->isFalling && c->isActive) {
          pieceTypes[std::size_t(k)]->checkPattern(x, y, k);
          if (k == 0) c->isActive = false;
        } else if (k == 0 && c->isActive && !c->isFilled() && !c->isFalling && !c->isBeingDelayed) {
          // An idle empty cell has nothing to examine. A cell that gravity never fills (a
          // rock or a hole without a piece) would otherwise stay "changed" for ever and the
          // board would never count as settled: no hint, no reshuffle, no move with
          // moveOnlyAfterSettle. A refill sets the flag again when its piece lands.
          c->isActive = false;
        }
      }
}

void GameManager::gravityCheck() {
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) dropPieces(x, y);
}

void GameManager::dropPieces(int x, int y) {
  Board* c = cell(x, y);
  if (!c) return;
  if (c->replacementNeeded()) {
    // Set before the routine starts: a delayed cell is left out of countBlockedUnfilled and keeps
    // detectPossibleMoves from taking the board as settled.
    c->isBeingDelayed = true;
    movePieces(x, y);
  }
}

// The next cell in the direction of the fall; it may lie off the board, so callers test it. With
// DOWN, (3, 5) leads to (3, 4), and upstream leads to (3, 6).
CellRef GameManager::downstream(int x, int y) const {
  switch (currentGravity) {
    case Gravity::UP: return {x, y + 1};
    case Gravity::DOWN: return {x, y - 1};
    case Gravity::LEFT: return {x - 1, y};
    case Gravity::RIGHT: return {x + 1, y};
  }
  return {x, y - 1};
}

CellRef GameManager::upstream(int x, int y) const {
  switch (currentGravity) {
    case Gravity::UP: return {x, y - 1};
    case Gravity::DOWN: return {x, y + 1};
    case Gravity::LEFT: return {x + 1, y};
    case Gravity::RIGHT: return {x - 1, y};
  }
  return {x, y + 1};
}

Vec3 GameManager::spawnPoint() const {
  switch (currentGravity) {
    case Gravity::UP: return {0, size, 0};
    case Gravity::DOWN: return {0, -size, 0};
    case Gravity::LEFT: return {-size, 0, 0};
    case Gravity::RIGHT: return {size, 0, 0};
  }
  return {0, -size, 0};
}

RoutineId GameManager::movePieces(int x, int y) { return startRoutine("movePieces", movePiecesRoutine(x, y)); }

// Fills one empty cell: at the edge where pieces enter it spawns a new one, otherwise it takes the
// piece from the cell upstream or, under a solid panel, from a diagonal neighbour.
Routine GameManager::movePiecesRoutine(int x, int y) {
  Board* T = cell(x, y);
  if (!T) co_return;
  if (delayedGravity && T->mustWait) co_await wait(gravityDelayTime);
  T->mustWait = false;
  // Cleared whether or not a piece is found, so a later gravityCheck can try the cell again.
  T->isBeingDelayed = false;
  const CellRef u0 = upstream(x, y);
  if (!onBoard(u0.x, u0.y)) {
    const CellRef n = downstream(x, y);
    spawnNew(x, y, spawnPoint(), n.x, n.y);
    // Nothing is here to examine yet; spawnNewRoutine sets the mark again when the piece lands.
    T->isActive = false;
    co_return;
  }
  Board* source = getPrevBoard(u0.x, u0.y);
  Board* target = T;
  CellRef next = downstream(x, y);
  // The sideways search is only for a cell shut off by a solid panel. If the cell upstream is
  // merely without a piece to give, this cell waits for it.
  if (!source && cell(u0.x, u0.y)->panel->isSolid()) {
    // The side axis runs across the fall; "lower" is the side of smaller coordinates.
    const bool vertical = currentGravity == Gravity::UP || currentGravity == Gravity::DOWN;
    const int sx = vertical ? 1 : 0, sy = vertical ? 0 : 1;
    auto blocked = [&](int cx, int cy) { return !onBoard(cx, cy) || cell(cx, cy)->panel->isSolid(); };
    int i = 1;
    for (;;) {
      bool moved = false;
      // While the row of the solid cell is blocked on both sides, the search moves one cell down
      // the fall and looks one column wider. With DOWN and solid cells at (2, 5), (3, 5) and (4,
      // 5), the empty (3, 4) hands over to (3, 3) if that is empty too.
      if (blocked(u0.x - i * sx, u0.y - i * sy) && blocked(u0.x + i * sx, u0.y + i * sy) &&
          onBoard(next.x, next.y) && cell(next.x, next.y)->replacementNeeded()) {
        target = cell(next.x, next.y);
        next = downstream(target->x(), target->y());
        ++i;
        moved = true;
      }
      // Tries the side of smaller coordinates first. For a target at (3, 4) with DOWN, the source
      // is (2, 5), but only if (2, 4) needs no piece itself; a cell straight below goes before a
      // diagonal one.
      for (int side : {-1, 1}) {
        if (source) break;
        const int lx = target->x() + side * sx, ly = target->y() + side * sy;
        if (onBoard(lx, ly) && !cell(lx, ly)->replacementNeeded()) {
          const CellRef up = upstream(lx, ly);
          if (onBoard(up.x, up.y)) source = getPrevBoard(up.x, up.y);
        }
      }
      if (source || !moved || !onBoard(next.x, next.y)) break;
    }
  }
  if (!source) {
    // Without a source the cell goes idle, so it does not hold up the settling of the board.
    target->isActive = false;
    co_return;
  }
  if (target->piece) target->piece->removePiece();
  target->piece = source->piece;
  source->piece = nullptr;
  animateMove(target->x(), target->y(), next.x, next.y);
  // The source is empty now, so it asks for a piece in turn; this is how a whole column follows
  // the first one down.
  dropPieces(source->x(), source->y());
}

RoutineId GameManager::spawnNew(int x, int y, Vec3 spawnPoint, int nextX, int nextY) {
  return startRoutine("spawnNew", spawnNewRoutine(x, y, spawnPoint, nextX, nextY));
}

// Puts a new piece into an edge cell and lets it glide in, then lands it or passes the fall on, as
// animateMoveRoutine does.
Routine GameManager::spawnNewRoutine(int x, int y, Vec3 sp, int nextX, int nextY) {
  Board* T = cell(x, y);
  if (!T) co_return;
  T->isFalling = true;
  const int d = countBlockedUnfilled(x, y, false);
  float t = piecesDropSpeed;
  if (acceleratedVelocity) t = t / float(std::max(d, 1));
  PieceDefinition* kind = nullptr;
  int colour = 0;
  // The first kind in list order that offers something wins. It may return a kind other than
  // itself, and the returned kind picks the colour. If none offers, a first-kind piece of random
  // colour comes.
  for (PieceDefinition* k : pieceTypes)
    if (PieceDefinition* r = k->chanceToSpawnThis(x, y)) {
      kind = r;
      colour = r->skinToUseDuringSpawn(x, y);
      break;
    }
  if (!kind) {
    kind = pieceTypes[0];
    colour = ranType();
  }
  T->spawnNew(kind, sp, t, colour);
  if (Trace::enabled()) Trace::emit("spawn", {{"cell", cellJson(x, y)}, {"kind", kind->kindName}, {"colour", colour}});
  notifyBoardHasChanged();
  co_await wait(t);
  T->isFalling = false;
  T->isActive = true;
  T->mustWait = true;
  if (d <= 0) {
    if (pieceDropExtraEffect) T->applyTweeningAfterEffects(piecesDropSpeed, getVectorEffect(x, y));
    playSound(PlayFx::DROPFX);
    if (Trace::enabled()) Trace::emit("land", {{"cell", cellJson(x, y)}});
  } else {
    dropPieces(nextX, nextY);
  }
}

// The cell as a source for falling pieces, or null when it is off the board or does not let its
// piece go.
Board* GameManager::getPrevBoard(int x, int y) const {
  Board* c = cell(x, y);
  return c && c->allowGravity() ? c : nullptr;
}

// Counts open cells along the fall up to the first panel that stops gravity; filled cells are
// passed over. Three open cells and then a rock give 3. The flag asks only whether there are some
// and returns at the first positive count.
int GameManager::countBlockedUnfilled(int x, int y, bool ignoreTotalCount) {
  int c = 0;
  for (CellRef p = downstream(x, y); onBoard(p.x, p.y); p = downstream(p.x, p.y)) {
    Board* b = cell(p.x, p.y);
    // The kind is asked once and its answer serves both tests (replacementNeeded asks it
    // first too). Asked twice, every hole of a column of holes asked the next one twice:
    // twice the work per hole, a hang for a tall column.
    const bool allows = b->panel->allowsGravity();
    if (allows && !b->isBeingDelayed && !b->isFilled() && !b->isFalling) {
      ++c;
      if (ignoreTotalCount && c > 0) return c;
    }
    if (!allows) return c;
    // Takes one off for a cell whose kind has no starting piece, so an open cell of that kind adds
    // nothing in total and the result can even be negative. Callers therefore test for less than
    // 1.
    if (!b->panel->pnd->hasStartingPiece) --c;
  }
  return c;
}

// Counts the cells along the fall that need a piece, up to and including the first whose panel is
// not stealable. With the flag set the answer is just 0 or 1.
int GameManager::countUnfilled(int x, int y, bool ignoreTotalCount) {
  int c = 0;
  for (CellRef p = downstream(x, y); onBoard(p.x, p.y); p = downstream(p.x, p.y)) {
    Board* b = cell(p.x, p.y);
    if (b->replacementNeeded()) {
      ++c;
      if (ignoreTotalCount) return c;
    }
    if (!b->panel->isStealable()) break;
  }
  return c;
}

// =========================================================================================
// [SECTION] Possible moves, hints and reshuffle
// =========================================================================================

void GameManager::detectPossibleMoves() {
  // Runs once per settled board: a count already made or in progress, which includes a reshuffle
  // under way, ends it here.
  if (checkedPossibleMove_ || isCheckingPossibleMoves_) return;
  isCheckingPossibleMoves_ = true;
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      const Board* c = cell(x, y);
      if (c->isBeingDelayed || c->isFalling || c->isActive) {
        // The board is still moving, so the flag is released and the next update tries again.
        isCheckingPossibleMoves_ = false;
        return;
      }
    }
  checkedPossibleMove_ = true;
  if (Trace::enabled()) Trace::emit("stable", {{"score", score_}, {"moves", moves_}});
  PlexRelay::onBoardStabilize();

  std::vector<Board*> movable;
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      Board* c = cell(x, y);
      if (c->isFilled() && c->panel->isSwitchable() && checkNeighbourMatch(x, y, c->piece->slotNum)) movable.push_back(c);
    }
  if (movable.empty()) {
    // Returns with isCheckingPossibleMoves_ still set. It stays set until resetBoardRoutine is
    // done, so that the updater cannot start a second reshuffle during the wait.
    resetBoard();
    return;
  }
  Board* pick = movable[std::size_t(engine().random.range(0, int(movable.size())))];
  suggestedPiece_ = pick->piece->thisPiece;
  // The id is kept beside the pointer because the object may be gone by the time the hint shows;
  // the pointer is used only after a lookup by id returns the same object.
  suggestedId_ = suggestedPiece_ ? suggestedPiece_->id() : 0;
  if (suggestedPiece_) {
    // The plain size is noted before any pulse starts, as the size to restore when the hint is
    // withdrawn.
    pieceOriginalSize_ = suggestedPiece_->localScale();
    newSize_ = scaleBy(pieceOriginalSize_, {1.35f, 1.35f, 1.f});
  }
  suggestPiece();
  isCheckingPossibleMoves_ = false;
}

// Asks whether a piece of colour mType would make a line in this cell, after a step in direction
// dir. The cell itself is not counted, so two equal neighbours in a row or column suffice: colours
// R R _ with an R coming from below give true.
bool GameManager::checkThisPosition(int xPos, int yPos, int mType, Check dir) const {
  const Board* c = cell(xPos, yPos);
  if (!c || !c->isFilled() || !c->panel->isSwitchable() || c->piece->pd->isSpecial) return false;
  auto same = [&](int x, int y) {
    const Board* b = cell(x, y);
    return b->canBeMatched() && b->piece->slotNum == mType;
  };
  int n = 0;
  // LEFT and RIGHT leave out the side in the row that the piece came from; UP and DOWN do the same
  // in the column below.
  if (dir != Check::RIGHT)
    for (int x = xPos - 1; x >= 0 && same(x, yPos); --x) ++n;
  if (dir != Check::LEFT)
    for (int x = xPos + 1; x < boardWidth && same(x, yPos); ++x) ++n;
  if (n > 1) return true;
  int m = 0;
  if (dir != Check::UP)
    for (int y = yPos - 1; y >= 0 && same(xPos, y); --y) ++m;
  if (dir == Check::DOWN) return m > 1;
  for (int y = yPos + 1; y < boardHeight && same(xPos, y); ++y) ++m;
  return m > 1;
}

bool GameManager::specialToPosition(int xPos, int yPos, PieceDefinition* pType) const {
  const Board* c = cell(xPos, yPos);
  if (!c || !c->isFilled() || c->isFalling || !c->panel->isSwitchable()) return false;
  PieceDefinition* q = c->piece->pd;
  // The false flag and zero coordinates make this a question only: draggedFromHere passes the real
  // cells and true to carry a combination out.
  return pType->powerMatched(0, 0, 0, 0, false, pType, q) || q->powerMatched(0, 0, 0, 0, false, q, pType);
}

RoutineId GameManager::suggestPiece() {
  // The id is kept so that notifyBoardHasChanged can stop the timer before the hint appears.
  suggestRoutine_ = startRoutine("suggestPiece", suggestPieceRoutine());
  return suggestRoutine_;
}

Routine GameManager::suggestPieceRoutine() {
  co_await wait(suggestionTimer);
  SceneObject* v = suggestedPiece_ ? engine().object(suggestedId_) : nullptr;
  // The gem may have been destroyed or switched off during the wait; then no hint is shown.
  if (!v || v != suggestedPiece_ || !v->activeInHierarchy()) co_return;
  hintShown_ = true;
  if (hintPulseOn_) startHintLook(*v);
  if (Trace::enabled()) {
    auto* t = v->get<PieceTracker>();
    Trace::emit("hint", {{"cell", t ? cellJson(t->boardPosition[0], t->boardPosition[1]) : nlohmann::json()}});
  }
}

void GameManager::showHintPulse(bool on) {
  if (!restHintPulse) return;
  // Remembered even when no hint is up, because suggestPieceRoutine reads it when its time comes.
  hintPulseOn_ = on;
  SceneObject* v = suggestedPiece_ ? engine().object(suggestedId_) : nullptr;
  if (!v || v != suggestedPiece_) return;
  auto& tweens = engine().tweens;
  if (suggestionID_) tweens.cancel(suggestionID_);
  suggestionID_ = 0;
  dropHintOutline();
  // Back to the plain size first, as a pulse cancelled halfway leaves the gem enlarged and the
  // next one would start from there.
  v->setLocalScale(pieceOriginalSize_);
  if (on && hintShown_) startHintLook(*v);
}

void GameManager::startHintLook(SceneObject& v) {
  if (!motion::reduced()) {
    suggestionID_ = engine().tweens.scale(v, newSize_, 1.0).setLoopPingPong().id();
    return;
  }
  // Less motion: a still ring around the gem, a sibling of it, so that it never travels with
  // a pooled gem.
  dropHintOutline();
  const Sprite* body = v.get<Sprite>();
  const Vec3 s = v.localScale();
  // The ring is sized from the gem as drawn, or from a cell if it has no sprite, plus 12 percent:
  // a width of 100 gives 112.
  const float w = body ? std::abs(body->size.x * s.x) : size, h = body ? std::abs(body->size.y * s.y) : size;
  SceneObject& ring = (v.parent() ? *v.parent() : object()).createChild("HintOutline");
  ring.setLocalPosition(v.localPosition() + Vec3{0, 0, -0.2f});
  ring.add<Sprite>("ui/focus", Vec2{w * 1.12f, h * 1.12f}).sortOrder = 40;
  hintOutline_ = ring.id();
}

void GameManager::dropHintOutline() {
  if (!hintOutline_) return;
  if (SceneObject* ring = engine().object(hintOutline_)) ring->destroy();
  hintOutline_ = 0;
}

// Makes the move count due again and withdraws the hint. The timer is stopped first so that it
// cannot show a hint for the old board, and the gem gets its plain size back before it is
// forgotten.
void GameManager::notifyBoardHasChanged() {
  checkedPossibleMove_ = false;
  hintShown_ = false;
  dropHintOutline();
  if (suggestRoutine_) {
    Scheduler::current().stop(suggestRoutine_);
    suggestRoutine_ = 0;
  }
  if (suggestedPiece_) {
    if (SceneObject* v = engine().object(suggestedId_); v && v == suggestedPiece_) {
      engine().tweens.cancel(suggestionID_);
      v->setLocalScale(pieceOriginalSize_);
    }
    suggestedPiece_ = nullptr;
    suggestedId_ = 0;
  }
}

RoutineId GameManager::resetBoard() { return startRoutine("resetBoard", resetBoardRoutine()); }

// Waits so that the effect can be seen, then gives each cell a random first-kind colour.
Routine GameManager::resetBoardRoutine() {
  if (animScript) animScript->doAnim(animType::NOMOREMOVES, 0, 0);
  co_await wait(noMoreMoveResetTime);
  notifyBoardHasChanged();
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      const int colour = ranType();
      cell(x, y)->reset(pieceTypes[0], colour);
    }
  if (Trace::enabled()) Trace::emit("reshuffle", nlohmann::json::object());
  PlexRelay::onComboEnd();
  // Released last, so the updater counts moves only once the whole board has been dealt.
  isCheckingPossibleMoves_ = false;
}

// =========================================================================================
// [SECTION] Simulator and tests
// =========================================================================================

std::vector<PossibleMove> GameManager::possibleMoves() {
  std::vector<PossibleMove> out;
  // The same conditions as in draggedFromHere, so the list holds moves that a drag would be
  // allowed to make. A swap shows up twice, once from each of its two cells.
  if ((moveOnlyAfterSettle && !checkedPossibleMove_) || !canMove_) return out;
  for (int x1 = 0; x1 < boardWidth; ++x1)
    for (int y1 = 0; y1 < boardHeight; ++y1)
      for (SwitchedWith dir : {SwitchedWith::LEFT, SwitchedWith::RIGHT, SwitchedWith::UP, SwitchedWith::DOWN}) {
        int x2 = x1, y2 = y1;
        switch (dir) {
          case SwitchedWith::LEFT: x2 = x1 - 1; break;
          case SwitchedWith::RIGHT: x2 = x1 + 1; break;
          case SwitchedWith::UP: y2 = y1 + 1; break;
          case SwitchedWith::DOWN: y2 = y1 - 1; break;
        }
        Board* a = cell(x1, y1);
        Board* b = cell(x2, y2);
        if (!a || !b || !a->panel->isSwitchable() || !b->panel->isSwitchable()) continue;
        if (a->isFalling || !a->isFilled() || b->isFalling || !b->isFilled()) continue;
        auto off = [](Board& c) {
          auto* t = c.piece->thisPiece ? c.piece->thisPiece->get<PieceTracker>() : nullptr;
          return t && !t->enabled;
        };
        PieceDefinition* pa = a->piece->pd;
        PieceDefinition* pb = b->piece->pd;
        // Asks about powers without setting them off; a pair that combines needs no line test.
        bool good = pa->powerMatched(0, 0, 0, 0, false, pa, pb) || pb->powerMatched(0, 0, 0, 0, false, pb, pa);
        if (!good) {
          // The swap's own test, on the board as it would stand, with both cells moving.
          std::swap(a->piece, b->piece);
          a->isFalling = b->isFalling = true;
          // UP counts the whole row and the cells above, LEFT the whole column and the cells
          // to the left: together every line that DOWN and RIGHT would find too.
          for (Check d : {Check::UP, Check::LEFT})
            good = good || checkThisPosition(x1, y1, a->piece->slotNum, d) || checkThisPosition(x2, y2, b->piece->slotNum, d);
          a->isFalling = b->isFalling = false;
          // The trial swap is undone before the next pair is tried. Since the pieces return to
          // their cells, their master pointers are left alone throughout.
          std::swap(a->piece, b->piece);
        }
        // Last, being the dearest test: a piece whose tracker is off cannot be dragged.
        if (good && !off(*a) && !off(*b)) out.push_back({x1, y1, dir});
      }
  return out;
}

std::vector<std::string> GameManager::boardRows() const {
  std::vector<std::string> rows;
  // The highest y comes first, so the text reads like the board on screen. An empty cell is a dot,
  // and a piece of another kind than the first has its kind name after the colour letter.
  for (int y = boardHeight - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < boardWidth; ++x) {
      if (x) row += ' ';
      const Board* c = cell(x, y);
      if (!c->isFilled()) {
        row += '.';
        continue;
      }
      row += colourLetter(c->piece->slotNum);
      if (c->piece->pd != pieceTypes[0]) row += ":" + c->piece->pd->kindName;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace gf
