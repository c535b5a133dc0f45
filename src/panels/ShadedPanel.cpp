/*
 * Refuses splash damage, plays the shade's hit effect and totals the shade still on the board.
 */
#include "panels/ShadedPanel.h"

#include "panels/HitEffect.h"

namespace gf {

ShadedPanel::ShadedPanel() { defaultStrength = 1; }

int ShadedPanel::shadedLeft(const GameManager& gm) {
  int left = 0;
  for (int x = 0; x < gm.boardWidth; ++x)
    for (int y = 0; y < gm.boardHeight; ++y) {
      const Board* c = gm.cell(x, y);
      // Durability 1 adds 2 and durability 0 still adds 1; a shaded cell adds nothing once it
      // stands at -1.
      if (c && c->panel && dynamic_cast<ShadedPanel*>(c->panel->pnd)) left += c->panel->durability + 1;
    }
  return left;
}

bool ShadedPanel::splashDamage(BoardPanel&) { return false; }
void ShadedPanel::playAudioVisuals(BoardPanel& bp) { playHitEffect(bp, PlayFx::SHADEDP, animType::SHADEHIT); }

}  // namespace gf
