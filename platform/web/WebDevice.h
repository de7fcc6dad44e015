#pragma once

#include "platform/Platform.h"

namespace lg::platform {

// Device services of a browser page: the internet check is the browser's online state, links
// open in a new tab. A quit is only recorded here; the page's main loop then ends the game
// and shows the goodbye picture.
class WebDevice : public Device {
  public:
    bool internetReachable() const override;
    void openUrl(const std::string& url) override;
    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    bool prefersReducedMotion() const override;

  private:
    bool quitRequested_ = false;
};

} // namespace lg::platform
