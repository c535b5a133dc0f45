#pragma once
// The table of piece kinds by name, which level files use to name their kinds. Every kind is
// registered in one place (PieceRegistry.cpp) under its class name, e.g. "NormalPiece".
#include "engine/PieceDefinition.h"
#include "platform/KindRegistry.h"

namespace gf {

class PieceRegistry : public KindRegistry<PieceDefinition> {
public:
  static PieceRegistry& instance();

private:
  PieceRegistry();
};

}  // namespace gf
