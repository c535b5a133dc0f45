#include "pieces/PieceRegistry.h"

#include "goals/TreasurePiece.h"
#include "pieces/BombPiece.h"
#include "pieces/HorizontalPiece.h"
#include "pieces/NormalPiece.h"
#include "pieces/SpecialFive.h"
#include "pieces/SpecialSix.h"
#include "pieces/VerticalPiece.h"
#include "pieces/aTemplate1.h"
#include "platform/SceneObject.h"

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
  static PieceRegistry r;
  return r;
}

void PieceRegistry::addFactory(std::string name, Factory f) {
  for (auto& e : entries_)
    if (e.name == name) {
      e.make = std::move(f);
      return;
    }
  entries_.push_back({std::move(name), std::move(f)});
}

bool PieceRegistry::has(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return true;
  return false;
}

std::unique_ptr<PieceDefinition> PieceRegistry::create(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) {
      auto k = e.make();
      k->kindName = e.name;
      return k;
    }
  return nullptr;
}

PieceDefinition* PieceRegistry::addTo(SceneObject& manager, std::string_view name) const {
  auto k = create(name);
  if (!k) return nullptr;
  return static_cast<PieceDefinition*>(&manager.attach(std::move(k)));
}

std::vector<std::string> PieceRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace gf
