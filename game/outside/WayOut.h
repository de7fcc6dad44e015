#pragma once

#include <string>

namespace lg {

class World;

// The one way out of the game: an address opened in the browser once a grown-up has passed
// the scene's check. Only https and market addresses are opened, so a changed settings file
// can never make the game open a local file or start another program.
struct WayOut {
    [[nodiscard]] static bool isOpenableAddress(const std::string& address);
    // Logs "opening <address>" and opens it once a grown-up has passed. An address that is
    // not openable opens nothing (an error line says why).
    static void open(World& world, const std::string& address);
};

} // namespace lg
