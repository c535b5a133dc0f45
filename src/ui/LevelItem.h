#pragma once
// One level button of the level select: the level number in digit sprites, a lock while the
// level is locked, and the stars won. A press on an unlocked item loads the level's scene.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gf {

class Button;
class Sprite;

class LevelItem : public Component {
public:
  int ID = 1;  // the level number, from 1
  Button* playButton = nullptr;
  Sprite* lockSprite = nullptr;
  std::vector<Sprite*> numLabel;  // up to three digit sprites, named after their digit
  std::array<Sprite*, 3> star{};
  Sprite* warning = nullptr;  // shown when the level's file cannot be played
  std::vector<SceneObject*> starSlots;  // the empty star places, where the lock sits instead
  bool unLock = false;
  int numStar = 0;

  // Stores v; the lock shows exactly while locked, below the number (never over it), in place
  // of the empty star places, and the number is drawn dimmer.
  void UnLock(bool v);
  void NumStar(int v);   // stores v; shows stars 0 to v - 1 and never hides one
  void Broken(bool v);   // the level cannot be played: the warning mark shows

  void LevelClick();  // loads "Classic N" or "Adventure N" by the level window's mode

  // Shows `number` in the digit sprites: one digit up to 9, two at x -25 and 25 up to 99,
  // three at -50, 0 and 50 above.
  void SetNumber(int number);
  static std::string DigitPicture(int digit);  // "ui/digit/<d>"

  void awake() override;
  void start() override;
};

}  // namespace gf
