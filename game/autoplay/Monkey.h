#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/input/Finger.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lg {

struct LogLine;
class Node;

// A random child: taps, drags of every length, bursts of fast taps, long holds, scrubbing and
// the back key, on whatever takes a press (ads' close buttons too) and anywhere else, through
// the same finger as the built-in player. The seed picks everything. It stays in the game: it
// never presses the exit dialog's yes, which ends the run.
//
// It watches what the game says: an error line that a child's play does not explain (ads that
// do not fill, a locked dish) is a failure. So is a scene where nothing takes a press for
// kStuckSeconds. Lives on a node that survives scene loads; the app adds it for --monkey and
// ends the run with --quit-after.
class Monkey : public Component {
  public:
    static constexpr const char* kTypeName = "Monkey";
    static void describe(FieldList<Monkey>&) {}

    static constexpr double kStuckSeconds = 60;

    std::uint64_t seed = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // One line on what it did: its gestures by kind, the scenes it went through.
    std::string summary() const;
    // The game's error lines a child's play does not explain, in order (at most a few).
    const std::vector<std::string>& unexpectedErrors() const { return unexpectedErrors_; }
    int unexpectedErrorCount() const { return unexpectedErrorCount_; }
    // Why it stopped early (a stuck scene), empty while it plays.
    const std::string& stuck() const { return stuck_; }

  private:
    enum class Gesture { Tap, Drag, Burst, Hold, Scrub, Back, Rest, Count };
    void plan();
    void watchForStuck();
    void noteLine(const LogLine& line);
    std::vector<Node*> targets();
    // A point on a random target, or anywhere on the screen; false when it would be the
    // exit dialog's yes.
    bool pickPoint(bool onTarget, Vec2& point);
    Vec2 anywhere();
    void count(Gesture gesture) { ++gestures_[static_cast<std::size_t>(gesture)]; }

    Random random_;
    Finger finger_;
    int logSink_ = 0;
    std::array<int, static_cast<std::size_t>(Gesture::Count)> gestures_{};
    int burstTaps_ = 0;
    int adClosePresses_ = 0;
    float longestDrag_ = 0;
    float shortestDrag_ = 0;
    std::string scene_;
    struct SceneTime {
        int visits = 0;
        double seconds = 0;
    };
    std::map<std::string, SceneTime> scenes_;
    double lastUpdateAt_ = 0;
    double lastPressableAt_ = 0;
    std::vector<std::string> unexpectedErrors_;
    int unexpectedErrorCount_ = 0;
    std::string stuck_;
};

} // namespace lg
