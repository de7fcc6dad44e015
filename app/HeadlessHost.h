#pragma once

#include "app/AppHost.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lg {

// No window, no sound: a renderer that draws nothing and scripted input on a fixed screen.
class HeadlessHost : public AppHost {
  public:
    HeadlessHost(int screenWidth, int screenHeight);

    platform::Renderer& renderer() override { return platform_.renderer(); }
    platform::AudioDevice& audio() override { return platform_.audio(); }
    platform::Device& device() override { return platform_.device(); }
    platform::EventSource& events() override { return platform_.events(); }
    bool hasGpu() const override { return false; }
    void useGameClock(std::function<double()> clock) override { platform_.setClock(std::move(clock)); }

    platform::HeadlessPlatform& platform() { return platform_; }

  private:
    platform::HeadlessPlatform platform_;
};

} // namespace lg
