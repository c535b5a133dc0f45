#pragma once
// The fixed moments of play, announced by the match engine. Some pass the moment on to every
// piece kind and panel kind on the board; the others are extension points.
namespace gf {

class GameManager;

class PlexRelay {
public:
  static GameManager* gm();

  static void onPreGameStart();
  // Every cell, column by column: init() (visuals, panel, then the kinds' onGameStart).
  static void onGameStart();
  // Every cell, column by column: the piece kind (when filled), then the panel kind.
  static void onPlayerMove();
  // onComboEnd, then every cell as onPlayerMove does.
  static void onBoardStabilize();
  static void onCombo();
  static void onComboEnd();  // currentCombo = 0
  static void onNoMoreMoves();
  static void onBoardReset();
  static void onPieceClick(int x, int y);
  static int onScoreIssue(int scoreGain);  // returns the gain unchanged
};

}  // namespace gf
