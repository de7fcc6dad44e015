#pragma once

#include "engine/core/Result.h"

#include <optional>
#include <string>

namespace lg {

class World;

// The two addresses the main menu opens in the browser: the game's page in the app store
// (rate) and the studio's web page, which also carries the full privacy notice. They are
// the "pages" object of settings.json:
//
//   "pages": {"storePage": "market://details?id=...", "webPage": "https://..."}
//
// Only addresses the way out opens (WayOut::isOpenableAddress) are taken.
struct PageLinks {
    static constexpr const char* kSettingsFile = "settings.json";

    std::string storePage;
    std::string webPage;

    // Reads `basePath`, which must give both addresses, then `overridePath` (when not empty),
    // whose keys replace those of the base and are checked the same way. The addresses, or
    // the first problem with its file and place (line:column or a JSON pointer).
    [[nodiscard]] static Result<PageLinks> load(const std::string& basePath, const std::string& overridePath);
    // What the game read at start-up (settings.json and --settings).
    [[nodiscard]] static std::optional<PageLinks>& given();
    // The addresses read at start-up, else those of the asset folder's settings (a test
    // world): a problem there is logged, and its address stays empty.
    [[nodiscard]] static PageLinks read(World& world);
};

} // namespace lg
