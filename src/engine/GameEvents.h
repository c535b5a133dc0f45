#pragma once
// What the match engine tells the layers above it as play goes on: a sound, an effect on a
// cell, a score or combo pop-up, the layout's turn to dress the board, the end of the game.
// The engine and the kinds call these; fx, layout and goals implement them as components (on
// the GameManager's object; the pop-ups on their own objects). The engine includes no header
// of those layers: it finds the implementations when it wakes, and a level without one does
// without what it gives.
namespace gf {

class GameManager;
class GamePiece;
class SceneObject;

// The level's sound effects, by the moment they mark.
enum class PlayFx : int {
  MATCHFX = 0,
  SPECIALMATCH = 1,
  SWITCHFX = 2,
  DROPFX = 3,
  BADMOVEFX = 4,
  ARROWFX = 5,
  STAR = 6,
  RAINBOW = 7,
  GAMEOVER = 8,
  ROCKP = 9,
  LOCKP = 10,
  ICEP = 11,
  SHADEDP = 12,
  CONVERTSPEC = 13,
  TREASURECOLLECTED = 14,
};

// The level's short-lived visual effects, by what set them off.
enum class animType : int {
  GLOBALDESTROY = 0,
  NOMOREMOVES = 1,
  ARROWH = 2,
  ARROWV = 3,
  ARROWVH = 4,
  ARROWTX = 5,
  STAR = 6,
  RAINBOW = 7,
  BOMB = 8,
  ROCKHIT = 9,
  LOCKHIT = 10,
  ICEHIT = 11,
  SHADEHIT = 12,
  CONVERTSPEC = 13,
  TREASURECOLLECTED = 14,
};

// Sounds (fx: AudioPlayer, the GameManager's audioScript).
class GameSounds {
public:
  virtual ~GameSounds() = default;
  virtual void playSound(PlayFx fx) = 0;
};

// Effects on the board (fx: CustomAnimations, the GameManager's animScript).
class GameEffects {
public:
  virtual ~GameEffects() = default;
  virtual void doAnim(animType type, int x, int y) = 0;
  // The colour bomb's lightning at t's world position (x and y are not used).
  virtual void doAnim(int x, int y, SceneObject& t) = 0;
  // Where the lightning's rays start until told otherwise; a cell off the board: no rays.
  virtual void raysFrom(int x, int y) = 0;
};

// The combo counter (fx: ComboPopUp, on the GameManager's comboTxtObject).
class ComboDisplay {
public:
  virtual ~ComboDisplay() = default;
  virtual void showCombo(int combo) = 0;
};

// One cell's score pop-up (fx: HUDPopUp, on a copy of the GameManager's scoreHUD template).
class ScoreDisplay {
public:
  virtual ~ScoreDisplay() = default;
  virtual void display(int score) = 0;
};

// The level's layout of cells and pieces (layout: BoardLayout), asked for during game start:
// the panels once the grid exists, the pieces after the pre-start lines are re-rolled.
class BoardSetup {
public:
  virtual ~BoardSetup() = default;
  virtual void layOutPanels(GameManager& gm) = 0;
  virtual void layOutPieces(GameManager& gm) = 0;
};

// The level's goals as the engine and the kinds see them (goals: WinningConditions).
class GameGoals {
public:
  virtual ~GameGoals() = default;
  // The game on this object has woken: its board is about to be built.
  virtual void gameAwake() = 0;
  // The end-of-game sequence has started; the engine gives the player no move back.
  virtual bool gameIsEnding() const = 0;

  // ---- The treasure kind's questions and news ---------------------------------------------
  // May a refill bring a treasure now (the level's limits and chance)?
  virtual bool canSpawnTreasure() = 0;
  // One more treasure spawned: how many have been, counting this one.
  virtual int treasureSpawned() = 0;
  // A treasure piece took its looks on a cell (again, when it changes looks).
  virtual void treasureCreated(GamePiece& gp) = 0;
  // A treasure piece was destroyed (collected or by play).
  virtual void treasureDestroyed(GamePiece& gp) = 0;
};

}  // namespace gf
