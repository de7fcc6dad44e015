#include "game/autoplay/Autoplayer.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <functional>

namespace lg {

void Autoplayer::describe(FieldList<Autoplayer>& /*f*/) {}

void Autoplayer::awake() {
    logSink_ = world().log().addSink([this](const LogLine&) { ++logLines_; });
    lastProgressAt_ = world().time();
}

void Autoplayer::onDestroy() {
    world().log().removeSink(logSink_);
}

void Autoplayer::update() {
    if (outcome_ != Outcome::Playing) return;
    play();
    // Anything the game says, a new stage or a new scene counts as progress.
    std::size_t scene = std::hash<std::string>{}(world().currentSceneName());
    noteProgress(
        static_cast<int>((logLines_ * 31u + static_cast<std::size_t>(station_.stage())) * 31u + scene));
    if (world().time() - lastProgressAt_ >= kStuckSeconds)
        finish(Outcome::Stuck, "autoplay: nothing happened for 30 s in \"" + world().currentSceneName() +
                                   "\" at " + waitingAt());
}

void Autoplayer::play() {
    if (!finger_.busy() && world().currentSceneName() == "Making") station_.planNext(world(), finger_);
    finger_.advance(world());
    if (station_.finished() && !finger_.busy())
        finish(Outcome::Done, "autoplay: the dish is cooked and plated");
}

void Autoplayer::noteProgress(int signal) {
    if (signal == lastSignal_) return;
    lastSignal_ = signal;
    lastProgressAt_ = world().time();
}

std::string Autoplayer::waitingAt() const {
    if (world().currentSceneName() == "Making") return station_.stageText();
    return "its start";
}

void Autoplayer::finish(Outcome outcome, std::string message) {
    outcome_ = outcome;
    message_ = std::move(message);
    if (outcome == Outcome::Done)
        world().log().info(message_);
    else
        world().log().error(message_);
    device::quit(world());
}

} // namespace lg
