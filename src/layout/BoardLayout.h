#pragma once
// The level's authored board: for every cell the panel kind and its strength, an optional
// preset piece kind and an optional preset colour, as flat arrays stored row by row from the
// top row (the entry of cell [x, y] is at (boardHeight - 1 - y) * boardWidth + x).
// Empty arrays mean: basic panels (panelScripts[0], or the level's first panel kind) at
// their default strength, no preset pieces, random colours.
#include <string>
#include <vector>

#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

class GameManager;
class PanelDefinition;
class PieceDefinition;

class BoardLayout : public Component, public BoardSetup {
public:
  struct PanelLimit {
    std::string name;
    int randomLimit = 0;
  };
  struct TextureArray {
    std::string name;
    std::string texture;  // a picture name
  };

  GameManager* gm = nullptr;
  bool randomOnStart = false;
  bool useSelector = false, hidePanel1 = false, hidePanel2 = false, hidePanel3 = false;
  std::vector<PanelDefinition*> panelScripts;  // empty: the GameManager's panelTypes
  std::vector<PieceDefinition*> pieceScripts;  // empty: the GameManager's pieceTypes
  std::vector<PanelLimit> randomPanelLimit;
  std::vector<int> randomPanelCount;
  std::vector<TextureArray> panelEditVisuals, pieceEditVisuals;
  std::vector<int> panelArray;
  std::vector<int> pStrength;
  std::vector<int> pieceArray;
  std::vector<int> colorArray;
  Vec2 scrollPos{}, scrollPos2{}, scrollPos3{};
  int colourOffset = 0;  // scratch: the offset that the last setupGamePieces drew

  // The colour that preset colour number `colourNumber` (1..numActive) gets with offset `o`:
  // (o + colourNumber) remainder numActive. Numbers are relative, the offset rotates them.
  static int presetColour(int o, int colourNumber, int numActive);

  void awake() override;  // gm = the GameManager on the same object

  // Used when a level starts, in this order.
  void setupGamePanels();
  void setupGamePieces();
  // The same, asked by the GameManager during its own waking (before this one's): `gm` is
  // that GameManager unless one was set.
  void layOutPanels(GameManager& game) override;
  void layOutPieces(GameManager& game) override;

  // Index of cell [x, y] in the per-cell arrays.
  int indexOf(int x, int y) const;

  // Editing operations.
  void togglePanel(int position, int val);
  void setPanel(int position, int val);
  void togglePiece(int position, int val);
  void setPiece(int position, int val);
  void toggleColor(int position, int val);
  void setDefaultStrength(int position);
  void resetMe();
  void resetPieceOnly();
  void resetColorOnly();
  void resetPanelOnly();
  void clickAll(int val);
  void randomize();
  int generateNumber();

private:
  const std::vector<PanelDefinition*>& panels() const;
  const std::vector<PieceDefinition*>& pieces() const;
  int cellCount() const;
  void fitArrays();
};

}  // namespace gf
