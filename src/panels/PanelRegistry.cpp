/*
 * Fills the table of panel kinds once, in the private constructor, on the first call of
 * instance().
 */
#include "panels/PanelRegistry.h"

#include "engine/BasicPanel.h"
#include "panels/EmptyPanel.h"
#include "panels/FrostPanel.h"
#include "panels/LockedPanel.h"
#include "panels/PortalA.h"
#include "panels/PortalB.h"
#include "panels/RockPanel.h"
#include "panels/ShadedPanel.h"
#include "panels/aTemplate2.h"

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
  // A local static is built on the first call only, even when threads race for it, and every
  // caller shares it.
  static PanelRegistry r;
  return r;
}

}  // namespace gf
