#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>

namespace lg {

// The device as the random child sees it: a link it presses is said, not opened, so it never
// leaves the game for a browser or a store. Everything else goes to the real device.
class NoLinkDevice : public platform::Device {
  public:
    NoLinkDevice(platform::Device& device, std::function<void(const std::string&)> say)
        : device_(device), say_(std::move(say)) {}

    bool internetReachable() const override { return device_.internetReachable(); }
    void openUrl(const std::string& url) override;
    void requestQuit() override { device_.requestQuit(); }
    bool quitRequested() const override { return device_.quitRequested(); }

  private:
    platform::Device& device_;
    std::function<void(const std::string&)> say_;
};

} // namespace lg
