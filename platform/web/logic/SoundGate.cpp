/*
 * Folds each event into lasting flags, derives from them whether sound should run, and answers
 * with an action only when that changes.
 */
#include "platform/web/logic/SoundGate.h"

namespace lg::platform {

bool SoundGate::grantsAudio(Event event) {
    return event == Event::TouchEnd || event == Event::MouseUp || event == Event::KeyDown;
}

SoundGate::Action SoundGate::on(Event event) {
    if (event == Event::Hidden) hidden_ = true;
    if (event == Event::Visible) hidden_ = false;
    if (event == Event::Covered) covered_ = true;
    if (event == Event::Uncovered) covered_ = false;
    // A gesture while hidden unlocks nothing; one while covered does, and the sound then resumes
    // at Uncovered.
    if (grantsAudio(event) && !hidden_) unlocked_ = true;

    const bool shouldPlay = unlocked_ && !hidden_ && !covered_;
    if (shouldPlay == playing_) return Action::None;
    playing_ = shouldPlay;
    return playing_ ? Action::Resume : Action::Suspend;
}

} // namespace lg::platform
