#include "game/flow/BgSoundController.h"

#include "engine/core/Node.h"
#include "game/flow/AccessOptions.h"

namespace lg {

BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::describe(FieldList<BgSoundController>& /*f*/) {}

void BgSoundController::awake() {
    if (instance && instance != this) {
        // The copy that came with a scene loaded again: the first tune plays on.
        node().destroy();
        return;
    }
    instance = this;
    node().markSurvivesSceneLoad();
    // The first scene of a launch puts the play settings a grown-up chose in force.
    AccessOptions::current(world()).apply(world());
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace lg
