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
    lg::AdSettings ads;
    const std::string adsError = lg::AdSettings::load(base, path, ads);
    if (!adsError.empty() && adsError.rfind(path + ": ", 0) != 0) std::abort();
    lg::PageLinks pages;
    const std::string pagesError = lg::PageLinks::load(base, path, pages);
    if (!pagesError.empty() && pagesError.rfind(path + ": ", 0) != 0) std::abort();
    // Whatever is taken can only be opened as a web or store page.
    if (pagesError.empty() &&
        (!lg::WayOut::isOpenableAddress(pages.storePage) || !lg::WayOut::isOpenableAddress(pages.webPage)))
        std::abort();
    return 0;
}
