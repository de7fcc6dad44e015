#pragma once

#include "engine/core/Coro.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace lg {

class Component;

// A timed sequence: a coroutine member function of a component.
//
//   Routine Making::BBQMaking() { co_await wait(0.5); ... }
//   startRoutine(BBQMaking());
//
// It may co_await a wait(seconds), an until(condition) or a tween (engine/tween/Tween.h).
//
// It does not run until handed to Component::startRoutine, which runs it synchronously up
// to its first co_await and then keeps it; the owning component destroys it, never resumed,
// when the component or its node goes. Move-only.
class Routine {
  public:
    struct promise_type {
        // Set by Component::startRoutine: awaiters resume the routine through its owner.
        Component* owner = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

} // namespace lg
