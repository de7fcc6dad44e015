/*
 * Looks the button up by name on every call, so a tap goes to where the button is now and is
 * skipped when it cannot be pressed.
 */
#include "game/autoplay/Taps.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/ui/Button.h"

namespace lg::taps {

Node* pressable(World& world, std::string_view name) {
    Node* node = world.find(name);
    const Button* button = node ? node->get<Button>() : nullptr;
    return button && button->pressable() ? node : nullptr;
}

bool tapIfPressable(World& world, Finger& finger, std::string_view name) {
    Node* node = pressable(world, name);
    if (!node) return false;
    finger.tap(node->position().xy());
    return true;
}

} // namespace lg::taps
