/*
 * Looks the scene's grown-up check up by node name and hands it the action to run; without a check
 * the action is dropped, so a way out stays shut.
 */
#include "game/outside/GrownUpGate.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

#include <utility>

namespace lg {

void GrownUpGate::ask(World& world, std::function<void()> then) {
    Node* holder = world.find(kNodeName);
    GrownUpGate* gate = holder ? holder->get<GrownUpGate>() : nullptr;
    if (!gate) {
        world.log().error("no grown-up check in scene \"" + world.currentSceneName() + "\": nothing done");
        return;
    }
    gate->request(std::move(then));
}

} // namespace lg
