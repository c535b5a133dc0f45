/*
 * Draws one tile of a level select and loads its level when pressed. Whoever builds the tile sets
 * its number, lock and stars; each setter changes the sprites at once, and a press consults the
 * stored lock flag.
 */
#include "ui/LevelItem.h"

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "progress/ModeGame.h"
#include "ui/LevelWindow.h"

namespace gf {

void LevelItem::UnLock(bool v) {
  unLock = v;
  if (lockSprite) lockSprite->object().setActive(!v);
  for (SceneObject* slot : starSlots)
    if (slot) slot->setActive(v);
  const Color digit = v ? Color{1, 1, 1, 1} : Color{0.72f, 0.74f, 0.84f, 0.7f};
  for (Sprite* d : numLabel)
    if (d) d->color = digit;
  // A locked tile is darker than an open one.
  if (Sprite* face = object().get<Sprite>()) face->color = v ? Color{1, 1, 1, 1} : Color{0.50f, 0.56f, 0.74f, 1};
}

void LevelItem::NumStar(int v) {
  numStar = v;
  // A count above 3 is stored as given but lights only the three stars there are.
  for (int i = 0; i < v && i < int(star.size()); ++i)
    if (star[std::size_t(i)]) star[std::size_t(i)]->object().setActive(true);
}

void LevelItem::Broken(bool v) {
  if (warning) warning->object().setActive(v);
}

void LevelItem::LevelClick() {
  if (!unLock) return;
  // Without a level window the tile counts as Classic.
  const bool adventure = LevelWindow::Instance() && LevelWindow::Instance()->modeGame == ModeGame::Adventure;
  engine().loadScene((adventure ? "Adventure " : "Classic ") + std::to_string(ID));
}

std::string LevelItem::DigitPicture(int digit) { return "ui/digit/" + std::to_string(digit); }

void LevelItem::SetNumber(int number) {
  // The sign is dropped and only the last three digits are kept: 47 gives 4 and 7, 1234 gives 2, 3
  // and 4.
  const int n = std::abs(number);
  std::vector<int> digits;
  if (n <= 9)
    digits = {n};
  else if (n <= 99)
    digits = {n / 10, n % 10};
  else
    digits = {n / 100 % 10, n / 10 % 10, n % 10};
  static const std::vector<float> two = {-25, 25}, three = {-50, 0, 50};
  for (std::size_t i = 0; i < numLabel.size(); ++i) {
    Sprite* s = numLabel[i];
    if (!s) continue;
    const bool used = i < digits.size();
    // Sprites left over are hidden and used ones shown again, so a tile can be renumbered from 100
    // to 5.
    s->object().setActive(used);
    if (!used) continue;
    s->picture = DigitPicture(digits[i]);
    if (digits.size() == 2) s->object().setLocalPosition({two[i], 0, 0});
    if (digits.size() == 3) s->object().setLocalPosition({three[i], 0, 0});
    if (digits.size() == 1) s->object().setLocalPosition({0, 0, 0});
  }
}

void LevelItem::awake() {
  if (playButton) playButton->onClick.addListener([this] { LevelClick(); });
}

// Applies the stored flag to the sprites, so a tile that was never told its state still shows as
// locked.
void LevelItem::start() { UnLock(unLock); }

}  // namespace gf
