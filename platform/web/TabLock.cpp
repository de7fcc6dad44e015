#include "platform/web/TabLock.h"

#include <emscripten.h>
#include <utility>

namespace lg::platform {

namespace {

TabLock::Action startGame;
TabLock::Action stopGame;

// The page's side, kept on Module.lgTab. A page that reloads to play here again says so in
// sessionStorage, so that it asks for the lock instead of giving way to the tab that has it.
// Messages on the channel "littlegrill": "hand-over" (play here, please), and for browsers
// without Web Locks also "who-plays", answered by the playing tab's "playing", and that tab's
// "let-go" once it has stopped and its writes are done.
EM_JS(void, tabClaim, (), {
    var tab = Module['lgTab'] = {playing : false, played : false, release : null};
    var body = document.body;
    var lockName = 'littlegrill';
    var againKey = 'littlegrill.playHere';
    var patienceMs = 4000;
    var answerMs = 300;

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
    var channel = typeof BroadcastChannel == 'function' ? new BroadcastChannel(lockName) : null;
    if (!navigator.locks && !channel) {
        Module['_lg_web_tab_start']();
        return;
    }

    var start = function(release) {
        body.classList.remove('elsewhere');
        tab.release = release;
        tab.playing = true;
        Module['_lg_web_tab_start']();
    };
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

    // With Web Locks the browser keeps the one holder.
    var hold = function(lock) {
        if (!lock) {
            body.classList.add('elsewhere');
            return;
        }
        return new Promise(start);
    };
    // The lock was taken from this tab (or, when it was not playing, a wait for it given up):
    // it must not write again.
    var lost = function() {
        tab.release = null;
        stopHere();
    };
    var claimLock = function(ask) {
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

    // Without them (a page that is no secure context) the tabs ask each other.
    var heard = {};
    var letGoByMessage = function() {
        channel.postMessage('let-go');
    };
    var claimByAsking = function(ask) {
        heard = {};
        var started = false;
        var startOnce = function() {
            if (started) return;
            started = true;
            heard = {};
            start(letGoByMessage);
        };
        channel.postMessage(ask ? 'hand-over' : 'who-plays');
        var answered = function() {
            if (!heard.playing || heard.letGo) {
                startOnce();
                return;
            }
            if (!ask) {
                body.classList.add('elsewhere');
                return;
            }
            heard.waiting = startOnce;
            setTimeout(startOnce, patienceMs);
        };
        setTimeout(answered, answerMs);
    };

    var onMessage = function(message) {
        if (message.data == 'who-plays' && tab.playing) channel.postMessage('playing');
        if (message.data == 'hand-over' && tab.playing) {
            channel.postMessage('playing');
            stopHere();
            tab.letGo();
        }
        if (message.data == 'playing') heard.playing = true;
        if (message.data == 'let-go') {
            heard.letGo = true;
            if (heard.waiting) heard.waiting();
        }
    };
    if (channel) channel.onmessage = onMessage;
    var claim = navigator.locks ? claimLock : claimByAsking;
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
