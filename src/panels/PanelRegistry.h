#pragma once
// The table of panel kinds by name, which level files use to name their kinds. Every kind is
// registered in one place (PanelRegistry.cpp) under its class name, e.g. "BasicPanel".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "panels/PanelDefinition.h"

namespace gf {

class SceneObject;

class PanelRegistry {
public:
  using Factory = std::function<std::unique_ptr<PanelDefinition>()>;

  static PanelRegistry& instance();

  template <class T>
  void add(std::string name) {
    addFactory(std::move(name), [] { return std::unique_ptr<PanelDefinition>(new T()); });
  }
  void addFactory(std::string name, Factory f);  // a later entry of the same name replaces it
  bool has(std::string_view name) const;
  std::unique_ptr<PanelDefinition> create(std::string_view name) const;  // null if unknown
  PanelDefinition* addTo(SceneObject& manager, std::string_view name) const;
  std::vector<std::string> names() const;

private:
  PanelRegistry();
  struct Entry {
    std::string name;
    Factory make;
  };
  std::vector<Entry> entries_;
};

}  // namespace gf
