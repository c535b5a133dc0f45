#pragma once
// What one game owns beyond its scene objects: the objects the rules reach by name (the level
// manager, the windows, the advert manager...) and the state that outlives a scene load (the
// profile in memory, the chosen level). The engine owns one; everything in it dies with the
// engine, so two games, in two engines, share nothing, even when they run in one thread.
//
// The context is keyed by type so that this low layer never names the types kept in it:
//   find<T>()       the T registered for this game, or null
//   set<T>(p)       registers p (a window in its awake()); clear<T>(p) unregisters it if it is
//                   still the one registered (in its onDestroy()), so a newer one is kept
//   state<T>()      a T owned by the context, made (value-initialised) on first use
// Owned states are destroyed in the reverse order of their making.
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace gf {

class GameContext {
public:
  GameContext() = default;
  ~GameContext() {
    while (!owned_.empty()) owned_.pop_back();
  }
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  template <class T>
  T* find() const {
    const std::size_t s = slot<T>();
    return s < registered_.size() ? static_cast<T*>(registered_[s]) : nullptr;
  }
  template <class T>
  void set(T* p) {
    at(registered_, slot<T>()) = p;
  }
  template <class T>
  void clear(const T* p) {
    const std::size_t s = slot<T>();
    if (s < registered_.size() && registered_[s] == p) registered_[s] = nullptr;
  }

  template <class T>
  T& state() {
    void*& p = at(states_, slot<T>());
    if (!p) {
      auto made = std::make_unique<Holder<T>>();
      p = &made->value;
      owned_.push_back(std::move(made));
    }
    return *static_cast<T*>(p);
  }

private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    T value{};
  };

  // A number per type, the same in every context of the process (types are numbered as they
  // are first asked for; the numbering is the only thing shared, and it holds no game's data).
  static std::size_t nextSlot();  // one counter for the whole process (GameContext.cpp)
  template <class T>
  static std::size_t slot() {
    static const std::size_t s = nextSlot();
    return s;
  }
  static void*& at(std::vector<void*>& v, std::size_t s) {
    if (s >= v.size()) v.resize(s + 1, nullptr);
    return v[s];
  }

  std::vector<void*> registered_;
  std::vector<void*> states_;
  std::vector<std::unique_ptr<HolderBase>> owned_;
};

// The context of the current engine (see Engine::current()), or null when no engine exists.
GameContext* currentContext();

// The current game's registered T, or null: what the rules' `X.Instance` reads.
template <class T>
T* currentInstance() {
  GameContext* c = currentContext();
  return c ? c->find<T>() : nullptr;
}

// The current game's owned T. A game must exist.
template <class T>
T& currentState() {
  GameContext* c = currentContext();
  assert(c && "no Engine exists");
  return c->state<T>();
}

}  // namespace gf
