#pragma once
// Scripts on effect templates that act each time a copy is handed out: DestroyEffect and
// Lifespan remove the copy after its lifetime; ResetParticles puts two child particles back.
#include "platform/Component.h"

namespace gf {

class SceneObject;

class DestroyEffect : public Component {
public:
  DestroyEffect() = default;
  explicit DestroyEffect(float seconds) : timeLife(seconds) {}
  float timeLife = 1.0f;
  float delay = 0;  // seconds the copy waits hidden before its lifetime begins (set per copy)
  void begin();  // counts delay + timeLife from now

private:
  Routine expire(float seconds);
};

class Lifespan : public Component {
public:
  float startLifetime = 0.5f;  // of the copy's particles
  float duration = 0.5f;
  void begin();

private:
  Routine expire(float seconds);
};

class ResetParticles : public Component {
public:
  SceneObject* particle1 = nullptr;
  SceneObject* particle2 = nullptr;
  void begin();
};

// Runs begin() of every lifetime script in the copy and its children (and NoMoreMoves), starts
// their motions (EffectMotion) and plays their particle bursts that do not play on start.
void beginEffect(SceneObject& copy);
// Removes an effect copy: back to the pool when pooling, else destroyed.
void removeEffect(SceneObject& copy);

}  // namespace gf
