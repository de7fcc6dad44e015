#pragma once

#include "game/access/SwitchTarget.h"

#include <vector>

namespace lg {

class World;

namespace switchtargets {

// What can be done now, in scanning order:
// - at the cooking station, the items of the stage (while one is carried: its target, then
//   the item itself to put it back) and the buttons of the stage (the sauce cover, next);
// - on the dish selection, the buttons and the dishes beside the middle one (a swipe);
// - anywhere else, the buttons that take a press now, row by row: not those a panel lies
//   over, nor a backdrop that fills the screen (the back key does what it does).
// An item is offered where a press lands on it, so nothing lying over it takes the press.
std::vector<SwitchTarget> targetsNow(World& world, const SwitchTarget* carried);

// The area an item or button shows: its sprite's box, else its collider's.
Rect areaOf(const Node& node);

} // namespace switchtargets
} // namespace lg
