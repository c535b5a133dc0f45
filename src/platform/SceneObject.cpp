/*
 * Maintains the object tree: ownership, world transforms, waking and destruction. Each object
 * carries counts of the components below it that need visiting or starting, and every attach,
 * detach, switch or start passes the difference up through its ancestors. Components wake when
 * they join a live scene, or in a later wakeTree if they were added before that.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Engine.h"

namespace gf {

SceneObject::SceneObject(std::string name) : engine_(Engine::tryCurrent()), name_(std::move(name)) {
  id_ = engine_ ? engine_->registerObject(this) : 0;
}

SceneObject::~SceneObject() {
  // An object kept outside the scene may outlive its engine: then there is nothing to tell.
  Engine* e = Engine::alive(engine_) ? engine_ : nullptr;
  // Runs first, while all components and children still exist; those that never woke are not told.
  for (auto& c : components_)
    if (c->awoken_) c->onDestroy();
  // Routines and tweens stop before the components they are registered for are freed.
  if (e) {
    for (auto& c : components_) e->scheduler.stopAll(c.get());
    e->scheduler.stopAll(this);
    e->tweens.cancelAll(this);
  }
  children_.clear();
  components_.clear();
  if (e && id_) e->unregisterObject(id_);
}

std::uint64_t& SceneObject::treeGeneration() {
  thread_local std::uint64_t generation = 0;
  return generation;
}

// Climbs to the top even through inactive objects, unlike addUnstarted.
void SceneObject::addWork(int n) {
  for (SceneObject* o = this; o; o = o->parent_) o->work_ += n;
  ++treeGeneration();
}

// If A holds an inactive B and B holds C, a new component on C raises C and B but not A; setActive
// on B later passes B's count to A.
void SceneObject::addUnstarted(int n) {
  for (SceneObject* o = this; o; o = o->parent_) {
    o->unstarted_ += n;
    if (!o->active_) break;  // an inactive object's count does not reach its parent
  }
}

void SceneObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  ++treeGeneration();
  if (unstarted_ && parent_) parent_->addUnstarted(on ? unstarted_ : -unstarted_);
}

Engine& Component::engine() const {
  assert(object_ && object_->engine() && "a component outside any engine");
  return *object_->engine();
}
GameContext& Component::context() const { return engine().context; }
GameContext* Component::findContext() const {
  Engine* e = object_ ? object_->engine() : nullptr;
  return Engine::alive(e) ? &e->context : nullptr;
}

// Reached when a class does not override update, or when its override calls this. The component is
// then marked as having no update, and the tree's count drops if that ends its work.
void Component::update(double) {
  if (noUpdate_) return;
  const bool before = hasWork();
  noUpdate_ = true;
  if (before != hasWork() && object_) object_->addWork(-1);
}

void Component::setUpdating(bool on) {
  if (resting_ == !on) return;
  // Compared before and after, since the flag alone need not change whether the component has
  // work.
  const bool before = hasWork();
  resting_ = !on;
  const bool after = hasWork();
  if (before != after && object_) object_->addWork(after ? 1 : -1);
}

// Must run once per component: each call takes one off the unstarted count.
void Component::markStarted() {
  const bool before = hasWork();
  started_ = true;
  if (object_) object_->addUnstarted(-1);
  if (before != hasWork() && object_) object_->addWork(-1);
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child, bool keepWorld) {
  // Taken before parent_ is set; afterwards it would include the new parent.
  const Affine world = child->worldMatrix();
  child->parent_ = this;
  if (child->work_) addWork(child->work_);
  if (child->unstarted_ && child->active_) addUnstarted(child->unstarted_);
  ++treeGeneration();
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  if (keepWorld) {
    // A child at x 12 put under an unturned, unscaled parent at x 10 gets local x 2.
    const Affine local = worldMatrix().inverse() * world;
    ref.localPosition_ = {local.tx, local.ty, local.tz};
    ref.localScale_ = {local.scaleX(), local.scaleY(), local.sz};
    ref.localRotation_ = local.rotationDeg();
  }
  Engine* e = engine_;
  if (e && !e->building() && ref.isInScene()) ref.wakeTree();
  return ref;
}

SceneObject& SceneObject::createChild(std::string name) { return addChild(std::make_unique<SceneObject>(std::move(name))); }

std::unique_ptr<SceneObject> SceneObject::detach() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> me = std::move(*it);
  sib.erase(it);
  // The counts leave the old ancestors while parent_ still points to them.
  if (work_) parent_->addWork(-work_);
  if (unstarted_ && active_) parent_->addUnstarted(-unstarted_);
  ++treeGeneration();
  parent_ = nullptr;
  return me;
}

void SceneObject::setParent(SceneObject& newParent, bool keepWorld) {
  if (&newParent == parent_) return;
  auto me = detach();
  if (!me) return;  // a root or a detached object that nobody owns through a parent
  newParent.addChild(std::move(me), keepWorld);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* f = c->findChild(name)) return f;
  }
  return nullptr;
}

bool SceneObject::isInScene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->isRoot_;
}

// Computed afresh on each call by multiplying in every ancestor, so the cost grows with depth.
Affine SceneObject::worldMatrix() const {
  Affine m = localMatrix();
  for (const SceneObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->worldMatrix().apply(localPosition_);
}

void SceneObject::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->worldMatrix().inverse().apply(world) : world;
}

Vec3 SceneObject::lossyScale() const {
  const Affine m = worldMatrix();
  return {m.scaleX(), m.scaleY(), m.sz};
}

float SceneObject::rotation() const { return worldMatrix().rotationDeg(); }

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  if (ref.hasWork()) addWork(1);
  if (!ref.started_) addUnstarted(1);
  // Stored before awake runs, so that awake can find the component through get().
  components_.push_back(std::move(c));
  Engine* e = engine_;
  if (e && !e->building() && isInScene()) {
    // Set before the call, so that a wakeTree from inside awake does not wake it twice.
    ref.awoken_ = true;
    ref.awake();
  }
  return ref;
}

void SceneObject::wakeTree() {
  // By index, because awake may add components or children and move the vector's storage; the
  // loops reach the additions too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->wakeTree();
}

void SceneObject::destroy() {
  // Repeated calls and calls on a root do nothing.
  if (pendingDestroy_ || isRoot_) return;
  pendingDestroy_ = true;
  if (Engine* e = Engine::alive(engine_) ? engine_ : nullptr) e->requestDestroy(this);
}

bool HitArea::contains(Vec3 world) const {
  // Tested in local space, so the box moves, turns and scales with the object. Edges count as
  // inside: width 2 with offset x 1 covers local x from 0 to 2.
  const Vec3 local = object().toLocal(world);
  return std::fabs(local.x - offset.x) <= width * 0.5f && std::fabs(local.y - offset.y) <= height * 0.5f;
}

}  // namespace gf
