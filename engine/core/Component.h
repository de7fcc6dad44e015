#pragma once

#include "engine/core/ComponentHandle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lg {

class Node;
class World;
class RoutineHandle;

// A behaviour attached to one node. Override the hooks you need; the world calls them in
// the frame order of docs/architecture.md. Every hook runs on the main thread.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    World& world() const;
    ComponentId id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, not removed, and its node active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool removed() const { return removed_; }
    // Not removed and its node not about to be destroyed: it may still get events.
    bool live() const;

    // Shorthand for node().removeComponent(*this).
    void remove();

    // --- hooks ---------------------------------------------------------------------------
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    // Where the node has no box collider, the pointer lands on its sprite while this says so
    // (a pressable button).
    virtual bool takesPointerOnSprite() const { return false; }
    // A press a little beyond the node's hit area reaches it too while the input grants a
    // reach (bigger touch areas: Input::setPressReach) (a pressable button).
    virtual bool takesPressesNearby() const { return false; }

    // --- timed sequences and delayed calls -----------------------------------------------
    // Awaitable returned by wait(): resumes in the first frame whose game time has passed
    // the start time plus `seconds` (within a micro-second).
    struct Wait {
        Component* owner;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(coro::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    Wait wait(double seconds) { return Wait{this, seconds}; }
    // Awaitable returned by until(): goes on at once when the condition holds, otherwise in
    // frame step 5 of the first later frame in which it holds (tested once per frame).
    struct Until {
        Component* owner;
        std::function<bool()> condition;
        bool await_ready() const { return condition(); }
        void await_suspend(coro::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    Until until(std::function<bool()> condition) { return Until{this, std::move(condition)}; }

    // Runs the routine now up to its first co_await and keeps it until it ends. A removed
    // component, or one whose node is being destroyed, drops it unstarted. Routines keep
    // running while the component is disabled or its node inactive.
    RoutineHandle startRoutine(Routine routine);
    // Destroys every routine of this component without resuming it.
    void stopAllRoutines();
    std::size_t runningRoutines() const;
    // Resumes one of its routines (by its promise's id) where it waits on something of a
    // layer above (a tween's end); nothing when that routine, or this component, has
    // stopped since.
    void resumeRoutineWaiting(std::uint64_t routineId);

    // Calls a member function after `seconds`, unless this component goes first.
    template <class C> void invoke(void (C::*method)(), double seconds) {
        C* self = static_cast<C*>(this);
        invokeCall([self, method] { (self->*method)(); }, seconds);
    }
    void cancelInvokes();

  private:
    friend class Node;
    friend class World;
    friend class Scheduler;
    friend class RoutineHandle;
    void stopRoutine(std::uint64_t id);
    bool hasRoutine(std::uint64_t id) const;
    std::vector<Routine>::const_iterator findRoutine(std::uint64_t id) const;
    void invokeCall(std::function<void()> call, double seconds);
    void pruneFinishedRoutines();
    bool ownsRoutine(coro::coroutine_handle<> handle) const;
    void resumeRoutine(coro::coroutine_handle<> handle);
    // awake() once, then onEnable() when it is enabled and not yet told so.
    void wake();
    void notifyDisabled();

    Node* node_ = nullptr;
    ComponentId id_;
    bool enabled_ = true;
    bool removed_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // onEnable() ran and no onDisable() since
    int runningRoutineDepth_ = 0; // > 0 while one of its routines executes
    std::uint64_t attachedFrame_ = 0;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<Routine> routines_;
};

// One routine of a component, returned by startRoutine: stop() ends just that one. Empty
// (and harmless) once the routine has ended or its component has gone.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(const Component* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    // Destroys the routine without resuming it, like stopAllRoutines() does with all.
    void stop() const;
    bool running() const;

  private:
    ComponentHandle<Component> owner_;
    std::uint64_t id_ = 0;
};

} // namespace lg
