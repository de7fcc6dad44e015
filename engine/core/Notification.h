#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lg {

// A multicast notification without arguments. Listeners may be added and removed at any
// time, also from inside a listener; one added while it is being raised waits for the next.
class Notification {
  public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    ListenerId add(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void remove(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    bool empty() const { return listeners_.empty(); }
    // Calls every listener, in the order they were added, if there is any.
    void raise() const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot)
            listener();
    }

  private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace lg
