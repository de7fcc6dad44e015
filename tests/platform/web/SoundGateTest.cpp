/*
 * Drives SoundGate with sequences of page and input events and checks the action it answers to
 * each. The expected answers come down to three conditions for sound: a gesture has unlocked it,
 * the page is visible and nothing covers it. Resume is due when the last of them comes true,
 * Suspend when the first is lost, and None otherwise. A gesture on a hidden page does not count as
 * the unlock, whereas one on a covered page does.
 */
#include "platform/web/logic/SoundGate.h"

#include <gtest/gtest.h>
#include <vector>

namespace lg::test {
namespace {

using platform::SoundGate;
using Event = SoundGate::Event;
using Action = SoundGate::Action;

// The same event can expect different answers at different places in a sequence, because the gate
// remembers what came before.
struct Step {
    Event event;
    Action expected;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Phones grant audio when a finger lifts, not when it lands, so a touchstart must never be
// taken as the unlock, and the gate answers Resume exactly once per time sound may start.
TEST(SoundGate, UnlocksOnTheFirstLiftAndFollowsThePagesVisibility) {
    // In the longest covered case, Covered suspends, Hidden finds the sound already stopped,
    // Visible cannot restart it under the cover, and Uncovered brings the Resume.
    const std::vector<Case> cases = {
        {"a finger landing unlocks nothing; its lift does",
         {{Event::TouchStart, Action::None}, {Event::TouchEnd, Action::Resume}}},
        {"later gestures change nothing",
         {{Event::TouchEnd, Action::Resume},
          {Event::TouchStart, Action::None},
          {Event::TouchEnd, Action::None},
          {Event::MouseUp, Action::None}}},
        {"a mouse unlocks on its release, a key on its press",
         {{Event::MouseDown, Action::None}, {Event::MouseUp, Action::Resume}}},
        {"a key press unlocks", {{Event::KeyDown, Action::Resume}}},
        {"hidden suspends, visible resumes",
         {{Event::TouchEnd, Action::Resume},
          {Event::Hidden, Action::Suspend},
          {Event::Visible, Action::Resume}}},
        {"before the unlock, visibility changes nothing",
         {{Event::Hidden, Action::None},
          {Event::Visible, Action::None},
          {Event::TouchStart, Action::None},
          {Event::TouchEnd, Action::Resume}}},
        {"a gesture while hidden does not start sound",
         {{Event::Hidden, Action::None},
          {Event::TouchEnd, Action::None},
          {Event::Visible, Action::None},
          {Event::TouchEnd, Action::Resume}}},
        {"covered suspends until uncovered, even when the page is shown again meanwhile",
         {{Event::TouchEnd, Action::Resume},
          {Event::Covered, Action::Suspend},
          {Event::Hidden, Action::None},
          {Event::Visible, Action::None},
          {Event::Uncovered, Action::Resume}}},
        {"a gesture while covered unlocks, and sound starts once uncovered",
         {{Event::Covered, Action::None},
          {Event::KeyDown, Action::None},
          {Event::Uncovered, Action::Resume}}},
        {"uncovered while hidden waits for visible",
         {{Event::KeyDown, Action::Resume},
          {Event::Covered, Action::Suspend},
          {Event::Hidden, Action::None},
          {Event::Uncovered, Action::None},
          {Event::Visible, Action::Resume}}},
        {"a second hidden or visible in a row changes nothing",
         {{Event::KeyDown, Action::Resume},
          {Event::Hidden, Action::Suspend},
          {Event::Hidden, Action::None},
          {Event::Visible, Action::Resume},
          {Event::Visible, Action::None}}},
    };
    for (const Case& c : cases) {
        // A new gate for each case keeps one case's unlock out of the next.
        SoundGate gate;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(gate.on(c.steps[i].event), c.steps[i].expected) << c.name << ", step " << i + 1;
    }
}

TEST(SoundGate, StaysUnlockedThroughAHiddenPage) {
    SoundGate gate;
    EXPECT_FALSE(gate.unlocked());
    gate.on(Event::TouchEnd);
    // Hiding stops the sound but must not take back the unlock, or Visible could not resume
    // without another gesture.
    gate.on(Event::Hidden);
    EXPECT_TRUE(gate.unlocked());
}

} // namespace
} // namespace lg::test
