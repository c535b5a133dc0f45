#pragma once
// Keyboard play of the board: the arrow keys move a cursor over the cells, Enter picks the
// gem under it, and an arrow then asks for the move toward that neighbour exactly as a drag
// of the gem would (GameManager::draggedFromHere), so every rule that refuses a drag refuses
// it too. Enter again or the back key drops the pick; one pick makes at most one attempt,
// as one press of the pointer does.
//
// The cursor hides as soon as the pointer is pressed and comes back, where it was, on the
// next key; that first key only shows it. It does nothing while the game is paused or over,
// or while a window above the board has the keyboard (links.boardHasKeys).
//
// Lives on its own object, "BoardCursor", a child of the GameManagerPanel, drawn as a Sprite
// one cell wide in front of the pieces: picture kPicture, or kPickedPicture while a gem is
// picked.
#include <array>
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Input.h"

namespace gf {

class GameManager;
class GamePiece;
class Sprite;

class BoardCursor : public Component {
public:
  static constexpr const char* kPicture = "ui/cursor";
  static constexpr const char* kPickedPicture = "ui/cursorPicked";
  static constexpr const char* kObjectName = "BoardCursor";

  // Adds the cursor to the board of `gm` (its object may still be detached).
  static BoardCursor& addTo(GameManager& gm);

  GameManager* gm = nullptr;
  std::array<int, 2> position{0, 0};  // the cell under the cursor, {x, y}
  bool shown = false;

  struct Links {
    // The board has the keyboard: no pop-up or other window above it takes the keys. Empty:
    // always (a board without windows).
    std::function<bool()> boardHasKeys;
    // Enter belongs to a window control now (a button has the keyboard focus). Empty: never.
    std::function<bool()> enterTaken;
  } links;

  bool picked() const { return !picked_.expired(); }
  // What one key does to the board (update() hands it the first key of the frame).
  void press(Key key);
  void hide();  // also drops the pick

  void awake() override;
  void update(double dt) override;

private:
  bool mayAct() const;
  bool pickStillHolds() const;
  void refresh();  // picture, visibility and place of the sprite

  Sprite* sprite_ = nullptr;
  std::weak_ptr<GamePiece> picked_;  // the picked gem, while it stays on the cursor's cell
};

}  // namespace gf
