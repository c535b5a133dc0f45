#include "app/game/DemoScene.h"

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
constexpr float kCell = 4;

Color tintOf(int colour) {
  static const Color kTints[] = {{1, 0.35f, 0.35f, 1}, {1, 0.65f, 0.3f, 1}, {1, 0.9f, 0.35f, 1}, {0.45f, 1, 0.5f, 1}, {0.45f, 0.7f, 1, 1},
                                 {0.8f, 0.5f, 1, 1},   {1, 0.55f, 0.85f, 1}, {0.4f, 1, 1, 1},     {1, 1, 1, 1}};
  return kTints[((colour % 9) + 9) % 9];
}

// Quits on the back key; removes finished bursts.
class DemoBoard : public Component {
public:
  void update(double) override {
    if (Engine::current().input.keyDown(Key::Back)) Engine::current().quit();
  }
  void burst(Vec3 at, int colour, const std::string& clip) {
    auto obj = std::make_unique<SceneObject>("Burst");
    obj->setLocalPosition({at.x, at.y, -2});
    auto& b = obj->add<ParticleBurst>();
    b.startColor = tintOf(colour);
    b.endColor = {b.startColor.r, b.startColor.g, b.startColor.b, 0};
    b.count = 18;
    b.startSize = 1.6f;
    b.endSize = 0.3f;
    b.speedMin = 6;
    b.speedMax = 16;
    auto& shards = obj->add<ParticleBurst>();
    shards.picture = "fx/star";
    shards.count = 6;
    shards.startSize = 1.2f;
    shards.endSize = 0.4f;
    shards.speedMin = 4;
    shards.speedMax = 9;
    shards.startColor = {1, 1, 0.85f, 1};
    shards.endColor = {1, 1, 1, 0};
    const ObjectId id = object().addChild(std::move(obj)).id();
    startRoutine(removeLater(id));
    Engine::current().audio().playOneShot(clip);
  }

private:
  static Routine removeLater(ObjectId id) {
    co_await wait(1.0);
    if (SceneObject* o = Engine::current().object(id)) o->destroy();
  }
};

class DemoPiece : public Component {
public:
  int colour = 0;
  std::string clip = "MATCHFX";
  void onPointerDown() override {
    Engine::current().tweens.cancelAll(&object());
    object().setLocalScale({0.82f, 0.82f, 1});
    Engine::current().tweens.scale(object(), {1, 1, 1}, 0.45).setEase(Ease::OutElastic);
  }
  void onPointerClick() override {
    if (auto* board = object().parent()->get<DemoBoard>()) board->burst(object().localPosition(), colour, clip);
  }
};

struct Cell {
  std::string panel = "panel/basic/0";
  std::string piece;  // empty: none
  std::string front;  // a panel drawn over the piece
  int colour = 0;
  std::string clip = "MATCHFX";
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
  frame.add<Sprite>("ui/panel", Vec2{kWidth * kCell + 2.6f, kHeight * kCell + 2.6f});

  auto& board = engine.create("GameManagerPanel");
  board.setLocalPosition({0, -3, 0});
  board.add<DemoBoard>();

  // Every kind at least once, the rest a plain mix of colours.
  std::vector<Cell> cells(kWidth * kHeight);
  Random mix(7);
  for (auto& c : cells) {
    c.colour = mix.range(0, 6);
    c.piece = "gem/Items/" + std::to_string(c.colour);
  }
  auto at = [&](int x, int y) -> Cell& { return cells[std::size_t(y * kWidth + x)]; };
  for (int k = 0; k < 9; ++k) {
    at(k % kWidth, 9 - k / kWidth).colour = k;
    at(k % kWidth, 9 - k / kWidth).piece = "gem/Items/" + std::to_string(k);
  }
  for (int k = 0; k < 8; ++k) at(k, 0).piece = "gem/SpecialItems/" + std::to_string(at(k, 0).colour);
  at(1, 6).piece = "special/horizontal/" + std::to_string(at(1, 6).colour), at(1, 6).clip = "ARROWFX";
  at(6, 6).piece = "special/vertical/" + std::to_string(at(6, 6).colour), at(6, 6).clip = "ARROWFX";
  at(3, 5).piece = "special/bomb/" + std::to_string(at(3, 5).colour), at(3, 5).clip = "STAR";
  at(4, 4).piece = "special/colorbomb", at(4, 4).clip = "RAINBOW";
  at(5, 7).piece = "special/six", at(5, 7).clip = "SPECIALMATCH";
  at(2, 3).piece = "treasure/0", at(2, 3).clip = "TREASURECOLLECTED";
  at(6, 2).piece = "treasure/1", at(6, 2).clip = "TREASURECOLLECTED";
  at(0, 4).panel = "panel/rock/1", at(0, 4).piece.clear();
  at(7, 5).panel = "panel/rock/0", at(7, 5).piece.clear();
  at(1, 2).front = "panel/locked/0", at(1, 2).clip = "LOCKP";
  at(5, 3).front = "panel/locked/1", at(5, 3).clip = "LOCKP";
  at(3, 1).front = "panel/frost/1", at(3, 1).clip = "ICEP";
  at(4, 6).front = "panel/frost/0", at(4, 6).clip = "ICEP";
  for (int x = 2; x <= 5; ++x) at(x, 7).panel = "panel/shaded/" + std::to_string(x % 2), at(x, 7).clip = "SHADEDP";
  at(0, 8).panel = "panel/portalA/0", at(0, 8).piece.clear();
  at(7, 1).panel = "panel/portalB/0";
  at(7, 8).panel = "panel/empty/0", at(7, 8).piece.clear();

  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Cell& c = at(x, y);
      const Vec3 pos{(float(x) - (kWidth - 1) / 2.f) * kCell, (float(y) - (kHeight - 1) / 2.f) * kCell, 0};
      auto& panel = board.createChild("Panel");
      panel.setLocalPosition({pos.x, pos.y, 1});
      panel.add<Sprite>(c.panel, Vec2{kCell, kCell});
      if (!c.piece.empty()) {
        auto& piece = board.createChild("Piece");
        piece.setLocalPosition(pos);
        piece.add<Sprite>(c.piece, Vec2{kCell * 0.92f, kCell * 0.92f});
        piece.add<HitArea>(kCell, kCell);
        auto& p = piece.add<DemoPiece>();
        p.colour = c.colour;
        p.clip = c.clip;
      }
      if (!c.front.empty()) {
        auto& front = board.createChild("Front");
        front.setLocalPosition({pos.x, pos.y, -1});
        front.add<Sprite>(c.front, Vec2{kCell, kCell});
      }
    }
}

}  // namespace gf::demo
