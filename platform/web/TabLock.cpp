#include "platform/web/TabLock.h"

#include <emscripten.h>
#include <utility>

namespace lg::platform {

namespace {

TabLock::Action startGame;
TabLock::Action stopGame;

// The page's side, kept on Module.lgTab. A page that reloads to play here again says so in
// sessionStorage, so that it asks for the lock instead of giving way to the tab that has it.
EM_JS(void, tabClaim, (), {
    var tab = Module['lgTab'] = {playing : false, played : false, release : null};
    var body = document.body;
    var lockName = 'littlegrill';
    var againKey = 'littlegrill.playHere';
    var patienceMs = 4000;

    var asked = false;
    try {
        asked = sessionStorage.getItem(againKey) == '1';
        sessionStorage.removeItem(againKey);
    } catch (e) {
    }
    // Back at the main menu, in this tab, whoever plays now.
    Module['lgPlayHereAgain'] = function() {
        try {
            sessionStorage.setItem(againKey, '1');
        } catch (e) {
        }
        location.replace(location.pathname);
    };
    if (!navigator.locks) {
        Module['_lg_web_tab_start']();
        return;
    }
    var channel = typeof BroadcastChannel == 'function' ? new BroadcastChannel(lockName) : null;

    var stopHere = function() {
        if (!tab.playing) return;
        tab.playing = false;
        tab.played = true;
        Module['_lg_web_tab_stop']();
        body.classList.add('elsewhere');
    };
    // The lock is let go once every photo write made so far has finished: a readwrite
    // transaction starts only after those before it.
    tab.letGo = function() {
        var release = tab.release;
        tab.release = null;
        if (!release) return;
        var db = Module['lgPhotoDb'];
        if (!db) {
            release();
            return;
        }
        var done = function() {
            db.close();
            release();
        };
        try {
            var settled = db.transaction('plates', 'readwrite');
            settled.oncomplete = settled.onabort = settled.onerror = done;
        } catch (e) {
            done();
        }
    };
    var hold = function(lock) {
        if (!lock) {
            body.classList.add('elsewhere');
            return;
        }
        body.classList.remove('elsewhere');
        return new Promise(function(release) {
            tab.release = release;
            tab.playing = true;
            Module['_lg_web_tab_start']();
        });
    };
    // The lock was taken from this tab (or, when it was not playing, a wait for it given up):
    // it must not write again.
    var lost = function() {
        tab.release = null;
        stopHere();
    };
    var claim = function(ask) {
        if (!ask) {
            navigator.locks.request(lockName, {ifAvailable : true}, hold).catch(lost);
            return;
        }
        if (channel) channel.postMessage('hand-over');
        var waiting = new AbortController();
        var takeIt = function() {
            waiting.abort();
            navigator.locks.request(lockName, {steal : true}, hold).catch(lost);
        };
        var impatient = setTimeout(takeIt, patienceMs);
        var granted = function(lock) {
            clearTimeout(impatient);
            return hold(lock);
        };
        navigator.locks.request(lockName, {signal : waiting.signal}, granted).catch(lost);
    };
    var asksToLetGo = function(message) {
        if (message.data != 'hand-over' || !tab.playing) return;
        stopHere();
        tab.letGo();
    };
    if (channel) channel.onmessage = asksToLetGo;
    var playHere = function() {
        if (tab.played) {
            Module['lgPlayHereAgain']();
            return;
        }
        body.classList.remove('elsewhere');
        claim(true);
    };
    var picture = document.getElementById('elsewhere');
    if (picture) picture.addEventListener('click', playHere);
    claim(asked);
});

EM_JS(void, tabRelease, (), {
    var tab = Module['lgTab'];
    if (!tab || !tab.letGo) return;
    tab.playing = false;
    tab.played = true;
    tab.letGo();
});

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lg_web_tab_start() {
    if (startGame) startGame();
}

EMSCRIPTEN_KEEPALIVE void lg_web_tab_stop() {
    if (stopGame) stopGame();
}

} // extern "C"

void TabLock::play(Action start, Action stop) {
    startGame = std::move(start);
    stopGame = std::move(stop);
    tabClaim();
}

void TabLock::release() {
    tabRelease();
}

} // namespace lg::platform
