#pragma once

#include "engine/core/Math.h"
#include "engine/core/NodeHandle.h"

#include <cstdint>
#include <vector>

namespace lg {

// One thing that can be done now by keys or a switch, and how a finger does it.
struct SwitchTarget {
    enum class Kind {
        Press, // a button: a tap at `press`
        Swipe, // a dish beside the middle: the carousel is swiped along `way` (from, to)
        Carry, // an item of the station to take: chosen, its target is offered next
        Drop,  // where the carried item goes: it is moved there along `way`, the hint's path
        Rub,   // a piece to rub or cheese to grate: rubbed to and fro while the switch is held
    };

    Kind kind = Kind::Press;
    NodeHandle node; // the button, the dish or the item (for Drop: the item carried)
    Rect area{};     // what the highlight rings
    Vec2 press{};    // where the finger goes down
    std::vector<Vec2> way;

    // The highlight knows a target by this: the same thing keeps it from frame to frame.
    std::uint64_t id() const {
        return (static_cast<std::uint64_t>(node.id()) << 1) | (kind == Kind::Drop ? 1 : 0);
    }
};

} // namespace lg
