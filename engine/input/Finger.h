#pragma once

#include "engine/core/Math.h"

#include <deque>
#include <functional>
#include <vector>

namespace lg {

class World;

// A scripted finger (the built-in player's, and the gestures a switch or key sets off): a queue
// of strokes, played one frame at a time through the input's scripted pointer, so every touch
// goes through the same dispatch as a real one.
class Finger {
  public:
    // Where the finger is on frame i of a stroke (0-based), in world units.
    using Path = std::function<Vec2(int frame)>;
    // Ends a stroke early (checked after each of its frames).
    using Until = std::function<bool()>;

    struct Stroke {
        Path path;
        bool down = false;
        int frames = 1;
        Until until;
        bool back = false; // the back key goes down in the stroke's first frame
    };

    void add(Stroke stroke) { strokes_.push_back(std::move(stroke)); }
    bool busy() const { return !strokes_.empty(); }
    void clear() { strokes_.clear(); }
    // Plays this frame of the current stroke; lifts the finger when there is none.
    void advance(World& world);
    // Gives the pointer back to the platform (the finger stays lifted).
    void release(World& world);

    // Ready-made gestures.
    void tap(Vec2 at);
    // Press at `from`, move to `to` over `seconds`, hold a moment, lift.
    void drag(Vec2 from, Vec2 to, float seconds);
    // Press at the way's start, move along it over `seconds` at an even pace, hold, lift.
    void follow(std::vector<Vec2> way, float seconds);
    // Press at `at`, move to and fro about it (`swing` each way, `hertz` swings a second)
    // until `done` or `maxSeconds`, lift.
    void rub(Vec2 at, Vec2 swing, float hertz, float maxSeconds, Until done);
    // A rub whose middle travels from `from` to `to` in its first half and stays there.
    void scrub(Vec2 from, Vec2 to, Vec2 swing, float hertz, float maxSeconds, Until done);
    // Press and keep still for `seconds`, lift.
    void longPress(Vec2 at, float seconds);
    // `taps` taps as fast as frames go: one frame down, one up.
    void burst(Vec2 at, int taps);
    // The back key, with the finger up.
    void pressBack();
    // Nothing for `seconds`, the finger up.
    void rest(float seconds);

    Vec2 position() const { return position_; }
    bool down() const { return down_; }

  private:
    void hold(Vec2 at, bool down, int frames);

    std::deque<Stroke> strokes_;
    int frame_ = 0;
    Vec2 position_{};
    bool down_ = false;
};

} // namespace lg
