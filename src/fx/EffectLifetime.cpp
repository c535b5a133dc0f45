/*
 * Starts the scripts of an effect copy when it is handed out and removes the copy when its time is
 * up. beginEffect() walks the object tree, and the lifetime scripts found there start a waiting
 * routine that ends in removeEffect().
 */
#include "fx/EffectLifetime.h"

#include "engine/NoMoreMoves.h"
#include "engine/PlexUtils.h"
#include "fx/EffectMotion.h"
#include "platform/Engine.h"
#include "platform/ui/ParticleBurst.h"

namespace gf {

void removeEffect(SceneObject& copy) {
  if (PlexUtils::isPooling())
    copy.engine()->pool.despawn(copy);
  else
    copy.destroy();
}

Routine DestroyEffect::expire(float seconds) {
  co_await wait(seconds);
  removeEffect(object());
}

void DestroyEffect::begin() {
  // A countdown left from an earlier use would otherwise remove the copy too soon.
  stopRoutine("expire");
  startRoutine("expire", expire(timeLife + delay));
}

Routine Lifespan::expire(float seconds) {
  co_await wait(seconds);
  removeEffect(object());
}

void Lifespan::begin() {
  stopRoutine("expire");
  startRoutine("expire", expire(startLifetime + duration));
}

void ResetParticles::begin() {
  if (particle1) particle1->setLocalPosition({});
  if (particle2) particle2->setLocalPosition({});
}

namespace {
void beginTree(SceneObject& o) {
  for (auto* c : o.getAll<ResetParticles>()) c->begin();
  for (auto* c : o.getAll<DestroyEffect>()) c->begin();
  for (auto* c : o.getAll<Lifespan>()) c->begin();
  for (auto* c : o.getAll<NoMoreMoves>()) c->begin();
  for (auto* c : o.getAll<EffectMotion>()) c->begin();
  // Bursts with playOnStart set are skipped, so this call does not play them a second time.
  for (auto* c : o.getAll<ParticleBurst>())
    if (!c->playOnStart) c->play();
  for (auto& ch : o.children()) beginTree(*ch);
}
}  // namespace

void beginEffect(SceneObject& copy) { beginTree(copy); }

}  // namespace gf
