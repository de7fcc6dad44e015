/*
 * Fetches the round's shared record, so callers need only the world.
 */
#include "game/flow/GameManager.h"

#include "engine/core/World.h"

namespace lg {

GameManager& GameManager::Instance(World& world) {
    return world.record<GameManager>();
}

} // namespace lg
