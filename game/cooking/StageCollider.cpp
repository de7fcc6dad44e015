/*
 * Finds an item's box colliders by their on/off state in component order, and from that switches
 * one on or removes one.
 */
#include "game/cooking/StageCollider.h"

#include "engine/core/Node.h"
#include "engine/input/BoxCollider.h"
#include "game/cooking/PressArea.h"

namespace lg::station {

namespace {

BoxCollider* firstCollider(Node& item, bool enabled) {
    for (Component* component : item.components())
        if (auto* collider = dynamic_cast<BoxCollider*>(component);
            collider && collider->enabled() == enabled)
            return collider;
    return nullptr;
}

} // namespace

void enableStageCollider(Node& item) {
    // A repeated call stops here, so it never switches on the collider of a later stage as well.
    if (firstCollider(item, true)) return;
    if (BoxCollider* collider = firstCollider(item, false)) {
        // Fitted while still off, so the collider takes presses only at its final size.
        fitPressArea(item, *collider);
        collider->setEnabled(true);
    }
}

void removeStageCollider(Node& item) {
    BoxCollider* collider = firstCollider(item, true);
    if (!collider) collider = firstCollider(item, false);
    if (collider) collider->remove();
}

} // namespace lg::station
