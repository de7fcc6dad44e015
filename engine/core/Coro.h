#pragma once

// Emscripten's older libc++ ships coroutines only under <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace lg::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace lg::coro
#else
#include <experimental/coroutine>
namespace lg::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace lg::coro
#endif
