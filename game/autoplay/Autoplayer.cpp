/*
 * Drives a run frame by frame: update() notices a scene change, swaps in the ScenePlayer for the
 * new scene, checks for the end, lets play() plan and move the gestures, then checks the clock.
 * The scene player's through() and stageText() come back as the signals for counting rounds and
 * measuring progress. round_ ties these together: it picks the dish, tells the last round apart
 * and, on the whole road, decides the end.
 */
#include "game/autoplay/Autoplayer.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/autoplay/DecorPlayer.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/autoplay/SelectionPlayer.h"
#include "game/autoplay/StationPlayer.h"
#include "game/autoplay/SwitchPlayer.h"

namespace lg {

namespace {

constexpr int kDishes = 6;

} // namespace

void Autoplayer::describe(FieldList<Autoplayer>& f) {
    f.field("dish", &Autoplayer::dish);
    f.field("rounds", &Autoplayer::rounds);
}

void Autoplayer::awake() {
    lastProgressAt_ = world().time();
}

int Autoplayer::dishOfRound() const {
    // Wraps within 1 to kDishes: starting at dish 5, round_ 2 gives (5 - 1 + 2) % 6 + 1 = 1.
    return (dish - 1 + round_) % kDishes + 1;
}

void Autoplayer::update() {
    if (outcome_ != Outcome::Playing) return;
    if (!started_) {
        started_ = true;
        wholeRoad_ = world().currentSceneName() != "Making";
    }
    // On the road every scene is followed by another (the loading screen in between).
    if (world().currentSceneName() != scene_) {
        // Cooking alone, the station's hand-off after the next button ends the run.
        if (!wholeRoad_ && scene_ == "Making")
            return finish(Outcome::Done, "autoplay: the dish is cooked and plated");
        enterScene(world().currentSceneName());
    }
    // Checked before play(), so that back at the menu after the last round the new MenuPlayer does
    // not press play again.
    if (finished()) return;
    play();
    noteProgress();
    if (world().time() - lastProgressAt_ >= kStuckSeconds) finish(Outcome::Stuck, stuckMessage());
}

std::string Autoplayer::stuckMessage() const {
    std::string message = "autoplay: no step for 30 s in \"" + scene_ + "\", waiting at " + waitingAt();
    if (const std::string& failed = world().lastFailedScene(); !failed.empty())
        message += "; the scene \"" + failed + "\" did not load";
    return message;
}

void Autoplayer::enterScene(const std::string& scene) {
    // Needs the scene being left and its player, so it comes before both are replaced;
    // dishOfRound() and the last-round test below then see the new round.
    if (scene_ == "Decor" && player_ && player_->through()) ++round_;
    scene_ = scene;
    finger_.clear();
    player_.reset();
    if (bySwitch) {
        // round_ counts finished rounds: with rounds = 3 the last-round flag is first true at
        // round_ 2.
        player_ = std::make_unique<SwitchPlayer>(scene, dishOfRound(), round_ + 1 >= rounds);
    } else {
        startScenePlayer(scene);
    }
    if (wholeRoad_) world().log().info("autoplay: " + scene + ", " + waitingAt());
}

void Autoplayer::startScenePlayer(const std::string& scene) {
    if (scene == "MainMenu") player_ = std::make_unique<MenuPlayer>();
    if (scene == "Selection") player_ = std::make_unique<SelectionPlayer>(dishOfRound());
    if (scene == "Making")
        player_ = stubborn ? std::make_unique<StationPlayer>(seed + static_cast<std::uint64_t>(round_))
                           : std::make_unique<StationPlayer>();
    if (scene == "Decor") player_ = std::make_unique<DecorPlayer>(round_ + 1 >= rounds);
}

bool Autoplayer::finished() {
    if (!wholeRoad_) {
        // The station player reports through() only when asked again after the finger is idle, so
        // the end is seen on a later update than the press.
        if (scene_ == "Making" && player_ && player_->through() && !finger_.busy()) {
            finish(Outcome::Done, "autoplay: the dish is cooked and plated");
            return true;
        }
        return false;
    }
    if (round_ >= rounds && scene_ == "MainMenu") {
        finish(Outcome::Done, "autoplay: " + std::to_string(round_) + (round_ == 1 ? " round" : " rounds") +
                                  " played, back at the main menu");
        return true;
    }
    return false;
}

void Autoplayer::play() {
    // By switch the player only presses a key: the switch control's own finger does the rest.
    if (bySwitch) {
        if (player_) player_->planNext(world(), finger_);
        return;
    }
    // A new gesture is planned only once the last has ended, and the ad closer is asked first: its
    // true keeps the scene player from being asked at all.
    if (!finger_.busy() && !adCloser_.planNext(world(), finger_) && player_)
        player_->planNext(world(), finger_);
    finger_.advance(world());
}

// Only a place of this round not reached before counts: a road that goes round in a circle
// (a scene that does not load sends the child back to the menu) makes no progress.
void Autoplayer::noteProgress() {
    // On the whole road the text holds the round number, so the same stage counts afresh in the
    // next round.
    const std::string place = "\"" + scene_ + "\", " + waitingAt();
    bool progress = placesSeen_.insert(place).second;
    if (adCloser_.closed() != adsClosed_) {
        adsClosed_ = adCloser_.closed();
        // The insert stands left of the || so that the ad is remembered even when the place was
        // new already; a second ad closed at the same place does not restart the clock.
        progress = placesSeen_.insert("an ad closed in " + place).second || progress;
    }
    if (progress) lastProgressAt_ = world().time();
}

std::string Autoplayer::waitingAt() const {
    std::string where = player_ ? player_->stageText() : "its start";
    if (wholeRoad_ && round_ < rounds)
        where += ", round " + std::to_string(round_ + 1) + " of " + std::to_string(rounds);
    return where;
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
