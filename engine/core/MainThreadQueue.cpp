#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace lg {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // Run unlocked: a task may post again (that one runs at the next drain).
    for (auto& task : batch)
        task();
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace lg
