#pragma once

#include <string>

namespace lg {

class World;

// The two addresses the main menu opens in the browser: the game's page in the app store
// (rate) and the studio's web page, which also carries the full privacy notice. They are
// the "pages" object of settings.json:
//
//   "pages": {"storePage": "market://details?id=...", "webPage": "https://..."}
//
// Only https and market addresses are taken, so a changed file can never make the game
// open a local file or start another program.
struct PageLinks {
    static constexpr const char* kSettingsFile = "settings.json";

    std::string storePage;
    std::string webPage;

    // "" or the first problem as "<file>: <place>: <what is wrong>" (place: line:column or a
    // JSON pointer); `out` changes only when the file is good.
    static std::string load(const std::string& path, PageLinks& out);
    // The addresses of the asset folder's settings; a problem is logged, and its address
    // stays empty.
    static PageLinks read(World& world);
    static bool isOpenableAddress(const std::string& address);
    // The one way out of the game: once a grown-up has passed the scene's check, logs
    // "opening <address>" and opens it. An address that is not openable opens nothing.
    static void open(World& world, const std::string& address);
};

} // namespace lg
