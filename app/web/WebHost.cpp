/*
 * Fits the browser platform to the host interface: one owned WebPlatform does the work, and this
 * class adds error texts, log lines and two questions put to the page's JavaScript. The opening
 * runs in pieces, and each piece answers with a flag for more to do or with an error.
 */
#include "app/web/WebHost.h"

#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "platform/web/WebPlatform.h"

#include <cstdlib>
#include <emscripten.h>
#include <string>
#include <vector>

namespace lg {

namespace {

// The page's download plan says whether the sharper art comes first (a dense screen whose
// files are already kept, or a scene opened directly): then the screen's pixel height, else 0.
EM_JS(int, sharpStartHeight, (), {
    return Module['artStartsSharp'] ? Math.round(Math.min(innerWidth, innerHeight) * (devicePixelRatio || 1))
                                    : 0;
});

} // namespace

WebHost::WebHost() : platform_(std::make_unique<platform::WebPlatform>()) {}

// Defined here because the header only declares WebPlatform, and unique_ptr needs the whole type
// to delete it.
WebHost::~WebHost() = default;

WebHost::Opening WebHost::openStep() {
    if (platform_->openStep()) return {true, {}};
    // A false step means either finished or failed; refusal() tells them apart by the platform's
    // error text.
    return refusal();
}

WebHost::Opening WebHost::finishOpening() {
    const bool more = platform_->finishOpening();
    // Asked after the platform's call, which may be what sets the error; an error outweighs
    // `more`.
    const Opening refused = refusal();
    return refused.error.empty() ? Opening{more, {}} : refused;
}

WebHost::Opening WebHost::refusal() const {
    if (platform_->error().empty()) return {};
    return {false, "the game cannot draw in this page: " + platform_->error()};
}

platform::Renderer& WebHost::renderer() {
    return platform_->renderer();
}
platform::AudioDevice& WebHost::audio() {
    return platform_->audio();
}
platform::Device& WebHost::device() {
    return platform_->device();
}
platform::EventSource& WebHost::events() {
    return platform_->events();
}

void WebHost::useGameClock(std::function<double()> clock) {
    platform_->useGameClock(std::move(clock));
}

void WebHost::useLog(Log& log) {
    // Both lambdas hold the log by reference, so it must outlive the platform's use of them.
    platform_->useLog([&log](const std::string& line) { log.info(line); },
                      [&log](const std::string& line) { log.error(line); });
}

bool WebHost::canDraw() {
    return platform_->canDraw();
}

platform::ImageShelf* WebHost::imageShelf() {
    return platform_->imageShelf();
}

int WebHost::artScreenHeight() const {
    // With the sharp start on, a 390 by 844 page at pixel ratio 3 gives 390 * 3 = 1170, upright or
    // turned.
    return sharpStartHeight();
}

bool WebHost::openAudio() {
    return platform_->openAudio();
}

std::string WebHost::audioWarning() const {
    return platform_->audioWarning();
}

namespace {

// The browser's languages, most wanted first, with commas between (no tag has one).
EM_JS(char*, browserLanguages, (), {
    var list =
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(list.join(","));
});

} // namespace

std::string WebHost::systemLanguage() const {
    // The script allocates this text on the C heap, so it is freed here once split.
    char* list = browserLanguages();
    std::vector<std::string> requested;
    std::string line;
    for (const char* c = list; *c; ++c) {
        if (*c != ',') {
            line += *c;
            continue;
        }
        requested.push_back(line);
        line.clear();
    }
    // The last tag has no comma after it: "de-AT,de,en" pushes two in the loop and "en" here. An
    // empty list still yields one empty tag.
    requested.push_back(line);
    std::free(list);
    return languages::firstMatch(requested);
}

} // namespace lg
