#include "panels/PanelRegistry.h"

#include "panels/BasicPanel.h"
#include "panels/EmptyPanel.h"
#include "panels/FrostPanel.h"
#include "panels/LockedPanel.h"
#include "panels/PortalA.h"
#include "panels/PortalB.h"
#include "panels/RockPanel.h"
#include "panels/ShadedPanel.h"
#include "panels/aTemplate2.h"
#include "platform/SceneObject.h"

namespace gf {

// The table of every panel kind a level file may name.
PanelRegistry::PanelRegistry() {
  add<BasicPanel>("BasicPanel");
  add<EmptyPanel>("EmptyPanel");
  add<LockedPanel>("LockedPanel");
  add<RockPanel>("RockPanel");
  add<ShadedPanel>("ShadedPanel");
  add<FrostPanel>("FrostPanel");
  add<PortalA>("PortalA");
  add<PortalB>("PortalB");
  add<aTemplate2>("aTemplate2");
}

PanelRegistry& PanelRegistry::instance() {
  static PanelRegistry r;
  return r;
}

void PanelRegistry::addFactory(std::string name, Factory f) {
  for (auto& e : entries_)
    if (e.name == name) {
      e.make = std::move(f);
      return;
    }
  entries_.push_back({std::move(name), std::move(f)});
}

bool PanelRegistry::has(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return true;
  return false;
}

std::unique_ptr<PanelDefinition> PanelRegistry::create(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) {
      auto k = e.make();
      k->kindName = e.name;
      return k;
    }
  return nullptr;
}

PanelDefinition* PanelRegistry::addTo(SceneObject& manager, std::string_view name) const {
  auto k = create(name);
  if (!k) return nullptr;
  return static_cast<PanelDefinition*>(&manager.attach(std::move(k)));
}

std::vector<std::string> PanelRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace gf
