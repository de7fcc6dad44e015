/*
 * Turns the parsed options into the objects a run stands on: a host, a preference store, a photo
 * store and the screenshot's file. The path that prefs() leaves in `filePath` is what photos()
 * decides by, so the preferences are chosen first.
 */
#include "app/HostChoice.h"

#include "app/HeadlessHost.h"
#include "app/PngFile.h"
#include "engine/core/Log.h"
#include "platform/headless/FilePhotoStore.h"
#include "platform/headless/FilePrefs.h"
#include "platform/headless/MemoryPhotoStore.h"
#include "platform/headless/MemoryPrefs.h"

#if LG_HAVE_DESKTOP
#include "app/DesktopHost.h"
#endif

#include <filesystem>

namespace lg::hostChoice {

std::unique_ptr<AppHost> open(const AppOptions& options, Log& log) {
    // A screenshot needs real pixels, which the headless renderer never draws, so --headless
    // together with a screenshot goes on to the desktop host, opened offscreen.
    if (options.headless && !options.takesScreenshot())
        return std::make_unique<HeadlessHost>(options.width, options.height);
#if LG_HAVE_DESKTOP
    auto desktop = std::make_unique<DesktopHost>(
        DesktopHost::Options{options.width, options.height, options.takesScreenshot()});
    if (desktop->ok()) return desktop;
    log.error(
        (options.takesScreenshot() ? "no GL context for the screenshot: " : "the game window cannot open: ") +
        desktop->error());
#else
    log.error("this build has no window and no GL drawing; run it with --headless");
#endif
    return nullptr;
}

std::unique_ptr<platform::PrefsBackend> prefs(const AppOptions& options, bool forTest, std::string& filePath,
                                              Log& log) {
    // A file named in the options wins even in a test run, because it is looked at before
    // `forTest`.
    if (!options.prefsPath.empty()) {
        filePath = options.prefsPath;
        return platform::filePrefs(filePath);
    }
    // Test and screenshot runs must not touch the player's own settings.
    if (forTest) return platform::memoryPrefs();
#if LG_HAVE_DESKTOP
    if (std::string path = DesktopHost::preferencePath(); !path.empty()) {
        filePath = path;
        return platform::filePrefs(path);
    }
#endif
    // `filePath` stays as the caller passed it; left empty, it makes photos() keep the pictures in
    // memory too.
    log.warning("there is no folder for the game's settings; they last for this run only");
    return platform::memoryPrefs();
}

std::unique_ptr<platform::PhotoStore> photos(const std::string& prefsFilePath, Log&) {
    if (prefsFilePath.empty()) return std::make_unique<platform::MemoryPhotoStore>();
    // "/home/me/prefs.json" gives "/home/me/plates"; a bare "prefs.json" has no parent, so the
    // folder is "plates" under the working directory.
    const std::filesystem::path beside = std::filesystem::path(prefsFilePath).parent_path() / "plates";
    return std::make_unique<platform::FilePhotoStore>(beside.string());
}

std::string saveScreenshot(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                           int height) {
    return writePng(path, rgba, width, height);
}

} // namespace lg::hostChoice
