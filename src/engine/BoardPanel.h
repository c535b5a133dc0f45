#pragma once
// The panel of one cell: its kind, its strength and its three visuals (front, back, and the
// level's default back panel). Every question the engine asks about a cell's panel goes
// through here to the kind.
#include "platform/Pool.h"
#include "platform/SceneObject.h"

namespace gf {

class Board;
class PanelDefinition;

class BoardPanel {
public:
  static constexpr const char* panelPoolName = "Panels";

  BoardPanel(PanelDefinition* newDefinition, int strength, Board* myMaster);
  ~BoardPanel();
  BoardPanel(const BoardPanel&) = delete;
  BoardPanel& operator=(const BoardPanel&) = delete;

  int durability = 0;             // remaining strength; below 0 the panel turns basic
  Board* master = nullptr;        // the owning cell
  PanelDefinition* pnd = nullptr;
  SceneObject* backPanel = nullptr;
  SceneObject* frontPanel = nullptr;
  SceneObject* defaultPanel = nullptr;

  void setStrength(int strength);
  void setType(PanelDefinition* newDefinition, int strength);
  void initPanels();
  void createPanels();
  void destroyPanels();
  void createFrontPanel();
  void createBackPanel();
  void createDefaultPanel();
  bool gotHit();
  bool splashDamage();
  void onPanelDestroy();
  void onPanelCreate();

  bool allowsGravity();
  bool isMatchable();
  bool isSwitchable();
  bool isDestructible();
  bool isStealable();
  bool isFillable();
  bool isSolid();

private:
  SceneObject* makeVisual(const Template& t);
  void placeVisual(SceneObject& v, float depthFactor);
  void releaseVisual(SceneObject*& v);
  void tookDamage(const char* cause);
};

}  // namespace gf
