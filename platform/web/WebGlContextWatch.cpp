/*
 * Passes the canvas's context-lost and context-restored events on to the two functions given at
 * construction. The browser keeps a raw pointer to the watch from constructor to destructor, so
 * the watch must stay at one address for that time.
 */
#include "platform/web/WebGlContextWatch.h"

#include <emscripten/html5.h>

namespace lg::platform {

namespace {

// True: the browser's default (giving the context up for good) is prevented.
EM_BOOL onContextLost(int, const void*, void* data) {
    static_cast<WebGlContextWatch*>(data)->lost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* data) {
    static_cast<WebGlContextWatch*>(data)->restored();
    return EM_TRUE;
}

} // namespace

WebGlContextWatch::WebGlContextWatch(std::string canvas, std::function<void()> onLost,
                                     std::function<void()> onRestored)
    : canvas_(std::move(canvas)), onLost_(std::move(onLost)), onRestored_(std::move(onRestored)) {
    emscripten_set_webglcontextlost_callback(canvas_.c_str(), this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas_.c_str(), this, EM_FALSE, onContextRestored);
}

// Unregisters both callbacks, as an event arriving later would call through a dangling pointer.
WebGlContextWatch::~WebGlContextWatch() {
    emscripten_set_webglcontextlost_callback(canvas_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(canvas_.c_str(), nullptr, EM_FALSE, nullptr);
}

} // namespace lg::platform
