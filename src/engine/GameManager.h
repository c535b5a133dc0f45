#pragma once
// The match engine of one level: the board of cells, game start, swap input, matching and
// scoring, the settle loop (gravity, fall, refill), possible moves, hints and reshuffle.
//
// A component on the scene object named "GameManagerPanel". Build that object detached, add
// the GameManager (and its goals, layout, sounds and effects: engine/GameEvents.h),
// set the settings, then add it to the scene: its awake() builds the board (the creation
// step), its start() starts the two looping routines and the visuals (scene start).
//
// Every routine below runs its first step inside the call that starts it, and belongs to the
// GameManager (it stops when the level ends). The public routine operations start themselves
// and return the routine's id.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/EngineTypes.h"
#include "engine/GameEvents.h"
#include "engine/GameManagerSettings.h"
#include "engine/PieceTracker.h"
#include "platform/Component.h"
#include "platform/Pool.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "platform/Vec3.h"

namespace gf {

class ComboDisplay;
class GameEffects;
class GameGoals;
class GameSounds;
class Label;
class PanelDefinition;
class PieceDefinition;

// A drag the player could make that the engine would accept and that makes a line or sets
// off a combination.
struct PossibleMove {
  int x = 0, y = 0;
  SwitchedWith dir = SwitchedWith::RIGHT;
};

// A piece fixed on a cell after game start's own setup (level files, tests): kind (none: the
// cell's kind, or the normal kind on an empty cell) and colour; or, with `empty`, no piece.
struct PresetPiece {
  int x = 0, y = 0;
  PieceDefinition* kind = nullptr;
  int colour = 0;
  bool empty = false;
};

class GameManager : public Component, public GameManagerSettings {
public:
  GameManager();
  ~GameManager() override;

  // ---- Settings ---------------------------------------------------------------------------
  // Those a level gives as they stand are the GameManagerSettings this class derives from
  // (boardWidth, size, NumOfActiveType, the timings, currentGravity, ...). The rest the
  // level scene builds: visuals and the objects that carry the kinds.
  float boxPadding = 0.0f;  // computed: size * paddingPercentage / 100
  Label* scoreTxtObject = nullptr;
  Label* movesTxtObject = nullptr;
  SceneObject* comboTxtObject = nullptr;
  Template scoreHUD;  // per-cell score pop-up (carries a HUDPopUp)
  Template defaultBackPanel;
  SceneObject* pieceManager = nullptr;  // carries the PieceDefinition kinds, in order
  SceneObject* panelManager = nullptr;  // carries the PanelDefinition kinds, in order

  // ---- The level's other parts it tells what happened (engine/GameEvents.h) -------------
  // Found on this object when the game wakes; a test or a scene may give its own.
  ComboDisplay* comboScript = nullptr;
  GameSounds* audioScript = nullptr;   // the sounds on this object (or none)
  GameEffects* animScript = nullptr;   // the effects on this object (or none)
  GameGoals* goals = nullptr;  // the goals on this object, found when it wakes (or none)

  // ---- The counts of the game: read here, changed only by the rules below ---------------
  int score() const { return score_; }                // increaseScore
  int moves() const { return moves_; }                // playerMadeAMove
  int currentCombo() const { return currentCombo_; }  // increaseCombo, endCombo
  int maxCombo() const { return maxCombo_; }          // the longest combo of the game
  // Normal pieces destroyed, by colour (the collect goal's counts): countDestroyed.
  const std::array<int, 9>& matchCount() const { return matchCount_; }
  void countDestroyed(int colour);  // one more normal piece of this colour destroyed
  void endCombo();                  // the combo count starts afresh

  // ---- The level's kinds, in order, gathered from the managers when the game wakes ---------
  // The kinds and the layout read them; a test may put the kinds in another order before the
  // first board check. The cells are reached through cell(x, y).
  std::vector<PieceDefinition*> pieceTypes;  // [0]: the normal piece
  std::vector<PanelDefinition*> panelTypes;  // [0]: the basic panel

  // ---- The hint: the piece that pulses, and the sizes it pulses between -------------------
  SceneObject* suggestedPiece() const { return suggestedPiece_; }
  Vec3 pieceOriginalSize() const { return pieceOriginalSize_; }
  Vec3 newSize() const { return newSize_; }

  // ---- Where play stands: read here, changed only by the rules below -------------------
  // Input is taken: off while a swap is checked or taken back, and for good once the level
  // ends (stopInput).
  bool canMove() const { return canMove_; }
  bool isPause() const { return isPause_; }
  void setPause(bool on) { isPause_ = on; }  // the pause window, the start card
  // The level is over (setGameOver, at the end of the goals' end sequence): the loops stop.
  bool isGameOver() const { return isGameOver_; }
  void stopInput() { canMove_ = false; }  // the level begins to end
  void setGameOver() { isGameOver_ = true; }
  // The board has settled since its last change, and was searched for moves.
  bool checkedPossibleMove() const { return checkedPossibleMove_; }
  // A search for moves, or the reshuffle one started, is under way.
  bool isCheckingPossibleMoves() const { return isCheckingPossibleMoves_; }
  // Everything a move waits for: settled and searched, input on, neither paused nor over.
  bool awaitsMove() const {
    return checkedPossibleMove_ && !isCheckingPossibleMoves_ && canMove_ && !isPause_ && !isGameOver_;
  }

  // ---- Links to the level's other scripts (set by the scene builder or by those scripts;
  // each may stay empty) --------------------------------------------------------------------
  struct Links {
    std::function<bool()> isAdventureMode;      // LevelManager's typeLevel is Adventure
    std::function<void()> setTreasureGoal;      // WinningConditions.SetTreasureGoal
    std::function<void(int score)> scoreChanged;  // LevelManager.Score = score
  } links;
  // Pieces fixed after the layout's presets (level files, tests).
  std::vector<PresetPiece> startingPieces;

  // ---- Component lifecycle --------------------------------------------------------------
  void awake() override;  // the creation step of game start
  void start() override;  // scene start

  // ---- Board model and game start -------------------------------------------------------
  void initializeGame();  // the grid, with a random normal piece on every cell
  void preGameSetup();    // layout panels, pre-start lines re-rolled, layout presets, startingPieces
  int ranType();          // a random colour below min(NumOfActiveType, skins of the normal kind)
  bool findPrematches(int xPos, int yPos);  // a line starting here was found and one piece re-rolled
  bool onBoard(int x, int y) const { return x >= 0 && y >= 0 && x < boardWidth && y < boardHeight; }
  Board* cell(int x, int y) const { return onBoard(x, y) ? board_[std::size_t(x)][std::size_t(y)].get() : nullptr; }
  SceneObject& panelObject() const { return object(); }

  // ---- Swap input and move resolution ---------------------------------------------------
  // A drag from `pos` toward a neighbour: refused silently, a combined power, or a swap.
  void draggedFromHere(std::array<int, 2> pos, SwitchedWith partner);
  RoutineId switchPositions(int posX1, int posY1, int posX2, int posY2);  // swap, then validate
  RoutineId revertMove(int posX1, int posY1, int posX2, int posY2);       // take-back; canMove off
  void playerMadeAMove();  // counts the move, tells the kinds, withdraws the hint
  RoutineId animateMove(int x, int y, int nextX, int nextY);  // one fall step onto [x, y]
  std::array<Vec3, 4> getVectorEffect(int x, int y) const;    // landing bounce path, local space

  // ---- Matching, destruction and scoring ------------------------------------------------
  void validateMatch(int checkNum, int xPos, int yPos, std::vector<Board*>& linkedCubesX,
                     std::vector<Board*>& linkedCubesY);
  void increaseCombo();
  void increaseScore(int num, int x, int y);  // num x (combo / 10 + 1.5) from combo 2, truncated
  void splashFromHere(int x, int y);          // [x-1,y], [x+1,y], [x,y-1], [x,y+1]
  void txtUpdate();
  // Destroys whatever stands on the cell after `delay`, scoring mScore for it.
  RoutineId destroyInTime(int x, int y, float delay, int mScore);
  // Claims the cell's piece now and destroys it after `delay` wherever it has moved.
  RoutineId destroyInTimeMarked(int x, int y, float delay, int mScore);
  RoutineId mergePieces(int posX1, int posY1, int posX2, int posY2, bool both);  // ends the combo
  RoutineId lockJustCreated(int x, int y, float time);  // protects a new special for `time`
  bool checkNeighbourMatch(int x, int y, int type);     // can this piece make a move?

  // ---- Settle loop ----------------------------------------------------------------------
  RoutineId boardCheckLooper();  // every boardRefreshSpeed: boardChecker()
  RoutineId updater();           // every gameUpdateSpeed: gravityCheck(), detectPossibleMoves()
  void boardChecker();           // kinds from the last index down, cells column by column
  // What the two loops' next looks would find while nothing changes (their waits are quiet).
  bool noCellChanged() const;      // no cell marked as changed: the board check examines nothing
  bool settledAndChecked() const;  // settled and its moves counted: gravity and the count idle
  void gravityCheck();           // dropPieces on every cell, column by column
  void dropPieces(int x, int y);  // starts a refill if the cell wants a piece (off board: nothing)
  RoutineId movePieces(int x, int y);  // the refill: straight, diagonal around solids, or a spawn
  RoutineId spawnNew(int x, int y, Vec3 spawnPoint, int nextX, int nextY);
  Board* getPrevBoard(int x, int y) const;  // the cell if gravity may take its piece
  int countBlockedUnfilled(int x, int y, bool ignoreTotalCount);  // resting places open downstream
  int countUnfilled(int x, int y, bool ignoreTotalCount);  // wanting cells, through stealable ones

  // ---- Possible moves, hints and reshuffle ----------------------------------------------
  void detectPossibleMoves();  // settle test, then a hint or a reshuffle
  // Would a piece of colour mType arriving at the cell from `dir` stand in a line of three?
  bool checkThisPosition(int xPos, int yPos, int mType, Check dir) const;
  // Would a piece of kind pType swapped with this cell's piece set off a combination?
  bool specialToPosition(int xPos, int yPos, PieceDefinition* pType) const;
  RoutineId suggestPiece();     // the hint timer "suggestPiece"
  void notifyBoardHasChanged();  // search again; the hint is withdrawn at once
  // Presentation only: while the board is paused or the level ends, the hinted piece stops
  // pulsing and takes its own size back; on again, a hint already shown pulses again. The
  // hint itself, its timing and its trace are untouched.
  // The simulator turns it off (restHintPulse false): there the pulse only keeps the clock
  // stepping as it always has.
  void showHintPulse(bool on);
  bool restHintPulse = true;
  RoutineId resetBoard();        // the reshuffle

  // ---- For the simulator, bots and tests ------------------------------------------------
  // Every drag that draggedFromHere would accept right now and that would make a line or set
  // off a combination (each pair may appear from both ends).
  std::vector<PossibleMove> possibleMoves();
  // The board as rows of tokens, top row first: a colour letter (kColourLetters) for a piece
  // of the normal kind, the letter followed by ':' and the kind's name for other kinds, "."
  // for an empty cell. Tokens are separated by one space.
  std::vector<std::string> boardRows() const;
  // The direction steps of the current gravity.
  CellRef downstream(int x, int y) const;
  CellRef upstream(int x, int y) const;
  Vec3 spawnPoint() const;

private:
  Routine switchPositionsRoutine(int x1, int y1, int x2, int y2);
  Routine revertMoveRoutine(int x1, int y1, int x2, int y2);
  Routine animateMoveRoutine(int x, int y, int nextX, int nextY);
  Routine destroyInTimeRoutine(int x, int y, float delay, int mScore);
  Routine destroyInTimeMarkedRoutine(int x, int y, float delay, int mScore);
  Routine mergePiecesRoutine(int x1, int y1, int x2, int y2, bool both);
  Routine lockJustCreatedRoutine(int x, int y, float time);
  Routine boardCheckLooperRoutine();
  Routine updaterRoutine();
  Routine movePiecesRoutine(int x, int y);
  Routine spawnNewRoutine(int x, int y, Vec3 spawnPoint, int nextX, int nextY);
  Routine suggestPieceRoutine();
  std::vector<std::vector<std::unique_ptr<Board>>> board_;  // board_[x][y]
  SceneObject* suggestedPiece_ = nullptr;
  TweenId suggestionID_ = 0;
  Vec3 pieceOriginalSize_{};
  Vec3 newSize_{};
  bool canMove_ = true;
  bool isPause_ = false;
  bool isGameOver_ = false;
  bool checkedPossibleMove_ = false;
  bool isCheckingPossibleMoves_ = false;
  int score_ = 0;
  int moves_ = 0;
  int currentCombo_ = 0;
  int maxCombo_ = 0;
  std::array<int, 9> matchCount_{};
  bool hintPulseOn_ = true;
  bool hintShown_ = false;  // the suggestion's time has come for the hinted piece
  Routine resetBoardRoutine();

  void removePreStartMatches();
  void applyStartingPieces();
  void playSound(PlayFx fx);
  void exchangePieces(Board& a, Board& b);

  // Kinds used when the level gives none (a configuration fault, logged once).
  std::unique_ptr<PieceDefinition> fallbackPiece_;
  std::unique_ptr<PanelDefinition> fallbackPanel_;
  ObjectId suggestedId_ = 0;
  RoutineId suggestRoutine_ = 0;
  ObjectId hintOutline_ = 0;  // with less motion, the hint is this still outline, not a pulse
  void startHintLook(SceneObject& hinted);  // the pulse, or with less motion the outline
  void dropHintOutline();
};

}  // namespace gf
