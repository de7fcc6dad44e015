#pragma once

#include <functional>

namespace lg::platform {

// One tab of the page plays at a time, so that two tabs never write the preferences and the
// photos over each other (the last writer's preferences would win, and two plates would get
// one photo name). Before the game starts the page takes the browser's lock "littlegrill".
// While another tab holds it, the page shows its picture of the game playing elsewhere; its
// play button asks that tab to let go (over a BroadcastChannel: the tab stops its game, lets
// its last photo writes finish and releases the lock) and starts the game here once it has.
// A tab that does not answer within a few seconds (frozen in the background) has the lock
// taken from it, and stops as soon as it runs again. Without Web Locks (an old browser, or a
// page on plain http from another machine, which is no secure context) the tabs ask each
// other over the channel instead: a new tab plays unless a playing tab answers within a
// moment. With neither, the game starts at once.
class TabLock {
  public:
    using Action = std::function<void()>;

    // Calls `start` once this tab holds the lock, and `stop` when another tab takes it over.
    static void play(Action start, Action stop);
    // The game is over in this tab: the lock goes once its photo writes are done.
    static void release();
};

} // namespace lg::platform
