#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lg {

// Lets another thread hand work to the main loop: post() from any thread; the world runs
// what was posted at the start of its next frame, on the main thread, in posting order.
class MainThreadQueue {
  public:
    void post(std::function<void()> task);
    // Runs and removes everything posted before the call.
    void drain();
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace lg
