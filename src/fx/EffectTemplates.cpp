/*
 * Builds the templates that the effects are copied from. A recipe wraps a function that makes a
 * new object with its pictures, motion, sparks and lifetime; the helpers at the top hold what
 * several recipes share. Nothing moves while an object is being built: beginEffect() starts the
 * motions, bursts and countdowns once the copy is placed. When changing a time, keep the
 * DestroyEffect at least as long as the motions and particles beside it, or they are cut off.
 */
#include "fx/EffectTemplates.h"

#include <string>

#include "engine/NoMoreMoves.h"
#include "fx/ComboPopUp.h"
#include "fx/EffectLifetime.h"
#include "fx/EffectMotion.h"
#include "fx/HUDPopUp.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Sprite.h"

namespace gf::fxtemplates {
namespace {
// Effects draw in front of pieces (negative z is toward the viewer).
Template sprite(std::string name, std::string picture, Vec2 size, float life, int sort = 10) {
  // The values are captured by copy because the function runs whenever a copy is made, long after
  // this call has returned.
  return Template{name, [name, picture, size, life, sort] {
                    auto o = std::make_unique<SceneObject>(name);
                    auto& s = o->add<Sprite>(picture, size);
                    s.sortOrder = sort;
                    o->add<DestroyEffect>(life);
                    return o;
                  }};
}

// Leaves the opacity range at its defaults, 1 to 0, so a motion made here ends fully transparent.
// The result is a reference for further changes.
EffectMotion& motion(SceneObject& o, float duration, Vec3 from, Vec3 to, float fadeFrom, Ease ease = Ease::OutQuad) {
  auto& m = o.add<EffectMotion>();
  m.duration = duration;
  m.fromScale = from;
  m.toScale = to;
  m.fadeFrom = fadeFrom;
  m.ease = ease;
  return m;
}

// Scales a flat picture evenly and leaves z at 1.
Vec3 all(float s) { return {s, s, 1}; }

ParticleBurst& sparks(SceneObject& o, std::string picture, int count, float speedMin, float speedMax, float lifeMin, float lifeMax) {
  auto& b = o.add<ParticleBurst>();
  b.picture = std::move(picture);
  b.count = count;
  b.speedMin = speedMin, b.speedMax = speedMax;
  b.lifeMin = lifeMin, b.lifeMax = lifeMax;
  b.playOnStart = false;  // played by beginEffect, each time the copy is handed out
  b.sortOrder = 21;
  return b;
}

// One recipe serves both directions by swapping the axes. Capturing the bare name pointer is fine,
// as it points to a string literal.
Template beam(bool horizontal) {
  const char* name = horizontal ? "fxBeamH" : "fxBeamV";
  return Template{name, [name, horizontal] {
                    auto o = std::make_unique<SceneObject>(name);
                    // Twenty cells long: from any cell it reaches past both edges of the
                    // largest board; the board's clip cuts it there.
                    constexpr float kLength = 80, kCell = 4, kSeconds = 1.0f;  // its ends: 40 units a second
                    auto& s = o->add<Sprite>(horizontal ? "fx/sweepH" : "fx/sweepV", horizontal ? Vec2{kLength, kCell} : Vec2{kCell, kLength});
                    s.sortOrder = 12;
                    // The beam starts at 0.025 of its length, 2 units or half a cell, and keeps
                    // its full width throughout.
                    const Vec3 thin = horizontal ? Vec3{0.025f, 1, 1} : Vec3{1, 0.025f, 1};
                    // Linear easing keeps the ends at a steady speed, in step with the cells being
                    // taken; OutQuad, the default, would run ahead at first. The fade begins after
                    // 0.45 s.
                    motion(*o, kSeconds, thin, {1, 1, 1}, 0.45f, Ease::Linear);
                    o->add<DestroyEffect>(kSeconds);
                    return o;
                  }};
}
}  // namespace

Template pieceDestroy() {
  return Template{"fxSpark", [] {
                    auto o = std::make_unique<SceneObject>("fxSpark");
                    auto& s = o->add<Sprite>("fx/flash", Vec2{5, 5});
                    s.sortOrder = 11;
                    // The flash grows from 3 to 7 units and stays opaque for the first 0.05 s.
                    motion(*o, 0.25f, all(0.6f), all(1.4f), 0.2f);
                    auto& b = sparks(*o, "fx/shard", 10, 6, 18, 0.18f, 0.27f);
                    b.startSize = 1.5f, b.endSize = 0.45f;
                    b.emitRadius = 0.8f;
                    b.gravity = {0, -18};
                    b.drag = 3;
                    b.spinMax = 540;
                    b.endColor = {1, 1, 1, 0.2f};
                    // Outlasts both the flash (0.25 s) and the longest-lived shard (0.27 s).
                    o->add<DestroyEffect>(0.3f);
                    return o;
                  }};
}

Template noMoreMoves() {
  return Template{"fxNoMoreMoves", [] {
                    auto o = std::make_unique<SceneObject>("fxNoMoreMoves");
                    auto& s = o->add<Sprite>("fx/nomoremoves", Vec2{12, 4});
                    s.sortOrder = 20;
                    // This position counts, because CustomAnimations places this effect with
                    // keepOwnPosition and does not move it to a cell.
                    o->setLocalPosition({0, 0, -10});
                    o->add<NoMoreMoves>();
                    o->add<DestroyEffect>(2.0f);
                    return o;
                  }};
}

Template beamH() { return beam(true); }
Template beamV() { return beam(false); }

Template star() {
  return Template{"fxStar", [] {
                    auto o = std::make_unique<SceneObject>("fxStar");
                    // Ring, flash and sparks are separate children because a motion scales its
                    // whole object; on one object the two motions would fight over scale and
                    // opacity.
                    auto& ring = o->createChild("Ring");
                    ring.add<Sprite>("fx/blast", Vec2{4, 4}).sortOrder = 13;
                    // The ring spreads from 1.6 to 14.4 units across, and starts to fade after
                    // 0.14 s.
                    motion(ring, 0.4f, all(0.4f), all(3.6f), 0.35f, Ease::OutCubic);
                    auto& flash = o->createChild("Flash");
                    flash.add<Sprite>("fx/bomb", Vec2{9, 9}).sortOrder = 12;
                    motion(flash, 0.3f, all(0.5f), all(1.1f), 0.1f);
                    auto& b = sparks(o->createChild("Sparks"), "fx/spark", 18, 12, 30, 0.2f, 0.42f);
                    b.startColor = {1, 0.85f, 0.45f, 1};
                    b.endColor = {1, 0.4f, 0.1f, 0};
                    b.startSize = 1.4f, b.endSize = 0.3f;
                    b.gravity = {0, -6};
                    b.drag = 2.5f;
                    // Just longer than the longest spark, 0.42 s, and the ring, 0.4 s.
                    o->add<DestroyEffect>(0.45f);
                    return o;
                  }};
}

Template lightning() {
  return Template{"fxLightning", [] {
                    auto o = std::make_unique<SceneObject>("fxLightning");
                    o->add<Sprite>("fx/lightning", Vec2{4, 4}).sortOrder = 12;
                    // Grows from 2.4 to 4.8 units, a little over one cell, and holds full opacity
                    // until 0.18 s.
                    motion(*o, 0.45f, all(0.6f), all(1.2f), 0.4f);
                    o->add<DestroyEffect>(0.45f);
                    return o;
                  }};
}

Template rayDot() {
  return Template{"fxRay", [] {
                    auto o = std::make_unique<SceneObject>("fxRay");
                    o->add<Sprite>("fx/flash", Vec2{2.6f, 2.6f}).sortOrder = 14;
                    // The spark shrinks from 2.6 to 0.91 units, so the ray thins out behind its
                    // head. The last one, delayed by 0.2 s, has faded by 0.52 s.
                    motion(*o, 0.32f, all(1.0f), all(0.35f), 0.2f);
                    o->add<DestroyEffect>(0.6f);  // CustomAnimations sets it to the copy's delay and more
                    return o;
                  }};
}

Template bomb() {
  return Template{"fxBomb", [] {
                    auto o = std::make_unique<SceneObject>("fxBomb");
                    o->add<Sprite>("fx/bomb", Vec2{16, 16}).sortOrder = 13;
                    // Grows from 4.8 to 16 units, four cells across, and starts to fade after 0.1
                    // s.
                    motion(*o, 0.5f, all(0.3f), all(1.0f), 0.2f);
                    o->add<DestroyEffect>(0.5f);
                    return o;
                  }};
}

Template waveCell() {
  return Template{"fxWave", [] {
                    auto o = std::make_unique<SceneObject>("fxWave");
                    o->add<Sprite>("fx/flash", Vec2{6.5f, 6.5f}).sortOrder = 12;
                    // The light grows from 3.25 to about 7.5 units, wider than a cell, so
                    // neighbours overlap. As it lasts 0.3 s and the wave moves a step per 0.05 s,
                    // about six rings are alight together.
                    motion(*o, 0.3f, all(0.5f), all(1.15f), 0.25f);
                    o->add<DestroyEffect>(0.3f);  // CustomAnimations adds the copy's delay
                    return o;
                  }};
}

// The picture is part of the template's name, so the four kinds of hit have different names.
Template panelHit(const char* picture) { return sprite(std::string("fx") + picture, picture, {4, 4}, 0.5f); }
Template convert() { return sprite("fxConvert", "fx/convert", {4, 4}, 0.6f); }
Template treasure() { return sprite("fxTreasure", "fx/treasure", {4, 4}, 0.8f); }

// The label starts empty, and the recipe adds no DestroyEffect, so beginEffect() would start no
// countdown on it.
Template scorePopUp() {
  return Template{"scorePopUp", [] {
                    auto o = std::make_unique<SceneObject>("scorePopUp");
                    auto& l = o->add<Label>("", 1.0f);
                    l.bold = true;
                    l.outline = 0.12f;
                    l.color = {1, 0.93f, 0.55f, 1};
                    l.outlineColor = {0.25f, 0.08f, 0.02f, 1};
                    l.sortOrder = 30;
                    o->add<HUDPopUp>();
                    return o;
                  }};
}

namespace plain {
// The plain looks reuse the names of the moving recipes but have no EffectMotion, so they stay at
// full size and opacity until removed.
Template pieceDestroy() { return sprite("fxSpark", "fx/spark", {4, 4}, 0.5f); }
Template beamH() { return sprite("fxBeamH", "fx/beamH", {40, 4}, 0.6f); }
Template beamV() { return sprite("fxBeamV", "fx/beamV", {4, 40}, 0.6f); }
Template star() { return sprite("fxStar", "fx/star", {12, 12}, 0.8f); }
Template lightning() { return sprite("fxLightning", "fx/lightning", {4, 4}, 0.6f); }
Template bomb() { return sprite("fxBomb", "fx/bomb", {16, 16}, 0.8f); }
}  // namespace plain

// Has no DestroyEffect: ComboPopUp hides the object by scaling it to zero, so the same one can
// show the next count. The Label must be on this same object, since ComboPopUp looks for it there
// when it starts.
Template comboPopUp() {
  return Template{"ComboPopUp", [] {
                    auto o = std::make_unique<SceneObject>("ComboPopUp");
                    auto& l = o->add<Label>("", 2.6f);
                    l.bold = true;
                    l.outline = 0.1f;
                    l.color = {1, 0.85f, 0.3f, 1};
                    l.outlineColor = {0.35f, 0.05f, 0.25f, 1};
                    l.sortOrder = 40;
                    o->add<ComboPopUp>();
                    return o;
                  }};
}

}  // namespace gf::fxtemplates
