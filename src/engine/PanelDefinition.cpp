/*
 * Gives a panel kind its defaults: the event hooks do nothing, and the board questions return the
 * kind's shared traits without looking at the cell they are asked about.
 */
#include "engine/PanelDefinition.h"

#include "engine/PlexUtils.h"
#include "engine/BoardPanel.h"

namespace gf {

GameManager* PanelDefinition::gm() const { return PlexUtils::gm(); }

// The effect plays first, so playAudioVisuals still sees the durability from before the hit. There
// is no floor: a panel at 0 goes to -1.
bool PanelDefinition::gotHit(BoardPanel& bp) {
  playAudioVisuals(bp);
  bp.durability -= 1;
  return true;
}
void PanelDefinition::onGameStart(Board&) {}
void PanelDefinition::onPanelCreate(BoardPanel&) {}
void PanelDefinition::onPanelDestroy(BoardPanel&) {}
void PanelDefinition::onPlayerMove(BoardPanel&) {}
void PanelDefinition::onBoardStabilize(BoardPanel&) {}
bool PanelDefinition::splashDamage(BoardPanel&) { return false; }
bool PanelDefinition::allowsGravity(BoardPanel&) { return traits.allowsGravity; }
bool PanelDefinition::isMatchable(BoardPanel&) { return traits.isMatchable; }
bool PanelDefinition::isSwitchable(BoardPanel&) { return traits.isSwitchable; }
bool PanelDefinition::isDestructible(BoardPanel&) { return traits.isDestructible; }
bool PanelDefinition::isStealable(BoardPanel&) { return traits.isStealable; }
bool PanelDefinition::isFillable(BoardPanel&) { return traits.isFillable; }
bool PanelDefinition::isSolid(BoardPanel&) { return traits.isSolid; }

}  // namespace gf
