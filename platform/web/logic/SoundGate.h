#pragma once

namespace lg::platform {

// When the page's sound may play. Browsers start audio suspended and let a page resume it only
// inside the handler of a real gesture; phones grant that on a finger's lift (touchend) or a
// pointer's release, not on touchstart. The gate unlocks on the first such gesture, and
// while the page is hidden, or the game is covered (the turn-the-phone picture), it keeps the
// sound suspended. Pure logic: the web platform feeds it the browser's events and does what
// it answers, inside the same handler.
class SoundGate {
  public:
    enum class Event {
        TouchStart,
        TouchEnd,
        MouseDown,
        MouseUp,
        KeyDown,
        Hidden,
        Visible,
        Covered,
        Uncovered
    };
    enum class Action { None, Resume, Suspend };

    Action on(Event event);
    bool unlocked() const { return unlocked_; }
    // Whether sound should be running now.
    bool playing() const { return playing_; }

  private:
    static bool grantsAudio(Event event);

    bool unlocked_ = false;
    bool hidden_ = false;
    bool covered_ = false;
    bool playing_ = false;
};

} // namespace lg::platform
