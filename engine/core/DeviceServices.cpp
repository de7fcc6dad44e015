/*
 * Forwards each request straight to the world's device, adding no checks and keeping no state of
 * its own.
 */
#include "engine/core/DeviceServices.h"

#include "engine/core/World.h"
#include "platform/Platform.h"

namespace lg::device {

bool internetReachable(const World& world) {
    return world.device().internetReachable();
}

void openUrl(World& world, const std::string& url) {
    world.device().openUrl(url);
}

void quit(World& world) {
    world.device().requestQuit();
}

} // namespace lg::device
