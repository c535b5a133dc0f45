#pragma once
// The game's effect recipes, sized in board units (a cell is 4). Each copy removes itself
// after its lifetime (DestroyEffect); the moving ones run an EffectMotion, the bursts a
// ParticleBurst played each time the copy is handed out.
#include "platform/Pool.h"

namespace gf::fxtemplates {

// A destroyed piece: a flash and shards in its colour, about 0.25 s. The colour is set per
// copy by CustomAnimations, tinting the white pictures "fx/flash" and "fx/shard".
Template pieceDestroy();
Template noMoreMoves();   // "fx/nomoremoves" with NoMoreMoves
// A line special's sweep: a beam whose ends run out from the cell at one cell per 0.1 s,
// the speed at which the power takes the row's (or column's) cells.
Template beamH();
Template beamV();
Template star();          // a bomb going off: a blast ring, a flash and sparks
Template lightning();     // the colour bomb striking a piece: a flash at the piece
Template rayDot();        // one spark of the colour bomb's ray to a piece it takes
Template bomb();          // the whole-board wave's start: a flash at its centre
Template waveCell();      // the wave passing one cell (its delay set per copy)
Template panelHit(const char* picture);  // rock, lock, ice, shade hits
Template convert();       // "fx/convert"
Template treasure();      // "fx/treasure"
Template scorePopUp();    // a Label with a HUDPopUp, for GameManager::scoreHUD
Template comboPopUp();    // a Label with a ComboPopUp, for GameManager::comboTxtObject

inline constexpr int kWhite = 9;

// The plain looks: one still sprite each, removed after a fixed time (spark 0.5 s, beams and
// lightning 0.6 s, star and bomb 0.8 s). What the headless simulator places: its clock steps
// from one due routine to the next, so its traces depend on these lifetimes staying as they
// are, and nothing is drawn there anyway.
namespace plain {
Template pieceDestroy();  // "fx/spark"
Template beamH();         // "fx/beamH", ten cells long
Template beamV();
Template star();          // "fx/star"
Template lightning();     // "fx/lightning"
Template bomb();          // "fx/bomb"
}  // namespace plain  // the colour number of the white flash (no gem colour)

}  // namespace gf::fxtemplates
