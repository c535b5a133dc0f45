#pragma once
// The hit effect of an obstacle: its sound through the level's sounds, then its visual
// through the level's effects at the cell. A level without either plays what it has.
#include "engine/Board.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/BoardPanel.h"

namespace gf {

inline void playHitEffect(BoardPanel& bp, PlayFx sound, animType visual) {
  GameManager* g = bp.master ? bp.master->gm : nullptr;
  if (!g) return;
  if (g->audioScript) g->audioScript->playSound(sound);
  if (g->animScript) g->animScript->doAnim(visual, bp.master->x(), bp.master->y());
}

// What the wearable obstacles do on splash damage: one point off, the effect, accepted.
inline bool wearBySplash(PanelDefinition& kind, BoardPanel& bp) {
  bp.durability -= 1;
  kind.playAudioVisuals(bp);
  return true;
}

}  // namespace gf
