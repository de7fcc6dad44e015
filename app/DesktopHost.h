#pragma once

#include "app/AppHost.h"

#include <memory>
#include <string>

namespace lg {

namespace platform {
class SdlPlatform;
}

// An SDL2 window with GL ES drawing, OpenAL sound and mouse or touch input; or, offscreen, a
// hidden window drawing into a framebuffer, silent, for screenshots.
class DesktopHost : public AppHost {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool offscreen = false;
    };

    explicit DesktopHost(const Options& options);
    ~DesktopHost() override;

    // False, with error(), when no window or GL context could be made.
    bool ok() const;
    std::string error() const;

    platform::Renderer& renderer() override;
    platform::AudioDevice& audio() override;
    platform::Device& device() override;
    platform::EventSource& events() override;
    bool hasGpu() const override { return true; }
    void present() override;
    void useGameClock(std::function<double()> clock) override;
    void useLog(Log& log) override;
    std::string audioWarning() const override;

    // The preference file in the user's own folder for the game; empty when there is none.
    static std::string preferencePath();

  private:
    std::unique_ptr<platform::SdlPlatform> platform_;
};

} // namespace lg
