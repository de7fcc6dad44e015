/*
 * Drives the script's reward callbacks directly and reads the two text labels it writes to,
 * showing that the running counts live in the script and the labels only display them.
 */
#include "game/ads/AdsCallingScript.h"

#include "engine/render/Text.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// Member order matters: the labels need the world, and make() links both of them to the script, so
// they must be built first.
struct Panel {
    EngineFixture fx;
    Text& successLabel = fx.world().createNode("successCount").addComponent<Text>();
    Text& failLabel = fx.world().createNode("failCOunt").addComponent<Text>();
    AdsCallingScript& script = make();

    AdsCallingScript& make() {
        auto& s = fx.world().createNode("Panel").addComponent<AdsCallingScript>();
        s.successCount = &successLabel.node();
        s.failCOunt = &failLabel.node();
        return s;
    }
};

TEST(AdsCallingScript, CountsSuccessesAndFailuresInTheirLabels) {
    Panel p;
    p.script.RewardSuccessfull();
    p.script.RewardSuccessfull();
    p.script.RewardFailed();
    EXPECT_EQ(p.successLabel.text(), "2");
    EXPECT_EQ(p.failLabel.text(), "1");
}

// Three successes, a reset display and one more success show 4, not 1.
TEST(AdsCallingScript, InitializeShowsZeroButKeepsTheCounts) {
    Panel p;
    for (int i = 0; i < 3; ++i)
        p.script.RewardSuccessfull();
    p.script.InitializeAds();
    EXPECT_EQ(p.successLabel.text(), "0");
    EXPECT_EQ(p.failLabel.text(), "0");
    p.script.RewardSuccessfull();
    EXPECT_EQ(p.successLabel.text(), "4");
}

// The failure is still counted with its handle empty, and the unlinked label stays blank.
TEST(AdsCallingScript, MissingLabelIsSkipped) {
    Panel p;
    p.script.failCOunt = NodeHandle();
    p.script.RewardFailed();
    EXPECT_EQ(p.script.fails, 1);
    EXPECT_EQ(p.failLabel.text(), "");
}

} // namespace
} // namespace lg::test
