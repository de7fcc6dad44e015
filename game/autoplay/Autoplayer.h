#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "game/autoplay/Finger.h"
#include "game/autoplay/StationPlayer.h"

#include <string>

namespace lg {

// The built-in player: plays the game through the pointer, as a child would, and ends the
// run when it is through (or stuck: nothing happened for kStuckSeconds). Lives on a node
// that survives scene loads; the app adds it for --autoplay.
class Autoplayer : public Component {
  public:
    static constexpr const char* kTypeName = "Autoplayer";
    static void describe(FieldList<Autoplayer>& f);

    static constexpr double kStuckSeconds = 30;

    enum class Outcome { Playing, Done, Stuck };
    Outcome outcome() const { return outcome_; }
    // What ended the run, for the person who started it.
    const std::string& message() const { return message_; }

    // Where it is now, for messages.
    std::string waitingAt() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void play();
    void noteProgress(int signal);
    void finish(Outcome outcome, std::string message);

    Finger finger_;
    StationPlayer station_;
    Outcome outcome_ = Outcome::Playing;
    std::string message_;
    int logSink_ = 0;
    std::size_t logLines_ = 0;
    int lastSignal_ = -1;
    double lastProgressAt_ = 0;
};

} // namespace lg
