/*
 * Puts the SDL platform behind the AppHost interface, for a window or an offscreen screenshot run.
 * The constructor translates the options and creates the platform; ok() must be checked before the
 * devices are used, and most other calls pass straight through.
 */
#include "app/DesktopHost.h"

#include "engine/core/Log.h"
#include "platform/desktop/SdlPlatform.h"
#include "platform/headless/SilentAudioDevice.h"

namespace lg {

namespace {

platform::SdlPlatform::Options platformOptions(const DesktopHost::Options& options) {
    platform::SdlPlatform::Options o;
    o.width = options.width;
    o.height = options.height;
    o.offscreen = options.offscreen;
    // Screenshots are silent; a window plays sound.
    o.sound = !options.offscreen;
    return o;
}

} // namespace

DesktopHost::DesktopHost(const Options& options)
    : platform_(std::make_unique<platform::SdlPlatform>(platformOptions(options))) {}

// Defaulted here because deleting platform_ needs the full SdlPlatform type.
DesktopHost::~DesktopHost() = default;

bool DesktopHost::ok() const {
    return platform_->ok();
}
std::string DesktopHost::error() const {
    return platform_->error();
}

platform::Renderer& DesktopHost::renderer() {
    return platform_->renderer();
}
platform::AudioDevice& DesktopHost::audio() {
    return platform_->audio();
}
platform::Device& DesktopHost::device() {
    return platform_->device();
}
platform::EventSource& DesktopHost::events() {
    return platform_->events();
}

void DesktopHost::present() {
    platform_->present();
}

void DesktopHost::useGameClock(std::function<double()> clock) {
    // Only the silent fallback keeps time itself; OpenAL plays on the sound card's clock.
    if (auto* silent = dynamic_cast<platform::SilentAudioDevice*>(&platform_->audio()))
        silent->setClock(std::move(clock));
}

// The callback keeps a reference, so the log must outlive the device's use of it.
void DesktopHost::useLog(Log& log) {
    platform_->device().setWarn([&log](const std::string& line) { log.warning(line); });
}

std::string DesktopHost::audioWarning() const {
    return platform_->audioWarning();
}

// Needs no open window; the app takes an empty path as no folder for settings.
std::string DesktopHost::preferencePath() {
    return platform::SdlPlatform::preferencePath();
}

} // namespace lg
