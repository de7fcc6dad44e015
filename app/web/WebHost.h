#pragma once

#include "app/AppHost.h"

#include <memory>
#include <string>

namespace lg {

namespace platform {
class WebPlatform;
}

// The game in a browser page: the canvas with WebGL2, Emscripten's OpenAL, touch and mouse,
// the preferences in localStorage and the plates' photos in IndexedDB.
class WebHost : public AppHost {
  public:
    WebHost();
    ~WebHost() override;

    Opening openStep() override;
    Opening finishOpening() override;
    platform::Renderer& renderer() override;
    platform::AudioDevice& audio() override;
    platform::Device& device() override;
    platform::EventSource& events() override;
    bool hasGpu() const override { return true; }
    void useGameClock(std::function<double()> clock) override;
    bool openAudio() override;
    bool opensAudioLate() const override { return true; }
    std::string audioWarning() const override;
    // From navigator.languages.
    std::string systemLanguage() const override;
    void useLog(Log& log) override;
    bool canDraw() override;
    platform::ImageShelf* imageShelf() override;
    int artScreenHeight() const override;

  private:
    // Why the page cannot draw, as an opening's answer; none while it can.
    Opening refusal() const;

    std::unique_ptr<platform::WebPlatform> platform_;
};

} // namespace lg
