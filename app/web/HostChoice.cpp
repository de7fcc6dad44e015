#include "app/HostChoice.h"

#include "app/web/WebHost.h"
#include "engine/core/Log.h"
#include "platform/web/IndexedDbShelf.h"
#include "platform/web/LocalStoragePrefs.h"

namespace lg::hostChoice {

// The page refuses the options that would ask for anything else (QueryArgs): no headless run,
// no screenshot, no preference file.

std::unique_ptr<AppHost> open(const AppOptions&, Log&) {
    return std::make_unique<WebHost>();
}

std::unique_ptr<platform::PrefsBackend> prefs(const AppOptions&, bool, std::string&, Log&) {
    return std::make_unique<platform::LocalStoragePrefs>();
}

// Starts reading the photos kept on earlier visits; what the browser's storage refuses is an
// error line.
std::unique_ptr<platform::PhotoStore> photos(const std::string&, Log& log) {
    return std::make_unique<platform::LastingPhotoStore>(
        std::make_unique<platform::IndexedDbShelf>(), [&log](const std::string& line) { log.error(line); });
}

std::string saveScreenshot(const std::string& path, const std::vector<std::uint8_t>&, int, int) {
    return path + ": a page writes no files";
}

} // namespace lg::hostChoice
