// The back key, scene by scene: the main menu asks whether to leave, the selection goes
// straight home, every other scene ignores it; a grown-up check that is up takes it first.
#include "tests/game/flow/FlowTest.h"

#include <string>
#include <vector>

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
        run.round().SceneName = "Selection";
        ASSERT_TRUE(run.startScene(c.scene, 1));
        run.runFor(0.5);
        run.pressBack();
        run.step();
        EXPECT_EQ(run.world().currentSceneName(), c.after);
        EXPECT_EQ(run.find("exitPopUp") != nullptr, c.dialog);
        EXPECT_FALSE(run.device.quit) << "only the dialog's yes quits";
    }
}

// A check left open by a child: the key closes it as its close button would, and the scene
// sees nothing of that press; the next press is the scene's again.
TEST_F(BackKeyTest, WhileAGrownUpCheckIsUpTheBackKeyOnlyClosesIt) {
    const struct {
        const char* scene;
        std::vector<const char*> opening;
        const char* afterSecondPress;
        bool dialogAfterSecondPress;
    } cases[] = {{"MainMenu", {"rate"}, "MainMenu", true},
                 {"Selection", {"settingsGear", "settingsGrownUps"}, "MainMenu", false},
                 {"Making", {"settingsGear", "settingsGrownUps"}, "Making", false},
                 {"Decor", {"settingsGear", "settingsGrownUps"}, "Decor", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::GameFixture run;
        run.prefs.setInt("PrivacyPanelShownOnce", 1);
        ASSERT_TRUE(run.startScene(c.scene, 1));
        run.runFor(0.5);
        for (const char* name : c.opening)
            run.tap(name);
        ASSERT_TRUE(run.node("grownUpCheckPanel").activeInHierarchy());

        run.pressBack();
        run.step();
        EXPECT_FALSE(run.node("grownUpCheckPanel").activeInHierarchy());
        EXPECT_TRUE(run.logged("grown-up check failed"));
        EXPECT_EQ(run.world().currentSceneName(), c.scene);
        EXPECT_EQ(run.find("exitPopUp"), nullptr);
        EXPECT_EQ(run.find("grownUpsPanel"), nullptr) << "what the check stood before stays shut";
        EXPECT_TRUE(run.device.openedUrls.empty());

        run.pressBack();
        run.step();
        EXPECT_EQ(run.world().currentSceneName(), c.afterSecondPress);
        EXPECT_EQ(run.find("exitPopUp") != nullptr, c.dialogAfterSecondPress);
        EXPECT_FALSE(run.device.quit);
    }
}

} // namespace
} // namespace lg
