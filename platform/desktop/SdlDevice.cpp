/*
 * Hands URLs to the system through SDL and reports a failed open to the warn callback, or to
 * stderr when none is set.
 */
#include "platform/desktop/SdlDevice.h"

#include <SDL2/SDL.h>
#include <iostream>

namespace lg::platform {

SdlDevice::SdlDevice(bool offline, Warn warn) : offline_(offline), warn_(std::move(warn)) {}

void SdlDevice::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return;
    const std::string line = "cannot open " + url + " (" + SDL_GetError() + ")";
    if (warn_)
        warn_(line);
    else
        std::cerr << line << '\n';
}

} // namespace lg::platform
