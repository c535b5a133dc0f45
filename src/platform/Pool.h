#pragma once
// Templates (recipes for visuals) and the pool service that keeps returned copies per pool
// name and template for reuse.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/SceneObject.h"

namespace gf {

// A recipe that builds a fresh copy of a visual. An empty template (no build function) is
// "not set".
struct Template {
  std::string name;
  std::function<std::unique_ptr<SceneObject>()> build;
  explicit operator bool() const { return static_cast<bool>(build); }
  std::unique_ptr<SceneObject> instantiate() const;  // a new copy, named after the template
};

class Pool {
public:
  // A copy of the template from the named pool (reused when one was returned), placed under
  // `parent` and active.
  SceneObject& spawn(std::string_view pool, const Template& t, SceneObject& parent);
  // Takes the copy back (after `delay` seconds, when given). An object that the pool did not
  // hand out is destroyed instead. A delayed return applies to the hand-out it was asked for:
  // if the copy came back and went out again meanwhile, the new hand-out is left alone.
  void despawn(SceneObject& o, double delay = 0);
  std::size_t available(std::string_view pool, std::string_view templateName) const;
  std::size_t spawned() const { return owners_.size(); }
  void clear();  // forgets every kept copy (at scene loads)

private:
  Routine despawnLater(ObjectId id, std::uint64_t handOut, double delay);
  struct HandedOut {
    std::string key;        // its pool and template
    std::uint64_t handOut;  // which hand-out of this copy: a late despawn of an earlier one is void
  };
  std::map<std::string, std::vector<std::unique_ptr<SceneObject>>, std::less<>> free_;
  std::unordered_map<ObjectId, HandedOut> owners_;  // handed-out copy -> where it goes back
  std::uint64_t handOuts_ = 0;
};

}  // namespace gf
