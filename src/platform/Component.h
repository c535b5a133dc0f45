#pragma once
// A script attached to a scene object. The engine calls, in this order over its life:
//   awake()        once, when its object joins the loaded scene (or at once if it is there)
//   start()        once, before its first update: at scene start, or in the next frame
//   update(dt)     every frame while enabled and its object is active in the hierarchy
//   onDestroy()    once, when its object is destroyed
// and the pointer notices when its object carries the hit area that the pointer met.
#include <string>
#include <string_view>

#include "platform/Scheduler.h"

namespace gf {

class Engine;
class GameContext;
class SceneObject;

class Component {
public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  // The engine (the game) its object belongs to, and that game's context.
  Engine& engine() const;
  GameContext& context() const;
  GameContext* findContext() const;  // null when not on an object of a live engine

  virtual void awake() {}
  virtual void start() {}
  // A component that does not override update() is found out by its first call here and is
  // not visited again (the engine keeps to the parts of the tree that have work).
  virtual void update(double /*dt*/);
  virtual void onDestroy() {}
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  virtual void onPointerClick() {}  // released over the same object it was pressed on

  bool enabled = true;

  // A component whose update() has nothing to do for a while says so with setUpdating(false);
  // the frame loop then passes it by until setUpdating(true). It starts updating.
  void setUpdating(bool on);

  // Routines owned by this component; destroying its object stops them.
  RoutineId startRoutine(std::string name, Routine r) { return Scheduler::current().start(this, std::move(name), r); }
  RoutineId startRoutine(Routine r) { return Scheduler::current().start(this, {}, r); }
  void stopRoutine(std::string_view name) { Scheduler::current().stop(this, name); }
  void stopAllRoutines() { Scheduler::current().stopAll(this); }

private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  // Whether the engine still has to visit it: to start it, or to update it every frame.
  bool hasWork() const { return !started_ || !(noUpdate_ || resting_); }
  void markStarted();
  bool awoken_ = false;
  bool started_ = false;
  bool noUpdate_ = false;  // its update() is the empty one
  bool resting_ = false;   // setUpdating(false)
};

}  // namespace gf
