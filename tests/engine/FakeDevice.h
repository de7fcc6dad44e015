/*
 * Answers device queries from public flags that a test may flip at any time, and lists opened
 * addresses in call order.
 */
#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace lg::test {

// Device services that record what the game asked for.
class FakeDevice : public platform::Device {
  public:
    bool internetReachable() const override { return online; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    // Nothing here clears the flag again; it stays set until a test resets it.
    void requestQuit() override { quit = true; }
    bool quitRequested() const override { return quit; }
    bool prefersReducedMotion() const override { return reducedMotion; }

    bool online = true;
    bool quit = false;
    bool reducedMotion = false;
    std::vector<std::string> openedUrls;
};

} // namespace lg::test
