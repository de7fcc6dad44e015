// The --settings file against any text: its ad settings and page addresses over the shipped
// settings.json.

#include "game/ads/AdSettings.h"
#include "game/flow/PageLinks.h"
#include "game/outside/WayOut.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string base = lg::fuzz::assetFolder() + "/settings.json";
    const std::string path = lg::fuzz::writeScratch("settings.json", data, size);
    const lg::Result<lg::AdSettings> ads = lg::AdSettings::load(base, path);
    if (!ads && ads.error().file != path) std::abort();
    const lg::Result<lg::PageLinks> pages = lg::PageLinks::load(base, path);
    if (!pages && pages.error().file != path) std::abort();
    // Whatever is taken can only be opened as a web or store page.
    if (pages &&
        (!lg::WayOut::isOpenableAddress(pages->storePage) || !lg::WayOut::isOpenableAddress(pages->webPage)))
        std::abort();
    return 0;
}
