#pragma once

#include <string_view>

namespace lg {

class Finger;
class Node;
class World;

// Buttons the built-in player presses, found by name among the active objects.
namespace taps {

// The node when it is active and its button can take a press now; nullptr otherwise.
Node* pressable(World& world, std::string_view name);
// Taps the named button when it can take a press; false when it cannot.
bool tapIfPressable(World& world, Finger& finger, std::string_view name);

} // namespace taps
} // namespace lg
