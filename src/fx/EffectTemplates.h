#pragma once
// The game's effect recipes: each builds an object with a Sprite named "fx/..." and a
// DestroyEffect, sized in board units (a cell is 4).
#include "platform/Pool.h"

namespace gf::fxtemplates {

Template pieceDestroy();  // "fx/spark"
Template noMoreMoves();   // "fx/nomoremoves" with NoMoreMoves
Template beamH();         // "fx/beamH"
Template beamV();         // "fx/beamV"
Template star();          // "fx/star"
Template lightning();     // "fx/lightning"
Template bomb();          // "fx/bomb"
Template panelHit(const char* picture);  // rock, lock, ice, shade hits
Template convert();       // "fx/convert"
Template treasure();      // "fx/treasure"
Template scorePopUp();    // a Label with a HUDPopUp, for GameManager::scoreHUD

}  // namespace gf::fxtemplates
