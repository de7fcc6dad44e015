#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/input/Finger.h"
#include "game/autoplay/AdCloser.h"
#include "game/autoplay/ScenePlayer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace lg {

// The built-in player: plays the game through the pointer, as a child would, and ends the
// run when it is through, or when it is stuck: for kStuckSeconds of game time, whatever scenes
// it went through, it took no step of its own (a scene or a stage of a scene it had not been
// at in this round, an ad closed there). What the game says does not
// count: a scene may write a line every frame while nothing moves on. Lives on a node that
// survives scene loads; the app adds it for --autoplay.
//
// Started in the cooking station it cooks the chosen dish and ends when the next button has
// been released. Started anywhere else it plays the whole road, round after round: menu,
// selection, station, decoration, replay (home after the last round), through the loading
// screen each time; each round takes the next dish.
class Autoplayer : public Component {
  public:
    static constexpr const char* kTypeName = "Autoplayer";
    static void describe(FieldList<Autoplayer>& f);

    static constexpr double kStuckSeconds = 30;

    // The first round's dish and the number of rounds of the whole road.
    int dish = 1;
    int rounds = 1;
    // Makes a child's mistakes at every station stage before doing the right thing; the seed
    // picks which and where.
    bool stubborn = false;
    std::uint64_t seed = 0;
    // Plays by one switch only (the Choose key), never by the pointer.
    bool bySwitch = false;

    enum class Outcome { Playing, Done, Stuck };
    Outcome outcome() const { return outcome_; }
    // What ended the run, for the person who started it.
    const std::string& message() const { return message_; }
    // Where it is now, for messages.
    std::string waitingAt() const;
    int roundsPlayed() const { return round_; }

    void awake() override;
    void update() override;

  private:
    void enterScene(const std::string& scene);
    void startScenePlayer(const std::string& scene);
    void play();
    bool finished();
    void noteProgress();
    void finish(Outcome outcome, std::string message);
    std::string stuckMessage() const;
    int dishOfRound() const;

    Finger finger_;
    AdCloser adCloser_;
    std::unique_ptr<ScenePlayer> player_;
    std::string scene_;
    bool wholeRoad_ = false;
    bool started_ = false;
    int round_ = 0;
    Outcome outcome_ = Outcome::Playing;
    std::string message_;
    // The places (scene and stage, with the round) the player has been at, and where it
    // closed an ad.
    std::set<std::string> placesSeen_;
    int adsClosed_ = 0;
    double lastProgressAt_ = 0;
};

} // namespace lg
