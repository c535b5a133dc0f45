#include "platform/Engine.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace gf {
namespace {
// The engines current on this thread, innermost last: each engine joins when it is made, and
// an Engine::Scope (a step, a pointer notice, a scene load) adds its engine for its length.
// Not a game's state: only which game is being run, so that code without an object at hand
// (a routine being created, the rules' static accessors) reaches the right context.
std::vector<Engine*>& currentEngines() {
  static thread_local std::vector<Engine*> v;
  return v;
}

void dropLast(std::vector<Engine*>& v, const Engine* e) {
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (*it == e) {
      v.erase(std::next(it).base());
      return;
    }
}

std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t n) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (n + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

template <class F>
void forEachActive(SceneObject& o, F&& f) {
  if (!o.activeSelf()) return;
  f(o);
  // Index loop: f may add children.
  for (std::size_t i = 0; i < o.childCount(); ++i) forEachActive(*o.child(i), f);
}
}  // namespace

// The same walk as forEachActive, only into the subtrees whose count (work_ or unstarted_)
// is not 0.
template <class F>
void Engine::forEachActiveWith(int SceneObject::*count, SceneObject& o, F&& f) {
  if (!o.active_ || o.*count == 0) return;
  f(o);
  for (std::size_t i = 0; i < o.children_.size(); ++i) forEachActiveWith(count, *o.children_[i], f);
}

Engine::Engine() {
  currentEngines().push_back(this);
  root_ = std::make_unique<SceneObject>("SceneRoot");
  root_->isRoot_ = true;
}

Engine::~Engine() {
  {
    Scope scope(*this);  // the scene's last words (onDestroy) are this game's
    root_.reset();
    pool.clear();
  }
  std::erase(currentEngines(), this);
}

Engine& Engine::current() {
  assert(!currentEngines().empty() && "no Engine exists");
  return *currentEngines().back();
}
Engine* Engine::tryCurrent() {
  auto& v = currentEngines();
  return v.empty() ? nullptr : v.back();
}

bool Engine::alive(const Engine* e) {
  if (!e) return false;
  for (const Engine* x : currentEngines())
    if (x == e) return true;
  return false;
}

GameContext* currentContext() {
  Engine* e = Engine::tryCurrent();
  return e ? &e->context : nullptr;
}

Engine::Scope::Scope(Engine& e) : engine_(&e), scheduler_(e.scheduler) { currentEngines().push_back(&e); }
Engine::Scope::~Scope() { dropLast(currentEngines(), engine_); }

ObjectId Engine::registerObject(SceneObject* o) {
  const ObjectId id = nextObject_++;
  objects_[id] = o;
  return id;
}
void Engine::unregisterObject(ObjectId id) { objects_.erase(id); }
SceneObject* Engine::object(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

SceneObject& Engine::create(std::string name) {
  Scope scope(*this);  // the object is this game's, whichever engine was made last
  return root_->addChild(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Engine::find(std::string_view name) const {
  if (root_->name() == name) return root_.get();
  return root_->findChild(name);
}

void Engine::requestDestroy(SceneObject* o) { toDestroy_.push_back(o->id()); }

void Engine::destroyPending() {
  while (!toDestroy_.empty()) {
    std::vector<ObjectId> ids;
    ids.swap(toDestroy_);
    for (ObjectId id : ids)
      if (SceneObject* o = object(id)) {
        if (pressed_ == id) pressed_ = 0;
        auto owned = o->detach();  // deleting it runs onDestroy and stops its routines
      }
  }
}

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_.push_back({std::move(name), std::move(builder)}); }

bool Engine::hasScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return true;
  return false;
}

std::string Engine::sceneName(int index) const {
  return index >= 0 && index < int(scenes_.size()) ? scenes_[std::size_t(index)].name : std::string();
}
std::string Engine::activeSceneName() const { return sceneName(activeScene_); }

void Engine::loadScene(std::string_view name) {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) {
      pendingScene_ = int(i);
      return;
    }
  Log::error("no scene named \"" + std::string(name) + "\" exists; nothing loaded");
}

void Engine::loadScene(int index) {
  if (index < 0 || index >= int(scenes_.size())) {
    Log::error("no scene with number " + std::to_string(index) + " exists; nothing loaded");
    return;
  }
  pendingScene_ = index;
}

void Engine::loadSceneNow(std::string_view name) {
  Scope scope(*this);
  loadScene(name);
  if (pendingScene_ >= 0) {
    const int i = pendingScene_;
    pendingScene_ = -1;
    performLoad(i);
  }
}

void Engine::performLoad(int index) {
  // Everything but the survivors goes, with its routines and tweens.
  for (std::size_t i = 0; i < root_->childCount(); ++i) {
    SceneObject* c = root_->child(i);
    if (!c->dontDestroyOnLoad) c->destroy();
  }
  destroyPending();
  pool.clear();
  tweens.cancelUnowned();
  pressed_ = 0;
  activeScene_ = index;
  random.reseed(loads_ == 0 ? baseSeed : mixSeed(baseSeed, loads_));
  ++loads_;
  building_ = true;
  scenes_[std::size_t(index)].build(*this);
  building_ = false;
  root_->wakeTree();
  startPending();  // scene start
}

void Engine::startPending() {
  if (root_->unstarted_ == 0) return;
  std::vector<Component*>& todo = startScratch_;
  todo.clear();
  forEachActiveWith(&SceneObject::unstarted_, *root_, [&](SceneObject& o) {
    for (auto& c : o.components())
      if (!c->started_ && c->awoken_ && c->enabled) todo.push_back(c.get());
  });
  for (Component* c : todo) {
    if (c->started_) continue;
    c->markStarted();
    c->start();
  }
  todo.clear();
}

void Engine::frame(double dt) {
  Scope scope(*this);
  scheduler.advance(dt);
  startPending();
  // Only objects whose components may update are visited (the others' update() is empty),
  // in tree order; the list is made again only when the tree or a component's work changed.
  std::vector<ObjectId>& ids = updateList_;
  if (updateListGeneration_ != SceneObject::treeGeneration() || !updateListValid_) {
    ids.clear();
    forEachActiveWith(&SceneObject::work_, *root_, [&](SceneObject& o) {
      for (auto& c : o.components_)
        if (c->hasWork()) {
          ids.push_back(o.id());
          break;
        }
    });
    updateListGeneration_ = SceneObject::treeGeneration();
    updateListValid_ = true;
  }
  const double sdt = scheduler.deltaTime();
  for (ObjectId id : ids) {
    SceneObject* o = object(id);
    if (!o || o->pendingDestroy() || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->enabled && c->started_) c->update(sdt);
    }
  }
  scheduler.resumeDue();
  tweens.update(scheduler.deltaTime(), scheduler.unscaledDeltaTime());
  destroyPending();
  if (pendingScene_ >= 0) {
    const int i = pendingScene_;
    pendingScene_ = -1;
    performLoad(i);
  }
  input.endFrame();
}

bool Engine::animating() const { return tweens.count() > 0 || scheduler.hasFrameWaiters() || pendingScene_ >= 0; }

double Engine::step(double maxFrame, double limit) {
  // Per-frame work (tweens, routines waiting a frame, a held pointer) moves in frames of
  // maxFrame; otherwise the clock jumps straight to the next timed wake-up.
  double dt = scheduler.nextTimedDueIn();
  if (animating() || input.pointerHeld()) dt = std::min(dt, maxFrame);
  if (!std::isfinite(dt)) return dt;  // nothing will ever be due: do not spin the clock
  if (dt > limit) dt = limit;
  frame(dt);
  return dt;
}

SceneObject* Engine::hitTest(Vec2 screen) const {
  const Vec3 w = camera.screenToWorld(screen);
  // The same order the front end draws in: nearest z, then the higher sort order of the
  // object's sprite (or label), then the later object in the tree.
  SceneObject* best = nullptr;
  float bestZ = std::numeric_limits<float>::infinity();
  int bestOrder = 0;
  forEachActive(*root_, [&](SceneObject& o) {
    auto* h = o.get<HitArea>();
    if (!h || !h->enabled || !h->contains(w)) return;
    const float z = o.position().z;
    const Sprite* sp = o.get<Sprite>();
    const Label* lb = sp ? nullptr : o.get<Label>();
    const int order = sp ? sp->sortOrder : lb ? lb->sortOrder : 0;
    if (z < bestZ || (z == bestZ && order >= bestOrder)) {
      bestZ = z;
      bestOrder = order;
      best = &o;
    }
  });
  return best;
}

void Engine::pointerDown(Vec2 screen) {
  Scope scope(*this);
  input.pointerPressed(screen);
  SceneObject* o = hitTest(screen);
  pressed_ = o ? o->id() : 0;
  clickCancelled_ = false;
  if (o)
    for (std::size_t i = 0; i < o->components().size(); ++i)
      if (o->components()[i]->enabled) o->components()[i]->onPointerDown();
}

void Engine::cancelClick() { clickCancelled_ = true; }

void Engine::pointerUp(Vec2 screen) {
  Scope scope(*this);
  input.pointerReleased(screen);
  SceneObject* o = object(pressed_);
  pressed_ = 0;
  if (!o) return;
  const bool over = !clickCancelled_ && hitTest(screen) == o;
  for (std::size_t i = 0; i < o->components().size(); ++i)
    if (o->components()[i]->enabled) o->components()[i]->onPointerUp();
  if (over && object(o->id()))
    for (std::size_t i = 0; i < o->components().size(); ++i)
      if (o->components()[i]->enabled) o->components()[i]->onPointerClick();
}

}  // namespace gf
