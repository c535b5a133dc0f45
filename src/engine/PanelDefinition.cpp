#include "engine/PanelDefinition.h"

#include "engine/PlexUtils.h"
#include "engine/BoardPanel.h"

namespace gf {

GameManager* PanelDefinition::gm() const { return PlexUtils::gm(); }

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

}  // namespace gf
