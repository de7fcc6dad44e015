#pragma once

#include "engine/core/Math.h"

namespace lg {

// The to-and-fro test of the rubbing and grating controllers: a reference position is taken
// in one drag frame, and a later frame counts as a movement when the object has left it.
// So at most every second drag frame makes progress, and holding still makes none.
struct MovementTest {
    int a = 0;   // 1 while a reference position is held
    Vec3 cpos{}; // the reference position

    // Run at the start of a drag frame, before the object moves.
    void check(Vec3 current) {
        if (a == 0) {
            cpos = current;
            a = 1;
        }
        if ((cpos - current).length() >= kTolerance) a = 0;
    }
    // After the object has moved: does this frame make progress?
    bool progress() const { return a == 0; }

    static constexpr float kTolerance = 0.00001f;
};

} // namespace lg
