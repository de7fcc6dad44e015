#pragma once

#include "app/AppHost.h"
#include "app/CommandLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lg {

class Log;

namespace platform {
class PhotoStore;
class PrefsBackend;
} // namespace platform

// What one build of the game stands on. The native one (app/HostChoice.cpp) has a window, an
// offscreen context or none, and files; the page (app/web/HostChoice.cpp) has its canvas and
// the browser's storage only, so neither links the other's classes.
namespace hostChoice {

// The host the options ask for; nullptr after an error line saying why.
std::unique_ptr<AppHost> open(const AppOptions& options, Log& log);
// Where the preferences live: the file the options name, memory for a test or screenshot run
// (`forTest`), else the player's own place. `filePath` is set when they live in a file.
std::unique_ptr<platform::PrefsBackend> prefs(const AppOptions& options, bool forTest, std::string& filePath,
                                              Log& log);
// The plates' photos: beside the preference file when there is one, else the build's own.
std::unique_ptr<platform::PhotoStore> photos(const std::string& prefsFilePath, Log& log);
// Writes a screenshot (RGBA8, top row first) as a PNG file; an error naming it, or empty.
std::string saveScreenshot(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                           int height);

} // namespace hostChoice

} // namespace lg
