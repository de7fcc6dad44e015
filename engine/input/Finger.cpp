/*
 * Plays scripted touches from a queue of strokes. The gesture methods only append strokes;
 * advance(), called once a frame, samples the front stroke's path, hands the result to the input
 * as its scripted pointer and drops the stroke when it is done. Strokes that stay in place read
 * the last position when they are played, so they follow on from whatever came before.
 */
#include "engine/input/Finger.h"

#include "engine/core/Way.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace lg {

namespace {

// Strokes are counted in frames of this length and advance() looks at no clock, so at another
// frame rate a gesture takes more or less time.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kTwoPi = 6.2831853f;

// Half a second gives 30 frames. The minimum of 1 keeps the paths from dividing by zero.
int framesFor(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

// Eased in and out, as a hand speeds up and slows down.
float smoothStep(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace

void Finger::advance(World& world) {
    if (!strokes_.empty()) {
        Stroke& stroke = strokes_.front();
        position_ = stroke.path(frame_);
        down_ = stroke.down;
        if (stroke.back && frame_ == 0) world.input().pressScriptedBack();
        ++frame_;
        // The condition is asked after the frame has been played, so a stroke whose condition
        // already holds still gets one frame.
        if (frame_ >= stroke.frames || (stroke.until && stroke.until())) {
            // This destroys the stroke, so the reference to it must not be used from here on.
            strokes_.pop_front();
            frame_ = 0;
        }
    } else {
        down_ = false;
    }
    // Sent with an empty queue too: the pointer stays scripted, and lifted, until release(). The
    // camera converts anew each frame.
    world.input().setScriptedPointer(Input::ScriptedPointer{down_, world.camera().worldToScreen(position_)});
}

void Finger::release(World& world) {
    strokes_.clear();
    frame_ = 0;
    down_ = false;
    world.input().setScriptedPointer(std::nullopt);
}

void Finger::hold(Vec2 at, bool down, int frames) {
    add({[at](int) { return at; }, down, frames, {}});
}

void Finger::tap(Vec2 at) {
    // The finger first appears lifted at the spot, then presses.
    hold(at, false, 2);
    hold(at, true, 6);
    hold(at, false, 3);
}

void Finger::drag(Vec2 from, Vec2 to, float seconds) {
    int frames = framesFor(seconds);
    hold(from, false, 2);
    hold(from, true, 4);
    // Counting from i + 1 puts the last frame exactly on `to`; of 30 frames, i = 14 is halfway.
    add({[from, to, frames](int i) { return from + (to - from) * smoothStep(float(i + 1) / float(frames)); },
         true,
         frames,
         {}});
    hold(to, true, 6);
    hold(to, false, 3);
}

void Finger::follow(std::vector<Vec2> way, float seconds) {
    if (way.empty()) return;
    const int frames = framesFor(seconds);
    // Both ends are copied before the way is moved into the path below.
    const Vec2 from = way.front();
    const Vec2 to = way.back();
    hold(from, false, 2);
    hold(from, true, 4);
    add({[way = std::move(way), frames](int i) {
             return pointAlong(way, smoothStep(float(i + 1) / float(frames)));
         },
         true,
         frames,
         {}});
    hold(to, true, 6);
    hold(to, false, 3);
}

void Finger::rub(Vec2 at, Vec2 swing, float hertz, float maxSeconds, Until done) {
    scrub(at, at, swing, hertz, maxSeconds, std::move(done));
}

void Finger::scrub(Vec2 from, Vec2 to, Vec2 swing, float hertz, float maxSeconds, Until done) {
    const int frames = framesFor(maxSeconds);
    hold(from, false, 2);
    hold(from, true, 4);
    add({[from, to, swing, hertz, frames](int i) {
             float phase = kTwoPi * hertz * float(i + 1) * kFrameSeconds;
             // Reaches 1 at half the frames: with 120, at i = 59.
             float travelled = std::min(1.0f, 2.0f * float(i + 1) / float(frames));
             return from + (to - from) * travelled + swing * std::sin(phase);
         },
         true, frames, std::move(done)});
    // Lifted where the finger is, wherever the stroke ended.
    add({[this](int) { return position_; }, true, 3, {}});
    add({[this](int) { return position_; }, false, 3, {}});
}

void Finger::longPress(Vec2 at, float seconds) {
    hold(at, false, 2);
    hold(at, true, framesFor(seconds));
    hold(at, false, 2);
}

void Finger::burst(Vec2 at, int taps) {
    hold(at, false, 1);
    for (int i = 0; i < taps; ++i) {
        hold(at, true, 1);
        hold(at, false, 1);
    }
}

void Finger::pressBack() {
    // The path captures this Finger, so a copy's queued strokes would still read the original's
    // position.
    add({[this](int) { return position_; }, false, 2, {}, true});
}

void Finger::rest(float seconds) {
    add({[this](int) { return position_; }, false, framesFor(seconds), {}});
}

} // namespace lg
