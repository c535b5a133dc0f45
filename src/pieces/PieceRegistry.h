#pragma once
// The table of piece kinds by name, which level files use to name their kinds. Every kind is
// registered in one place (PieceRegistry.cpp) under its class name, e.g. "NormalPiece".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pieces/PieceDefinition.h"

namespace gf {

class PieceRegistry {
public:
  using Factory = std::function<std::unique_ptr<PieceDefinition>()>;

  static PieceRegistry& instance();

  template <class T>
  void add(std::string name) {
    addFactory(std::move(name), [] { return std::unique_ptr<PieceDefinition>(new T()); });
  }
  void addFactory(std::string name, Factory f);  // a later entry of the same name replaces it
  bool has(std::string_view name) const;
  // A new kind object with its kindName set, or null for an unknown name.
  std::unique_ptr<PieceDefinition> create(std::string_view name) const;
  // Creates the kind and attaches it to `manager` (the piece manager object); null if unknown.
  PieceDefinition* addTo(SceneObject& manager, std::string_view name) const;
  std::vector<std::string> names() const;  // in registration order

private:
  PieceRegistry();
  struct Entry {
    std::string name;
    Factory make;
  };
  std::vector<Entry> entries_;
};

}  // namespace gf
