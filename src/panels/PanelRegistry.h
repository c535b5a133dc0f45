#pragma once
// The table of panel kinds by name, which level files use to name their kinds. Every kind is
// registered in one place (PanelRegistry.cpp) under its class name, e.g. "BasicPanel".
#include "engine/PanelDefinition.h"
#include "platform/KindRegistry.h"

namespace gf {

class PanelRegistry : public KindRegistry<PanelDefinition> {
public:
  static PanelRegistry& instance();

private:
  PanelRegistry();
};

}  // namespace gf
