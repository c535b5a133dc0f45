#pragma once
// The settings of the match engine that a level gives as they stand: the board's size and
// look, the colours in play, the switches of the settle loop and its timings.
//
// GameManager derives from this struct, so the engine reads them as its own fields
// (`boardWidth`, `gemSwitchSpeed`, ...), and the level file's "gameManager" section is read
// into the same struct: a level scene hands it over in one assignment. The defaults below
// are those of a new GameManager and of a file that leaves a field out. The level file's
// names, ranges and messages for these fields are the table kGameSettingFields
// (scenes/LevelFile.h): a new setting is a field here and a line there.
#include "engine/EngineTypes.h"

namespace gf {

struct GameManagerSettings {
  bool usingPoolManager = false;  // reuse piece and panel visuals (performance only)
  int boardWidth = 4;
  int boardHeight = 4;
  float size = 4.0f;                // distance between neighbouring cell centres
  float paddingPercentage = 20.0f;  // of `size`, kept free around a piece in its cell
  bool showCorners = false, showGrid = false, showPaddedTile = false;  // editing guides
  int NumOfActiveType = 3;  // colours in play
  bool eliminatePreStartMatch = false;
  bool pieceDropExtraEffect = true;  // the landing bounce
  bool moveOnlyAfterSettle = false;
  bool movingResetsCombo = true;
  bool delayedGravity = true;
  float gravityDelayTime = 0.3f;
  bool acceleratedVelocity = true;
  bool displayScoreHUD = false;
  float piecesDropSpeed = 0.25f;
  float boardRefreshSpeed = 0.2f;
  float gameUpdateSpeed = 0.2f;
  float noMoreMoveResetTime = 2.0f;
  float suggestionTimer = 5.0f;
  float gemSwitchSpeed = 0.2f;
  Gravity currentGravity = Gravity::DOWN;
};

}  // namespace gf
