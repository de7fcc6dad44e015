#pragma once

namespace lg {

class Node;

// An item of the station takes presses only while one of its stages needs it. It carries one
// box collider per stage in which it is dragged, all switched off in the scene; the controller
// of a stage switches one on when it is attached and takes it away when its work is done, so
// a finished item never lies over an unfinished one and swallows the presses meant for it.
namespace station {

// Switches on the first collider that is off, unless one is on already, with its press area
// fitted to the item's drawing (PressArea.h).
void enableStageCollider(Node& item);
// Takes away the collider that is on (the first one, if none is).
void removeStageCollider(Node& item);

} // namespace station
} // namespace lg
