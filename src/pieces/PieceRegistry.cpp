/*
 * Fills the table of piece kinds in the private constructor, which runs when instance() is first
 * called.
 */
#include "pieces/PieceRegistry.h"

#include "pieces/TreasurePiece.h"
#include "pieces/BombPiece.h"
#include "pieces/HorizontalPiece.h"
#include "engine/NormalPiece.h"
#include "pieces/SpecialFive.h"
#include "pieces/SpecialSix.h"
#include "pieces/VerticalPiece.h"
#include "pieces/aTemplate1.h"

namespace gf {

// The table of every piece kind a level file may name.
PieceRegistry::PieceRegistry() {
  add<NormalPiece>("NormalPiece");
  add<aTemplate1>("aTemplate1");
  add<HorizontalPiece>("HorizontalPiece");
  add<VerticalPiece>("VerticalPiece");
  add<BombPiece>("BombPiece");
  add<SpecialFive>("SpecialFive");
  add<SpecialSix>("SpecialSix");
  add<TreasurePiece>("TreasurePiece");
}

PieceRegistry& PieceRegistry::instance() {
  // Local to the function, so the table is complete before any caller gets it, whatever order
  // globals are built in.
  static PieceRegistry r;
  return r;
}

}  // namespace gf
