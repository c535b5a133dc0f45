#pragma once
// A table of kinds by name (piece kinds, panel kinds): level files name their kinds, and the
// table makes them. `Kind` is a Component with a `kindName` field.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"

namespace gf {

template <class Kind>
class KindRegistry {
public:
  using Factory = std::function<std::unique_ptr<Kind>()>;

  template <class T>
  void add(std::string name) {
    addFactory(std::move(name), [] { return std::unique_ptr<Kind>(new T()); });
  }
  // A later entry of the same name replaces the earlier one.
  void addFactory(std::string name, Factory f) {
    if (Entry* e = find(name)) e->make = std::move(f);
    else entries_.push_back({std::move(name), std::move(f)});
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // A new kind object with its kindName set, or null for an unknown name.
  std::unique_ptr<Kind> create(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return nullptr;
    auto k = e->make();
    k->kindName = e->name;
    return k;
  }
  // Creates the kind and attaches it to `manager` (the kinds' manager object); null if unknown.
  Kind* addTo(SceneObject& manager, std::string_view name) const {
    auto k = create(name);
    if (!k) return nullptr;
    return static_cast<Kind*>(&manager.attach(std::move(k)));
  }
  std::vector<std::string> names() const {  // in registration order
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
  }

protected:
  KindRegistry() = default;

private:
  struct Entry {
    std::string name;
    Factory make;
  };
  Entry* find(std::string_view name) {
    for (auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  const Entry* find(std::string_view name) const { return const_cast<KindRegistry*>(this)->find(name); }
  std::vector<Entry> entries_;
};

}  // namespace gf
