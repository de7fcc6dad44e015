/*
 * Tests an address by its scheme first and only then puts the opening behind the grown-up gate, so
 * a refused address never reaches the check.
 */
#include "game/outside/WayOut.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/outside/GrownUpGate.h"

namespace lg {

bool WayOut::isOpenableAddress(const std::string& address) {
    for (const std::string scheme : {"https://", "market://"})
        if (address.compare(0, scheme.size(), scheme) == 0 && address.size() > scheme.size()) return true;
    return false;
}

void WayOut::open(World& world, const std::string& address) {
    if (!isOpenableAddress(address)) {
        world.log().error("not opening \"" + address + "\": not an https:// or market:// address");
        return;
    }
    // The address is copied into the callback, which may run after open() has returned; the world
    // is only referenced and must still exist then.
    GrownUpGate::ask(world, [&world, address] {
        world.log().info("opening " + address);
        device::openUrl(world, address);
    });
}

} // namespace lg
