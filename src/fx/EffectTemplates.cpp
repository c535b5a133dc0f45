#include "fx/EffectTemplates.h"

#include <string>

#include "engine/NoMoreMoves.h"
#include "fx/EffectLifetime.h"
#include "fx/HUDPopUp.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace gf::fxtemplates {
namespace {
// Effects draw in front of pieces (negative z is toward the viewer).
Template sprite(std::string name, std::string picture, Vec2 size, float life, int sort = 10) {
  return Template{name, [name, picture, size, life, sort] {
                    auto o = std::make_unique<SceneObject>(name);
                    auto& s = o->add<Sprite>(picture, size);
                    s.sortOrder = sort;
                    o->add<DestroyEffect>(life);
                    return o;
                  }};
}
}  // namespace

Template pieceDestroy() { return sprite("fxSpark", "fx/spark", {4, 4}, 0.5f); }
Template noMoreMoves() {
  return Template{"fxNoMoreMoves", [] {
                    auto o = std::make_unique<SceneObject>("fxNoMoreMoves");
                    auto& s = o->add<Sprite>("fx/nomoremoves", Vec2{12, 4});
                    s.sortOrder = 20;
                    o->setLocalPosition({0, 0, -10});
                    o->add<NoMoreMoves>();
                    o->add<DestroyEffect>(2.0f);
                    return o;
                  }};
}
Template beamH() { return sprite("fxBeamH", "fx/beamH", {40, 4}, 0.6f); }
Template beamV() { return sprite("fxBeamV", "fx/beamV", {4, 40}, 0.6f); }
Template star() { return sprite("fxStar", "fx/star", {12, 12}, 0.8f); }
Template lightning() { return sprite("fxLightning", "fx/lightning", {4, 4}, 0.6f); }
Template bomb() { return sprite("fxBomb", "fx/bomb", {16, 16}, 0.8f); }
Template panelHit(const char* picture) { return sprite(std::string("fx") + picture, picture, {4, 4}, 0.5f); }
Template convert() { return sprite("fxConvert", "fx/convert", {4, 4}, 0.6f); }
Template treasure() { return sprite("fxTreasure", "fx/treasure", {4, 4}, 0.8f); }
Template scorePopUp() {
  return Template{"scorePopUp", [] {
                    auto o = std::make_unique<SceneObject>("scorePopUp");
                    auto& l = o->add<Label>("", 1.0f);
                    l.bold = true;
                    l.outline = 0.1f;
                    l.sortOrder = 30;
                    o->add<HUDPopUp>();
                    return o;
                  }};
}

}  // namespace gf::fxtemplates
