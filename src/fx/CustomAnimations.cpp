/*
 * Turns requests for a visual effect at a cell into copies of templates in the scene. A request
 * finds its world position through cellPosition() and ends in place(), which takes a copy from the
 * pool or builds one, sets its position, delay and tint, and then starts it. A bomb adds a wave
 * over the board, and the colour bomb's lightning adds rays. Those rays start where raysFrom()
 * last put them, so it has to be called before the strikes it applies to.
 */
#include "fx/CustomAnimations.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "fx/EffectLifetime.h"
#include "fx/EffectMotion.h"
#include "fx/EffectTemplates.h"
#include "platform/Engine.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace gf {

void CustomAnimations::awake() {
  if (!gm) gm = object().get<GameManager>();
}

void CustomAnimations::useDefaultTemplates() {
  PieceDestroyEffect = fxtemplates::pieceDestroy();
  noMoreMoves = fxtemplates::noMoreMoves();
  horizontalAnim = fxtemplates::beamH();
  verticalAnim = fxtemplates::beamV();
  starAnim = fxtemplates::star();
  rainbowAnim = fxtemplates::lightning();
  bombAnim = fxtemplates::bomb();
  rockAnim = fxtemplates::panelHit("fx/rockhit");
  lockAnim = fxtemplates::panelHit("fx/lockhit");
  iceAnim = fxtemplates::panelHit("fx/icehit");
  shadedAnim = fxtemplates::panelHit("fx/shadehit");
  convertingAnim = fxtemplates::convert();
  treasureCollectedAnim = fxtemplates::treasure();
  rayAnim = fxtemplates::rayDot();
  waveAnim = fxtemplates::waveCell();
}

// Fills the slots from the moving recipes first, because the no-more-moves, panel-hit, convert and
// treasure effects have no plain form and keep the usual one. Emptying the ray and wave templates
// is enough to turn both off, as the code that places them checks for that.
void CustomAnimations::usePlainTemplates() {
  useDefaultTemplates();
  PieceDestroyEffect = fxtemplates::plain::pieceDestroy();
  horizontalAnim = fxtemplates::plain::beamH();
  verticalAnim = fxtemplates::plain::beamV();
  starAnim = fxtemplates::plain::star();
  rainbowAnim = fxtemplates::plain::lightning();
  bombAnim = fxtemplates::plain::bomb();
  rayAnim = {};
  waveAnim = {};
}

// Numbers 0 to 8 pass through as they are; a missing cell, a cell without a piece or a number
// outside that range gives kWhite, which is 9.
int CustomAnimations::colourAt(int x, int y) const {
  GameManager* g = gm ? gm : PlexUtils::gm();
  const Board* c = g ? g->cell(x, y) : nullptr;
  const int k = c && c->piece ? c->piece->slotNum : -1;
  return k >= 0 && k < fxtemplates::kWhite ? k : fxtemplates::kWhite;
}

// Keeps the world position instead of the cell, so later strikes need no lookup. A missing cell
// clears rays_, and the strikes then show just their flash.
void CustomAnimations::raysFrom(int x, int y) {
  GameManager* g = gm ? gm : PlexUtils::gm();
  rays_ = g && g->cell(x, y);
  if (rays_) rayFrom_ = cellPosition(x, y);
}

Vec3 CustomAnimations::cellPosition(int x, int y) const {
  GameManager* g = gm ? gm : PlexUtils::gm();
  const Board* c = g ? g->cell(x, y) : nullptr;
  return c ? c->position : Vec3{};
}

// Returns null, and leaves the count alone, when the template is empty or gives no object. A
// negative colour leaves the copy's colours as they are, while a number beyond colourTints gives
// the default Color.
SceneObject* CustomAnimations::place(const Template& t, Vec3 world, bool keepOwnPosition, float delay, int colour) {
  if (!t) return nullptr;
  Engine& e = engine();
  GameManager* g = gm ? gm : PlexUtils::gm();
  // Board effects move with the board; the no-more-moves effect stands where its template
  // puts it, in the scene.
  SceneObject& parent = keepOwnPosition || !g ? e.root() : g->object();
  SceneObject* copy = nullptr;
  if (PlexUtils::isPooling()) {
    copy = &e.pool.spawn(animPoolName, t, parent);
  } else {
    auto o = t.instantiate();
    if (!o) return nullptr;
    copy = &parent.addChild(std::move(o));
  }
  if (!keepOwnPosition) {
    copy->setPosition(world);
    copy->setLocalRotation(-parent.rotation());  // upright on screen, whatever the board's turn
  }
  // A copy shown later waits hidden, and lives that much longer.
  for (auto* m : copy->getAll<EffectMotion>()) m->delay = delay;
  // The delay is written even when it is 0, so a copy used before does not keep its old wait.
  for (auto* d : copy->getAll<DestroyEffect>()) d->delay = delay;
  if (colour >= 0) {
    // The colour of the copy: its flash and its shards, white pictures tinted.
    const Color tint = std::size_t(colour) < colourTints.size() ? colourTints[std::size_t(colour)] : Color{};
    // Alpha is left alone because EffectMotion drives it for the fade.
    for (auto* s : copy->getAll<Sprite>())
      if (s->picture == "fx/flash") s->color = {tint.r, tint.g, tint.b, s->color.a};
    for (auto* b : copy->getAll<ParticleBurst>())
      if (b->picture == "fx/shard") {
        b->startColor = {tint.r, tint.g, tint.b, b->startColor.a};
        b->endColor = {tint.r, tint.g, tint.b, b->endColor.a};
      }
  }
  // This has to follow the settings above: it starts the countdown from the delay and plays the
  // bursts with their new colours.
  beginEffect(*copy);
  ++placed;
  return copy;
}

void CustomAnimations::doAnim(animType type, int x, int y) {
  const Vec3 p = cellPosition(x, y);
  GameManager* g = gm ? gm : PlexUtils::gm();
  switch (type) {
    case animType::GLOBALDESTROY: place(PieceDestroyEffect, p, false, 0, colourAt(x, y)); break;
    case animType::NOMOREMOVES: place(noMoreMoves, p, true); break;
    case animType::ARROWH: place(horizontalAnim, p); break;
    case animType::ARROWV: place(verticalAnim, p); break;
    case animType::ARROWVH:
      if (!verticalAnim || !horizontalAnim) return;
      place(verticalAnim, p);
      place(horizontalAnim, p);
      break;
    // A cross three lines wide, with the neighbours checked against the board's edges. At x = 0 in
    // a middle row the left beam is left out, which gives two vertical and three horizontal beams.
    case animType::ARROWTX: {
      if (!verticalAnim || !horizontalAnim || !g) return;
      place(verticalAnim, p);
      place(horizontalAnim, p);
      if (x + 1 < g->boardWidth) place(verticalAnim, cellPosition(x + 1, y));
      if (x - 1 >= 0) place(verticalAnim, cellPosition(x - 1, y));
      if (y + 1 < g->boardHeight) place(horizontalAnim, cellPosition(x, y + 1));
      if (y - 1 >= 0) place(horizontalAnim, cellPosition(x, y - 1));
      break;
    }
    case animType::STAR: place(starAnim, p); break;
    case animType::RAINBOW: place(rainbowAnim, p); break;
    case animType::BOMB:
      // The wave runs only if the flash at its centre was really placed.
      if (place(bombAnim, p)) wave(x, y);
      break;
    case animType::ROCKHIT: place(rockAnim, p); break;
    case animType::LOCKHIT: place(lockAnim, p); break;
    case animType::ICEHIT: place(iceAnim, p); break;
    case animType::SHADEHIT: place(shadedAnim, p); break;
    case animType::CONVERTSPEC: place(convertingAnim, p); break;
    case animType::TREASURECOLLECTED: place(treasureCollectedAnim, p); break;
  }
}

void CustomAnimations::wave(int x, int y) {
  GameManager* g = gm ? gm : PlexUtils::gm();
  if (!waveAnim || !g) return;
  // The whole-board powers take each cell 0.05 s per step of its distance along the rows and
  // columns: a diamond running out from (x, y). Each cell lights as the wave passes, in the
  // colours of the rainbow ring by ring.
  static constexpr int kRainbow[] = {0, 5, 3, 1, 7, 2, 4, 8};
  for (int i = 0; i < g->boardWidth; ++i)
    for (int j = 0; j < g->boardHeight; ++j) {
      const int d = std::abs(i - x) + std::abs(j - y);
      // A cell 3 steps away waits 0.15 s and takes colour 1; at 8 steps the wait is 0.4 s and the
      // colours start over with 0.
      place(waveAnim, cellPosition(i, j), false, 0.05f * float(d), kRainbow[d % 8]);
    }
}

void CustomAnimations::doAnim(int, int, SceneObject& t) {
  const Vec3 to = t.position();
  place(rainbowAnim, to);
  if (!rays_ || !rayAnim) return;
  // A ray of sparks from the colour bomb to the piece, in the piece's colour, running there
  // in 0.2 s whatever its length.
  GameManager* g = gm ? gm : PlexUtils::gm();
  const float cell = g ? g->size : 4.f;
  const Vec3 from = rayFrom_;
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // Sparks stand about 0.45 of a cell apart. With a cell of 4, a piece 20 units away gets 20 / 1.8
  // = 11.1, so 11 sparks. The minimum of 2 also keeps the division below valid when the length is
  // 0.
  const int steps = std::max(2, int(std::lround(length / (cell * 0.45f))));
  int colour = fxtemplates::kWhite;
  // The colour is the number after the last slash of a "gem/" picture, so a name ending in "/3"
  // gives 3. Other pictures leave the ray white.
  if (auto* s = t.get<Sprite>(); s && s->picture.starts_with("gem/")) colour = std::atoi(s->picture.c_str() + s->picture.rfind('/') + 1);
  // Counting from 1 leaves the start bare and puts the last spark exactly on the piece, 0.2 s
  // later.
  for (int k = 1; k <= steps; ++k) {
    const float f = float(k) / float(steps);
    place(rayAnim, from + (to - from) * f, false, 0.2f * f, colour);
  }
}

}  // namespace gf
