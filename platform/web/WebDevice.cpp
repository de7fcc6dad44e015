#include "platform/web/WebDevice.h"

#include <emscripten.h>

namespace lg::platform {

namespace {

EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });

// noopener: the page opened gets no handle back to the game's page.
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

EM_JS(int, reducedMotionWanted, (),
      { return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });

} // namespace

bool WebDevice::prefersReducedMotion() const {
    return reducedMotionWanted() != 0;
}

bool WebDevice::internetReachable() const {
    return browserOnline() != 0;
}

void WebDevice::openUrl(const std::string& url) {
    openInNewTab(url.c_str());
}

} // namespace lg::platform
