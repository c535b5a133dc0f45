/*
 * Lends out copies of templates and takes them back for reuse. A copy's record sits in owners_
 * while it is out, and the copy itself waits in free_, switched off, once returned. Each loan gets
 * a new number, by which a delayed return knows whether it still applies.
 */
#include "platform/Pool.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace gf {
namespace {
std::string keyOf(std::string_view pool, std::string_view templ) {
  std::string k(pool);
  // The separator keeps "ab" + "c" apart from "a" + "bc".
  k += '\x1f';
  k += templ;
  return k;
}
}  // namespace

std::unique_ptr<SceneObject> Template::instantiate() const {
  if (!build) return nullptr;
  auto o = build();
  if (o && !name.empty()) o->setName(name);
  return o;
}

SceneObject& Pool::spawn(std::string_view pool, const Template& t, SceneObject& parent) {
  const std::string key = keyOf(pool, t.name);
  std::unique_ptr<SceneObject> o;
  auto it = free_.find(key);
  if (it != free_.end() && !it->second.empty()) {
    o = std::move(it->second.back());
    it->second.pop_back();
  } else {
    o = t.instantiate();
    // A template that builds nothing still yields an object, since spawn returns a reference.
    if (!o) o = std::make_unique<SceneObject>(t.name.empty() ? "Pooled" : t.name);
  }
  o->setActive(true);
  // Numbers start at 1, which leaves 0 to mean "not the pool's" in despawn.
  owners_[o->id()] = HandedOut{key, ++handOuts_};
  return parent.addChild(std::move(o));
}

void Pool::despawn(SceneObject& o, double delay) {
  if (delay > 0) {
    auto it = owners_.find(o.id());
    const std::uint64_t handOut = it == owners_.end() ? 0 : it->second.handOut;
    Scheduler::current().start(this, "despawn", despawnLater(o.id(), handOut, delay));
    return;
  }
  auto it = owners_.find(o.id());
  if (it == owners_.end()) {
    o.destroy();
    return;
  }
  // Copied, as erasing the entry frees its string.
  const std::string key = it->second.key;
  owners_.erase(it);
  Engine& game = *o.engine();
  game.tweens.cancelAll(&o);
  game.scheduler.stopAll(&o);
  for (auto& c : o.components()) game.scheduler.stopAll(c.get());
  auto kept = o.detach();
  if (!kept) return;
  kept->setActive(false);
  free_[key].push_back(std::move(kept));
}

Routine Pool::despawnLater(ObjectId id, std::uint64_t handOut, double delay) {
  co_await wait(delay);
  // Looked up by id, since the object may be gone after the wait.
  SceneObject* o = Engine::current().object(id);
  if (!o) co_return;
  auto it = owners_.find(id);
  if (handOut == 0) {
    if (it == owners_.end()) o->destroy();  // never the pool's: destroyed, as at once
    co_return;
  }
  // A copy keeps its id when reused: a return asked for in loan 5 finds loan 6 and does nothing.
  if (it != owners_.end() && it->second.handOut == handOut) despawn(*o);
}

std::size_t Pool::available(std::string_view pool, std::string_view templ) const {
  auto it = free_.find(keyOf(pool, templ));
  return it == free_.end() ? 0 : it->second.size();
}

void Pool::clear() {
  // Pending delayed returns go first; copies still out are then unknown to the pool, and despawn
  // destroys them.
  Scheduler::current().stopAll(this);
  free_.clear();
  owners_.clear();
}

}  // namespace gf
