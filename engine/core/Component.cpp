/*
 * Keeps a component's onEnable() and onDisable() paired through wake() and notifyDisabled(), and
 * owns its coroutines in routines_. startRoutine() stores a routine and runs it to its first
 * suspension, where await_suspend passes it to the scheduler; resumeRoutine() continues it and
 * then drops finished ones. Stopping cancels the scheduler's entry before the coroutine frame can
 * be destroyed, or the scheduler would keep a dangling handle. While any routine of this component
 * runs, stopped ones are handed to the world instead of being destroyed here.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace lg {

namespace {
ComponentId nextComponentId() {
    // Starts at 1 because an empty ComponentHandle carries id 0.
    static std::atomic<ComponentId> next{1};
    return next++;
}
} // namespace

Component::Component() : id_(nextComponentId()) {}

Component::~Component() {
    // world() goes through node_, which is null while the component is unattached; nothing can be
    // scheduled for it then.
    if (node_) world().scheduler().cancelOwner(*this);
}

World& Component::world() const {
    return node_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !live()) return;
    if (enabled) {
        // Before awake() has run, only the flag changes; wake() reads it later.
        if (awoken_ && node_->activeInHierarchy()) wake();
    } else {
        notifyDisabled();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && live() && node_->activeInHierarchy();
}

bool Component::live() const {
    return node_ && !removed_ && !node_->destroyPending();
}

void Component::remove() {
    if (node_) node_->removeComponent(*this);
}

void Component::wake() {
    World::BusyScope busy(world());
    if (!awoken_) {
        awoken_ = true;
        awake();
    }
    // awake() may have disabled, removed or deactivated it.
    if (enabled_ && !enableNotified_ && isActiveAndEnabled()) {
        // Set before the hook, so an onEnable() that disables its own component still gets the
        // matching onDisable().
        enableNotified_ = true;
        onEnable();
    }
}

void Component::notifyDisabled() {
    if (!enableNotified_) return;
    World::BusyScope busy(world());
    enableNotified_ = false;
    onDisable();
}

void Component::Wait::await_suspend(coro::coroutine_handle<> h) const {
    // A routine stopped while it ran keeps going up to here; it must not come back.
    if (owner->ownsRoutine(h)) owner->world().scheduler().scheduleResume(*owner, h, seconds);
}

void Component::Until::await_suspend(coro::coroutine_handle<> h) const {
    if (owner->ownsRoutine(h)) owner->world().scheduler().scheduleResumeWhen(*owner, h, condition);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!routine.valid() || !live()) return {};
    Routine::Handle handle = routine.handle();
    handle.promise().owner = this;
    const std::uint64_t id = handle.promise().id = nextRoutineId_++;
    // Stored before the first resume: await_suspend schedules only routines it finds in routines_,
    // so an unstored one would never continue.
    routines_.push_back(std::move(routine));
    resumeRoutine(handle);
    return RoutineHandle(this, id);
}

void Component::resumeRoutineWaiting(std::uint64_t routineId) {
    // Looked up by id because ids are not reused within a component: a late id matches nothing,
    // where a late coroutine handle would point at a destroyed frame.
    auto it = findRoutine(routineId);
    if (live() && it != routines_.end() && !it->done()) resumeRoutine(it->handle());
}

std::vector<Routine>::const_iterator Component::findRoutine(std::uint64_t id) const {
    return std::find_if(routines_.begin(), routines_.end(),
                        [&](const Routine& r) { return r.handle().promise().id == id; });
}

bool Component::hasRoutine(std::uint64_t id) const {
    auto it = findRoutine(id);
    return it != routines_.end() && !it->done();
}

void Component::stopRoutine(std::uint64_t id) {
    auto it = routines_.begin() + (findRoutine(id) - routines_.cbegin());
    if (it == routines_.end()) return;
    world().scheduler().cancelRoutine(*this, it->handle());
    Routine stopped = std::move(*it);
    routines_.erase(it);
    // Stopped from inside itself: it is on the stack, so it goes after the frame.
    if (runningRoutineDepth_ > 0) {
        std::vector<Routine> retired;
        retired.push_back(std::move(stopped));
        world().retireRoutines(std::move(retired));
    }
}

void RoutineHandle::stop() const {
    if (Component* owner = owner_.get()) owner->stopRoutine(id_);
}

bool RoutineHandle::running() const {
    Component* owner = owner_.get();
    return owner && owner->hasRoutine(id_);
}

void Component::resumeRoutine(coro::coroutine_handle<> handle) {
    World::BusyScope busy(world());
    // A counter, not a flag, because a routine may start another: depth goes 1, 2, then back to 1
    // while the outer one is still on the stack.
    ++runningRoutineDepth_;
    handle.resume();
    --runningRoutineDepth_;
    pruneFinishedRoutines();
}

void Component::stopAllRoutines() {
    if (node_) world().scheduler().cancelRoutines(*this);
    if (runningRoutineDepth_ > 0) {
        // One of them is on the stack right now: destroy them after the frame instead.
        world().retireRoutines(std::move(routines_));
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
        routines_.clear();
    } else {
        routines_.clear();
    }
}

std::size_t Component::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.done(); }));
}

void Component::cancelInvokes() {
    if (node_) world().scheduler().cancelCalls(*this);
}

void Component::invokeCall(std::function<void()> call, double seconds) {
    if (!live()) return;
    // invoke() captures a raw pointer to this component, so the call is filed under its owner and
    // can be cancelled with it.
    world().scheduler().scheduleCall(*this, std::move(call), seconds);
}

void Component::pruneFinishedRoutines() {
    // Finished frames are suspended at their end, never on the stack: safe to destroy.
    std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

bool Component::ownsRoutine(coro::coroutine_handle<> handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Routine& r) { return r.handle().address() == handle.address(); });
}

} // namespace lg
