#pragma once
// A list of listeners that a widget calls when something happens (a click, a new value).
// Listeners may add or remove listeners, or destroy the widget's object, while being called:
// the call works on a copy of the list, and a listener removed meanwhile is skipped.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace gf {

template <class... Args>
class Notice {
public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  ListenerId addListener(Listener f) {
    entries_.push_back({++nextId_, std::make_shared<Listener>(std::move(f))});
    return nextId_;
  }
  void removeListener(ListenerId id) {
    std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { entries_.clear(); }
  std::size_t listenerCount() const { return entries_.size(); }

  void invoke(Args... args) const {
    const auto snapshot = entries_;
    for (const Entry& e : snapshot) {
      const bool stillThere =
          std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
      if (stillThere && *e.f) (*e.f)(args...);
    }
  }

private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> f;  // shared: the snapshot keeps a removed one alive while it runs
  };
  std::vector<Entry> entries_;
  ListenerId nextId_ = 0;
};

}  // namespace gf
