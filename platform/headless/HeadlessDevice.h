#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace lg::platform {

// Device services without a device: reachability is whatever the run says, opened URLs are
// only recorded, and a quit request sets a flag the app loop reads.
class HeadlessDevice : public Device {
  public:
    bool internetReachable() const override { return internetReachable_; }
    void openUrl(const std::string& url) override { openedUrls_.push_back(url); }
    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    void setInternetReachable(bool reachable) { internetReachable_ = reachable; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    bool internetReachable_ = true;
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
};

} // namespace lg::platform
