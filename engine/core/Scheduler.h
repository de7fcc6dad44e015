#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lg {

class World;

// Waiting routines and delayed calls, each owned by a component. World::step resumes the
// due ones in frame step 5, in the order they became due (then the order they were made).
class Scheduler {
  public:
    explicit Scheduler(World& world);

    void scheduleResume(Component& owner, coro::coroutine_handle<> routine, double seconds);
    // Resumes the routine in the first later frame in which the condition holds.
    void scheduleResumeWhen(Component& owner, coro::coroutine_handle<> routine,
                            std::function<bool()> condition);
    void scheduleCall(Component& owner, std::function<void()> call, double seconds);
    // Forgets everything owned by a component that is going away.
    void cancelOwner(const Component& owner);
    void cancelCalls(const Component& owner);
    void cancelRoutines(const Component& owner);
    void cancelRoutine(const Component& owner, coro::coroutine_handle<> routine);

    // Frame step 5.
    void runDue();
    std::size_t pendingCount() const { return entries_.size(); }

  private:
    struct Entry {
        Component* owner; // entries leave before their owner is deleted
        double due;
        std::uint64_t frame; // made in this frame: runs in a later one
        std::uint64_t sequence;
        coro::coroutine_handle<> routine; // or
        std::function<void()> call;
        std::function<bool()> condition; // a routine waiting for it; `due` is then unused
    };
    void add(Entry entry);
    bool isDue(const Entry& entry) const;
    void run(Entry& entry);

    World& world_;
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace lg
