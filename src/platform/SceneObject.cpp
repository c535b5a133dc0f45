#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace gf {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  Engine* e = Engine::tryCurrent();
  id_ = e ? e->registerObject(this) : 0;
}

SceneObject::~SceneObject() {
  Engine* e = Engine::tryCurrent();
  for (auto& c : components_)
    if (c->awoken_) c->onDestroy();
  if (e) {
    for (auto& c : components_) e->scheduler.stopAll(c.get());
    e->scheduler.stopAll(this);
    e->tweens.cancelAll(this);
  }
  children_.clear();
  components_.clear();
  if (e && id_) e->unregisterObject(id_);
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child, bool keepWorld) {
  const Affine world = child->worldMatrix();
  child->parent_ = this;
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  if (keepWorld) {
    const Affine local = worldMatrix().inverse() * world;
    ref.localPosition_ = {local.tx, local.ty, local.tz};
    ref.localScale_ = {local.scaleX(), local.scaleY(), local.sz};
    ref.localRotation_ = local.rotationDeg();
  }
  Engine* e = Engine::tryCurrent();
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
  components_.push_back(std::move(c));
  Engine* e = Engine::tryCurrent();
  if (e && !e->building() && isInScene()) {
    ref.awoken_ = true;
    ref.awake();
  }
  return ref;
}

void SceneObject::wakeTree() {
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
  if (pendingDestroy_ || isRoot_) return;
  pendingDestroy_ = true;
  if (Engine* e = Engine::tryCurrent()) e->requestDestroy(this);
}

bool HitArea::contains(Vec3 world) const {
  const Vec3 local = object().toLocal(world);
  return std::fabs(local.x - offset.x) <= width * 0.5f && std::fabs(local.y - offset.y) <= height * 0.5f;
}

}  // namespace gf
