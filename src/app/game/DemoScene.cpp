/*
 * Builds a board of 8 by 10 cells whose pieces can be tapped for their effects. buildDemoScene()
 * first describes the board in a grid of Cell values, a seeded random mix overwritten by
 * hand-placed kinds, and then turns each cell into objects under one board object. A press makes a
 * DemoPiece spring, and a click asks the DemoBoard on its parent for an effect and plays the
 * piece's sound. Pieces must therefore be direct children of the board, which also lets effects
 * share their local coordinates. Tapped pieces stay where they are; only the effects are removed.
 */
#include "app/game/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/Pictures.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Sprite.h"

namespace gf::demo {
namespace {

constexpr int kWidth = 8, kHeight = 10;
// The side of a cell in world units, which makes the board 32 wide and 40 high.
constexpr float kCell = 4;

// The colour of a piece, for the effects that find pieces by colour.
class DemoPieceColour : public Component {
public:
  int colour = 0;
};

Color tintOf(int colour) {
  static const Color kTints[] = {{1, 0.35f, 0.35f, 1}, {1, 0.65f, 0.3f, 1}, {1, 0.9f, 0.35f, 1}, {0.45f, 1, 0.5f, 1}, {0.45f, 0.7f, 1, 1},
                                 {0.8f, 0.5f, 1, 1},   {1, 0.55f, 0.85f, 1}, {0.4f, 1, 1, 1},     {1, 1, 1, 1}};
  // Wraps any number into the table, negative ones too: 9 gives 0, and -1 gives (-1 + 9) % 9 = 8.
  return kTints[((colour % 9) + 9) % 9];
}

// Quits on the back key; plays the effects of tapped pieces and removes them when done.
class DemoBoard : public Component {
public:
  void update(double) override {
    if (Engine::current().input.keyDown(Key::Back)) Engine::current().quit();
  }

  // Two particle bursts share one object: tinted dots and pale stars. `scale` changes their count,
  // start size and speed, with counts rounded down: at 0.7 there are 12 dots and 4 stars. The
  // stars keep one size at every scale.
  void burst(Vec3 at, int colour, float scale = 1) {
    auto& fx = effect("Burst", at, 1.0);
    auto& b = fx.add<ParticleBurst>();
    b.startColor = tintOf(colour);
    // The same colour with alpha 0, so the dots fade out without changing hue.
    b.endColor = {b.startColor.r, b.startColor.g, b.startColor.b, 0};
    b.count = int(18 * scale);
    b.startSize = 1.6f * scale;
    b.endSize = 0.3f;
    b.speedMin = 6 * scale;
    b.speedMax = 16 * scale;
    auto& stars = fx.add<ParticleBurst>();
    stars.picture = "fx/star";
    stars.count = int(6 * scale);
    stars.startSize = 1.2f;
    stars.endSize = 0.4f;
    stars.speedMin = 4 * scale;
    stars.speedMax = 9 * scale;
    stars.startColor = {1, 1, 0.85f, 1};
    stars.endColor = {1, 1, 1, 0};
  }

  // A beam along the piece's row or column, flashing out from it and fading.
  void beam(Vec3 at, int colour, bool horizontal) {
    // A tenth longer than the board, so the beam reaches past its edges: 8 * 4 * 1.1 = 35.2 for a
    // row, 44 for a column.
    const float length = (horizontal ? kWidth : kHeight) * kCell * 1.1f;
    const Vec3 centre = horizontal ? Vec3{0, at.y, at.z} : Vec3{at.x, 0, at.z};  // the board is centred on its object
    auto& fx = effect("Beam", {centre.x, centre.y, -3}, 0.6);
    auto& s = fx.add<Sprite>(horizontal ? "fx/beamH" : "fx/beamV", horizontal ? Vec2{length, kCell * 1.1f} : Vec2{kCell * 1.1f, length});
    s.color = tintOf(colour);
    // Starts at a tenth of its length and full thickness, so the tween stretches it along the row
    // or column only.
    fx.setLocalScale(horizontal ? Vec3{0.1f, 1, 1} : Vec3{1, 0.1f, 1});
    Engine::current().tweens.scale(fx, {1, 1, 1}, 0.25).setEase(Ease::OutCubic);
    // The fade ends at 0.15 + 0.4 = 0.55 s, just inside the 0.6 s the object lives. Keep delay
    // plus duration within the life given to effect(), or the beam vanishes while still visible.
    fade(fx, 0.15, 0.4);
    burst(at, colour, 0.7f);
  }

  // A ring that grows from a fifth of `size` to the whole of it, with a large burst in the middle.
  // The fade is over at 0.55 s of the object's 0.6 s.
  void shockwave(Vec3 at, int colour, float size) {
    auto& fx = effect("Ring", {at.x, at.y, -3}, 0.6);
    fx.add<Sprite>("fx/ring", Vec2{size, size}).color = tintOf(colour);
    fx.setLocalScale({0.2f, 0.2f, 1});
    Engine::current().tweens.scale(fx, {1, 1, 1}, 0.45).setEase(Ease::OutCubic);
    fade(fx, 0.2, 0.35);
    burst(at, colour, 1.5f);
  }

  // Bolts from the colour bomb to every piece of one colour.
  void lightning(Vec3 from, int colour) {
    for (const auto& child : object().children()) {
      auto* p = child->get<DemoPieceColour>();
      if (!p || p->colour != colour) continue;
      const Vec3 to = child->localPosition();
      const float dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
      // Leaves out a piece at the starting point itself, where a bolt would have no length or
      // direction.
      if (len < 0.1f) continue;
      // The bolt sits halfway between the two points and is as high as their distance, so its ends
      // touch both.
      auto& fx = effect("Bolt", {(from.x + to.x) / 2, (from.y + to.y) / 2, -3}, 0.5);
      fx.add<Sprite>("fx/lightning", Vec2{kCell * 0.9f, len}).color = {0.7f, 0.85f, 1, 1};
      // atan2 measures from the x axis in radians, while the bolt's picture stands upright, hence
      // the conversion to degrees and the 90 taken off: a piece straight above gives 90 - 90 = 0,
      // one to the right gives -90.
      fx.setLocalRotation(std::atan2(dy, dx) * 57.2957795f - 90);
      fade(fx, 0.2, 0.3);
      burst(to, colour, 0.5f);
    }
    // Colour 8 is the white at the end of the tint table.
    shockwave(from, 8, kCell * 3);
  }

private:
  // Makes a child of the board at a board position, with its removal already under way. The caller
  // adds the sprites or particles to the returned object.
  SceneObject& effect(const char* name, Vec3 at, double life) {
    auto obj = std::make_unique<SceneObject>(name);
    obj->setLocalPosition({at.x, at.y, -2});
    SceneObject& o = object().addChild(std::move(obj));
    startRoutine(removeLater(o.id(), life));
    return o;
  }
  static void fade(SceneObject& o, double delay, double seconds) {
    // The tween keeps the id and not the reference, because the object may be destroyed before the
    // tween ends; each step looks it up again and does nothing when it is gone.
    const ObjectId id = o.id();
    Engine::current().tweens.value(1, 0, seconds).setDelay(delay).setOnUpdate([id](float v) {
      if (SceneObject* s = Engine::current().object(id))
        for (Sprite* sp : s->getAll<Sprite>()) sp->color.a = v;
    });
  }
  // Takes the id for the same reason: by the end of the wait the object may already have gone with
  // its scene.
  static Routine removeLater(ObjectId id, double life) {
    co_await wait(life);
    if (SceneObject* o = Engine::current().object(id)) o->destroy();
  }
};

enum class Effect { Burst, BeamH, BeamV, Bomb, ColourBomb, Six };

class DemoPiece : public DemoPieceColour {
public:
  std::string clip = "MATCHFX";
  Effect effect = Effect::Burst;
  void onPointerDown() override {
    // Stops a spring still running from an earlier tap, which would otherwise pull against the new
    // one. The piece then jumps to 0.82 of its size and bounces back to 1.
    Engine::current().tweens.cancelAll(&object());
    object().setLocalScale({0.82f, 0.82f, 1});
    Engine::current().tweens.scale(object(), {1, 1, 1}, 0.45).setEase(Ease::OutElastic);
  }
  void onPointerClick() override {
    // The parent is used without a check, so a piece must be attached to one; a parent that is no
    // DemoBoard makes the click do nothing, sound included.
    auto* board = object().parent()->get<DemoBoard>();
    if (!board) return;
    const Vec3 at = object().localPosition();
    switch (effect) {
      case Effect::Burst: board->burst(at, colour); break;
      case Effect::BeamH: board->beam(at, colour, true); break;
      case Effect::BeamV: board->beam(at, colour, false); break;
      case Effect::Bomb: board->shockwave(at, colour, kCell * 3.5f); break;
      // Strikes colour 4 whatever the colour of the tapped piece.
      case Effect::ColourBomb: board->lightning(at, 4); break;
      // Eight cells across, 32 units, is the full width of the board.
      case Effect::Six: board->shockwave(at, 2, kCell * 8); break;
    }
    Engine::current().audio().playOneShot(clip);
  }
};

// The plan of one board square. The defaults give a plain panel and a burst, so the lines that
// place special kinds set only what differs.
struct Cell {
  std::string panel = "panel/basic/0";
  std::string piece;  // empty: none
  std::string front;  // a panel drawn over the piece
  int colour = 0;
  std::string clip = "MATCHFX";
  Effect effect = Effect::Burst;
};

}  // namespace

void buildDemoScene(Engine& engine) {
  Camera& cam = engine.camera;
  cam.orthographicSize = 32;
  cam.position = {0, 0, -10};

  auto& bg = engine.create("Background");
  bg.setLocalPosition({0, 0, 50});
  bg.add<Sprite>("ui/background", Vec2{36, 64});

  auto& title = engine.create("Title");
  title.setLocalPosition({0, 26.5f, 0});
  auto& t = title.add<Label>("Gemfall", 6.f);
  t.bold = true;
  t.color = {1, 0.86f, 0.3f, 1};
  t.outline = 0.08f;
  t.outlineColor = {0.3f, 0.1f, 0.4f, 1};
  auto& sub = engine.create("Subtitle");
  sub.setLocalPosition({0, 21.5f, 0});
  auto& s = sub.add<Label>("Tap a gem", 2.f);
  s.color = {0.9f, 0.88f, 1, 0.9f};

  auto& frame = engine.create("BoardFrame");
  frame.setLocalPosition({0, -3, 5});
  // The frame shares the board's centre at y -3 and stands out 1.7 units on each side: 35.4 by
  // 43.4.
  frame.add<Sprite>("ui/boardFrame", Vec2{kWidth * kCell + 3.4f, kHeight * kCell + 3.4f});

  auto& board = engine.create("GameManagerPanel");
  board.setLocalPosition({0, -3, 0});
  board.add<DemoBoard>();

  // Every kind at least once, the rest a plain mix of colours.
  std::vector<Cell> cells(kWidth * kHeight);
  // A fixed seed, so the same board appears on each run.
  Random mix(7);
  for (auto& c : cells) {
    c.colour = mix.range(0, 6);
    c.piece = "gem/Items/" + std::to_string(c.colour);
  }
  // Cells lie row by row with y = 0 at the bottom: at(3, 5) is index 5 * 8 + 3 = 43.
  auto at = [&](int x, int y) -> Cell& { return cells[std::size_t(y * kWidth + x)]; };
  // Shows all nine colours from the top left: 0 to 7 fill row 9, and 8 wraps to the first cell of
  // row 8.
  for (int k = 0; k < 9; ++k) {
    at(k % kWidth, 9 - k / kWidth).colour = k;
    at(k % kWidth, 9 - k / kWidth).piece = "gem/Items/" + std::to_string(k);
  }
  // The bottom row keeps its random colours and changes only the picture, so this has to follow
  // the mix.
  for (int k = 0; k < 8; ++k) at(k, 0).piece = "gem/SpecialItems/" + std::to_string(at(k, 0).colour);
  at(1, 6).piece = "special/horizontal/" + std::to_string(at(1, 6).colour), at(1, 6).clip = "ARROWFX", at(1, 6).effect = Effect::BeamH;
  at(6, 6).piece = "special/vertical/" + std::to_string(at(6, 6).colour), at(6, 6).clip = "ARROWFX", at(6, 6).effect = Effect::BeamV;
  at(3, 5).piece = "special/bomb/" + std::to_string(at(3, 5).colour), at(3, 5).clip = "STAR", at(3, 5).effect = Effect::Bomb;
  at(4, 4).piece = "special/colorbomb", at(4, 4).clip = "RAINBOW", at(4, 4).effect = Effect::ColourBomb;
  at(5, 7).piece = "special/six", at(5, 7).clip = "SPECIALMATCH", at(5, 7).effect = Effect::Six;
  at(2, 3).piece = "treasure/0", at(2, 3).clip = "TREASURECOLLECTED";
  at(6, 2).piece = "treasure/1", at(6, 2).clip = "TREASURECOLLECTED";
  // Clearing the piece leaves the panel alone in its cell, and with no piece there is nothing to
  // tap.
  at(0, 4).panel = "panel/rock/1", at(0, 4).piece.clear();
  at(7, 5).panel = "panel/rock/0", at(7, 5).piece.clear();
  at(1, 2).front = "panel/locked/0", at(1, 2).clip = "LOCKP";
  at(5, 3).front = "panel/locked/1", at(5, 3).clip = "LOCKP";
  at(3, 1).front = "panel/frost/1", at(3, 1).clip = "ICEP";
  at(4, 6).front = "panel/frost/0", at(4, 6).clip = "ICEP";
  for (int x = 2; x <= 5; ++x) at(x, 7).panel = "panel/shaded/" + std::to_string(x % 2), at(x, 7).clip = "SHADEDP";
  at(3, 8).panel = "panel/portalA/0", at(3, 8).piece.clear();
  at(7, 1).panel = "panel/portalB/0";
  at(7, 8).panel = "panel/empty/0", at(7, 8).piece.clear();

  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Cell& c = at(x, y);
      // Centres the grid on the board object: columns run from (0 - 3.5) * 4 = -14 to 14, rows
      // from -18 to 18.
      const Vec3 pos{(float(x) - (kWidth - 1) / 2.f) * kCell, (float(y) - (kHeight - 1) / 2.f) * kCell, 0};
      auto& panel = board.createChild("Panel");
      // Smaller z is nearer the camera at -10: the panel at 1 lies behind the piece at 0, and a
      // front at -1 covers it.
      panel.setLocalPosition({pos.x, pos.y, 1});
      panel.add<Sprite>(c.panel, Vec2{kCell, kCell});
      if (!c.piece.empty()) {
        auto& piece = board.createChild("Piece");
        piece.setLocalPosition(pos);
        piece.add<Sprite>(c.piece, Vec2{kCell * 0.92f, kCell * 0.92f});
        // The picture is a little smaller than the cell, but the whole cell takes the tap, so
        // there are no dead strips between pieces.
        piece.add<HitArea>(kCell, kCell);
        auto& p = piece.add<DemoPiece>();
        p.colour = c.colour;
        p.clip = c.clip;
        p.effect = c.effect;
      }
      if (!c.front.empty()) {
        auto& front = board.createChild("Front");
        front.setLocalPosition({pos.x, pos.y, -1});
        front.add<Sprite>(c.front, Vec2{kCell, kCell});
      }
    }
}

}  // namespace gf::demo
