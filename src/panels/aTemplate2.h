#pragma once
// A starting point for a new panel kind, with every operation present; the questions whose
// answer never changes (may a piece fall in, match, be swapped...) are its traits, on its line
// of the kind table (scenes/KindTable.cpp). As it stands it is an ordinary cell whose hits
// cost two points each.
#include "engine/PanelDefinition.h"

namespace gf {

class aTemplate2 : public PanelDefinition {
public:
  void onGameStart(Board& board) override;
  void onPanelCreate(BoardPanel& bp) override;
  void onPanelDestroy(BoardPanel& bp) override;
  void onPlayerMove(BoardPanel& bp) override;
  void onBoardStabilize(BoardPanel& bp) override;
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel& bp) override;
};

}  // namespace gf
