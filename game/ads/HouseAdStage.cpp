/*
 * Provides the timing, the fill rolls and the single full-screen slot that the house networks rely
 * on. A network schedules a load through after, asks loadProblem for its outcome when the wait
 * ends, and checks mayShowFullScreen before openScreen. screenOpen_ links the last two: it is set
 * on opening and cleared when the screen reports its close.
 */
#include "game/ads/HouseAdStage.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace lg {

HouseAdStage::HouseAdStage(HouseAdSettings settings) : settings_(std::move(settings)) {}

double HouseAdStage::now() const {
    return world().time();
}

void HouseAdStage::after(double seconds, std::function<void()> then) {
    startRoutine(delayed(seconds, std::move(then)));
}

// Both arguments are taken by value, so the coroutine owns them while it waits.
Routine HouseAdStage::delayed(double seconds, std::function<void()> then) {
    co_await wait(seconds);
    then();
}

std::optional<std::string> HouseAdStage::loadProblem(const HouseNetworkSettings& network,
                                                     const std::string& what) {
    // A failing network answers before any roll. Otherwise, at a fill rate of 0.25, a roll of 0.1
    // fills and one of 0.7 gives the no-fill text.
    if (network.fail) return "Network error: the house-ad server for " + what + " cannot be reached";
    // Only a fill rate strictly between 0 and 1 draws from the game's random numbers.
    const bool fills =
        network.fillRate >= 1 ||
        (network.fillRate > 0 && world().random().value() < static_cast<float>(network.fillRate));
    if (fills) return std::nullopt;
    return "No fill: no house ad for " + what;
}

void HouseAdStage::note(const std::string& text) {
    world().log().info("house ads: " + text);
}

bool HouseAdStage::mayShowFullScreen() const {
    return !screenOpen_ && now() >= settings_.quietSecondsAfterLaunch;
}

void HouseAdStage::openScreen(HouseAdScreen::Kind kind, std::function<void()> onReward,
                              HouseAdScreen::Closed onClosed) {
    screenOpen_ = true;
    houseAdArt::ScreenParts parts = houseAdArt::buildScreen(node(), kind == HouseAdScreen::Kind::Rewarded);
    HouseAdScreen::Setup setup{kind,
                               now(),
                               settings_.closeButtonSeconds,
                               settings_.rewardedClipSeconds,
                               std::move(onReward),
                               [this, closed = std::move(onClosed)](bool watched) {
                                   // Cleared before the handler runs, so a handler that asks
                                   // mayShowFullScreen is not refused because of the screen just
                                   // closing.
                                   screenOpen_ = false;
                                   if (closed) closed(watched);
                               }};
    parts.root->addComponent<HouseAdScreen>(parts, std::move(setup)).begin();
}

} // namespace lg
