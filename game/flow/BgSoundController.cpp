#include "game/flow/BgSoundController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/options/AccessOptions.h"

namespace lg {

namespace {

// Where the world keeps the music that plays on.
struct MusicSlot {
    BgSoundController* music = nullptr;
};

} // namespace

void BgSoundController::describe(FieldList<BgSoundController>& /*f*/) {}

BgSoundController* BgSoundController::Instance(World& world) {
    return world.record<MusicSlot>().music;
}

void BgSoundController::awake() {
    BgSoundController*& music = world().record<MusicSlot>().music;
    if (music && music != this) {
        // The copy that came with a scene loaded again: the first tune plays on.
        node().destroy();
        return;
    }
    music = this;
    node().markSurvivesSceneLoad();
    // The first scene of a launch puts the play settings a grown-up chose in force, and the
    // calm screen the system asks for where no grown-up chose.
    const AccessOptions options = AccessOptions::current(world());
    options.apply(world());
    if (options.calmScreen) world().log().info("calm screen: on");
}

void BgSoundController::onDestroy() {
    BgSoundController*& music = world().record<MusicSlot>().music;
    if (music == this) music = nullptr;
}

} // namespace lg
