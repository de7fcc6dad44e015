/*
 * Passes the run's options on: screen size to the events, reachability to the device.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace lg::platform {

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : events_(options.screenWidth, options.screenHeight) {
    device_.setInternetReachable(options.internetReachable);
}

} // namespace lg::platform
