#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>

namespace lg::platform {

// Device services of a desktop: the internet is taken as reachable unless the run says it is
// offline (a desktop has no cheap, honest way to ask), URLs open in the user's browser.
class SdlDevice : public Device {
  public:
    // Gets a line to log when something could not be done (a URL that would not open).
    using Warn = std::function<void(const std::string&)>;

    explicit SdlDevice(bool offline = false, Warn warn = {});

    bool internetReachable() const override { return !offline_; }
    void openUrl(const std::string& url) override;
    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    void setWarn(Warn warn) { warn_ = std::move(warn); }

  private:
    bool offline_;
    bool quitRequested_ = false;
    Warn warn_;
};

} // namespace lg::platform
