/*
 * Holds waiting routines and delayed calls in one list and runs those that are due. Every schedule
 * function goes through add(), which stamps the entry with the current frame and a sequence
 * number. runDue() first picks the due entries, then runs them by sequence number, so entries may
 * be added or cancelled while others run.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/World.h"

#include <algorithm>
#include <utility>

namespace lg {

namespace {
// Game time is a sum of frame durations; a wait that lands on a frame boundary must not
// miss it by a rounding error.
constexpr double kTimeTolerance = 1e-6;
} // namespace

Scheduler::Scheduler(World& world) : world_(world) {}

void Scheduler::scheduleResume(Component& owner, coro::coroutine_handle<> routine, double seconds) {
    add(Entry{&owner, world_.time() + seconds, 0, 0, routine, {}, {}});
}

void Scheduler::scheduleResumeWhen(Component& owner, coro::coroutine_handle<> routine,
                                   std::function<bool()> condition) {
    add(Entry{&owner, 0, 0, 0, routine, {}, std::move(condition)});
}

void Scheduler::scheduleCall(Component& owner, std::function<void()> call, double seconds) {
    add(Entry{&owner, world_.time() + seconds, 0, 0, {}, std::move(call), {}});
}

void Scheduler::add(Entry entry) {
    // isDue() compares this with the current frame, so even a wait of 0 seconds runs in a later
    // frame.
    entry.frame = world_.frameCount();
    entry.sequence = nextSequence_++;
    entries_.push_back(std::move(entry));
}

void Scheduler::cancelOwner(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

void Scheduler::cancelCalls(const Component& owner) {
    // An entry holds either a routine or a call, so an empty handle marks a call.
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && !e.routine; });
}

void Scheduler::cancelRoutines(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && e.routine; });
}

void Scheduler::cancelRoutine(const Component& owner, coro::coroutine_handle<> routine) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && e.routine == routine; });
}

bool Scheduler::isDue(const Entry& entry) const {
    // An entry whose owner is not live is kept and simply waits.
    if (entry.frame >= world_.frameCount() || !entry.owner->live()) return false;
    // With a due time of 2.0, a world time of 1.9999995 already counts.
    return entry.condition ? entry.condition() : world_.time() >= entry.due - kTimeTolerance;
}

void Scheduler::runDue() {
    struct Key {
        double due;
        std::uint64_t sequence;
    };
    // A condition has no due time of its own, so it is sorted as due now, behind timed entries
    // that were due earlier.
    std::vector<Key> due;
    for (const Entry& e : entries_)
        if (isDue(e)) due.push_back({e.condition ? world_.time() : e.due, e.sequence});
    std::sort(due.begin(), due.end(), [](const Key& a, const Key& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Each entry is looked up again: an earlier one may have cancelled it or removed its
    // owner.
    for (const Key& key : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.sequence == key.sequence; });
        if (it == entries_.end() || !it->owner->live()) continue;
        // Moved out and erased before it runs, because the routine or call may add entries, which
        // can reallocate the list, or cancel some.
        Entry entry = std::move(*it);
        entries_.erase(it);
        run(entry);
    }
}

void Scheduler::run(Entry& entry) {
    if (entry.routine)
        entry.owner->resumeRoutine(entry.routine);
    else
        entry.call();
}

} // namespace lg
