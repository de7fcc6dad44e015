// The back key, scene by scene: the main menu asks whether to leave, the selection goes
// straight home, every other scene ignores it.
#include "tests/game/flow/FlowTest.h"

#include <string>

namespace lg {
namespace {

class BackKeyTest : public test::FlowTest {};

TEST_F(BackKeyTest, OnlyTheMenuAndTheSelectionAnswerTheBackKey) {
    const struct {
        const char* scene;
        const char* after;
        bool dialog;
    } cases[] = {{"MainMenu", "MainMenu", true},
                 {"Selection", "MainMenu", false},
                 {"LoadingScene", "LoadingScene", false},
                 {"Making", "Making", false},
                 {"Decor", "Decor", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::GameFixture run;
        run.prefs.setInt("PrivacyPanelShownOnce", 1);
        LoadingScene::SceneName = "Selection";
        ASSERT_TRUE(run.startScene(c.scene, 1));
        run.runFor(0.5);
        run.pressBack();
        run.step();
        EXPECT_EQ(run.world().currentSceneName(), c.after);
        EXPECT_EQ(run.find("exitPopUp") != nullptr, c.dialog);
        EXPECT_FALSE(run.device.quit) << "only the dialog's yes quits";
    }
}

} // namespace
} // namespace lg
