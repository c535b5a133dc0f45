#pragma once
// A scene object: name, parent and children, local transform, active flag and components.
// Parents own their children. Destruction asked for during a frame happens at its end, so
// pointers stay valid for the rest of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

using ObjectId = std::uint64_t;
class Engine;

class SceneObject {
public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectId id() const { return id_; }
  // The engine it was made in (the current one at its making), or null when none existed.
  Engine* engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Hierarchy. addChild takes ownership; detach gives it back to the caller.
  SceneObject* parent() const { return parent_; }
  SceneObject& addChild(std::unique_ptr<SceneObject> child, bool keepWorld = false);
  SceneObject& createChild(std::string name);
  std::unique_ptr<SceneObject> detach();
  // Moves this object under another parent (keepWorld keeps its world position and scale).
  void setParent(SceneObject& newParent, bool keepWorld = false);
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  SceneObject* findChild(std::string_view name) const;  // depth first, this object excluded
  bool isInScene() const;  // attached under a scene root

  // Transform. Rotation is about z, in degrees; z grows away from the viewer.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  // How opaque the object and everything under it is drawn, 0 to 1 (a fade of a whole window).
  float opacity() const { return opacity_; }
  void setOpacity(float a) { opacity_ = a < 0 ? 0 : a > 1 ? 1 : a; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float deg) { localRotation_ = deg; }
  Affine localMatrix() const { return Affine::trs(localPosition_, localRotation_, localScale_); }
  Affine worldMatrix() const;
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 lossyScale() const;
  float rotation() const;  // world, degrees
  Vec3 toWorld(Vec3 local) const { return worldMatrix().apply(local); }
  Vec3 toLocal(Vec3 world) const { return worldMatrix().inverse().apply(world); }

  // Activation.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);
  // Counts every change to what the frame loop walks (objects added, moved or removed, turned
  // on or off, components that start or stop updating) on this thread.
  static std::uint64_t& treeGeneration();

  // Survives scene loads (only meaningful for objects at the top of the scene).
  bool dontDestroyOnLoad = false;

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& attach(std::unique_ptr<Component> c);
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  template <class T>
  T* getInChildren() const {  // this object first, then descendants depth first
    if (auto* p = get<T>()) return p;
    for (auto& ch : children_)
      if (auto* p = ch->getInChildren<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys this object (and its children) at the end of the current frame.
  void destroy();
  bool pendingDestroy() const { return pendingDestroy_; }

  // Runs awake() on every component of this subtree that has not woken yet.
  void wakeTree();

private:
  friend class Engine;
  friend class Component;
  // Keep work_ and unstarted_ of this object and its ancestors up to date.
  void addWork(int n);
  void addUnstarted(int n);
  ObjectId id_;
  Engine* engine_ = nullptr;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localScale_ = Vec3::one();
  float localRotation_ = 0;
  bool active_ = true;
  float opacity_ = 1;
  bool pendingDestroy_ = false;
  bool isRoot_ = false;  // a scene root: never destroyed by destroy()
  // Components in this subtree (this object included) that the frame loop must visit: not
  // started yet, or updating every frame. A subtree without any is not walked.
  int work_ = 0;
  // Components not started yet on this object and under its active children (what scene
  // start and the next frames may start).
  int unstarted_ = 0;
};

// A box-shaped hit area in the object's local space, centred on `offset`. Pointer input goes
// to the topmost active object whose box holds the pointer.
class HitArea : public Component {
public:
  HitArea() = default;
  HitArea(float w, float h) : width(w), height(h) {}
  float width = 1, height = 1;
  Vec3 offset{};
  bool contains(Vec3 world) const;
};

}  // namespace gf
