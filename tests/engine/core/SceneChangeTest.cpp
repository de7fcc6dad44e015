/*
 * Checks when a requested scene replaces the current one and in which order the nodes' hooks run.
 * Scenes are registered as builder functions: loadScene() leaves a request for the end of a frame,
 * while loadSceneNow() acts at once unless a frame is running. Components write their hooks to a
 * shared journal, which tests clear before the part they care about and compare whole or filtered
 * by hook. Nodes marked as survivors are followed across loads to see that they stay the same
 * objects.
 */
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/core/HookRecorder.h"

#include <gtest/gtest.h>
#include <string>

namespace lg::test {
namespace {

// Scenes built in code: "Menu" (a root "menuRoot" with a child) and "Game" (roots "board"
// and "player"), each component journalling under its node's name.
class SceneChange : public RecorderTest {
  protected:
    // The builders run at each load and not here, so returning to a scene creates its nodes anew.
    SceneChange() {
        world().registerScene("Menu", [this](World& w) {
            Node& root = w.createNode("menuRoot");
            record(root, "menuRoot");
            record(root.createChild("menuChild"), "menuChild");
        });
        world().registerScene("Game", [this](World& w) {
            record(w.createNode("board"), "board");
            record(w.createNode("player"), "player");
        });
    }
};

TEST_F(SceneChange, ALoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    // Uses up the start hooks, so the journal of the next frame begins with updates.
    step();
    HookRecorder& menu = *world().find("menuRoot")->get<HookRecorder>();
    // The request is made from the first node's update, in the middle of the walk over the tree.
    menu.onUpdate = [this](HookRecorder&) {
        EXPECT_TRUE(world().loadScene("Game"));
        // The rest of this frame still runs in the old scene.
        EXPECT_NE(world().find("menuChild"), nullptr);
        EXPECT_EQ(world().currentSceneName(), "Menu");
        EXPECT_EQ(world().pendingSceneName(), "Game");
    };
    journal.clear();
    step();
    // Both old nodes finish their updates before anything is destroyed, and the old scene is gone
    // before the new one wakes. Awake and enable run node by node, and no start appears yet.
    EXPECT_EQ(journal,
              (Journal{"menuRoot.update", "menuChild.update", "menuRoot.destroy", "menuChild.destroy",
                       "board.awake", "board.enable", "player.awake", "player.enable"}));
    EXPECT_EQ(world().currentSceneName(), "Game");
    EXPECT_EQ(world().pendingSceneName(), "");
    EXPECT_EQ(world().find("menuRoot"), nullptr);
    EXPECT_EQ(world().sceneRoots().size(), 2u);
    journal.clear();
    step();
    // Every start comes before the first update, so an update can rely on the other nodes having
    // started.
    EXPECT_EQ(journal, (Journal{"board.start", "player.start", "board.update", "player.update"}));
}

// The world finds a record by its type, and a record nobody has touched yet reads as 0 here.
struct Round {
    int dish = 0;
};

// State that crosses scenes is the world's: kept through a load, fresh in a new world.
TEST_F(SceneChange, AWorldRecordIsKeptAcrossScenesAndNewInANewWorld) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    world().record<Round>().dish = 4;
    ASSERT_TRUE(world().loadSceneNow("Game"));
    EXPECT_EQ(world().record<Round>().dish, 4);
    // Repeated calls must return one object, or changes made through an earlier reference would be
    // lost.
    EXPECT_EQ(&world().record<Round>(), &world().record<Round>());
    EngineFixture other;
    EXPECT_EQ(other.world().record<Round>().dish, 0);
}

TEST_F(SceneChange, ALoadAskedBetweenFramesHappensAtTheEndOfTheNextOne) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    EXPECT_TRUE(world().loadScene("Game"));
    EXPECT_EQ(world().currentSceneName(), "Menu");
    step();
    EXPECT_EQ(world().currentSceneName(), "Game");
}

TEST_F(SceneChange, TheLastRequestOfAFrameWins) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    world().loadScene("Game");
    // Replaces the request for "Game". Asking for the current scene is still a real request.
    world().loadScene("Menu");
    step();
    EXPECT_EQ(world().currentSceneName(), "Menu");
    EXPECT_NE(world().find("menuRoot"), nullptr);
}

TEST_F(SceneChange, AnUnknownNameIsAnErrorLineAndChangesNothing) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    step();
    journal.clear();
    world().loadScene("Game");
    // A refused name must not clear the request made just before it.
    EXPECT_FALSE(world().loadScene("Nowhere"));
    EXPECT_TRUE(logged(LogLevel::Error, "unknown scene \"Nowhere\""));
    EXPECT_EQ(world().pendingSceneName(), "Game"); // the earlier request stands
    EXPECT_FALSE(world().loadSceneNow("Nowhere"));
    step();
    EXPECT_EQ(world().currentSceneName(), "Game");

    journal.clear();
    world().loadScene("Nowhere");
    step();
    EXPECT_EQ(world().currentSceneName(), "Game");
    // With nothing pending, the frame is simply the first one of "Game"; a reload would have added
    // destroy and awake entries.
    EXPECT_EQ(journal, (Journal{"board.start", "player.start", "board.update", "player.update"}));
}

TEST_F(SceneChange, SurvivingNodesKeepTheirStateAcrossLoads) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    Node& music = world().createNode("music");
    music.setLocalPosition({1, 2, 0});
    record(music, "music");
    music.createChild("track");
    music.markSurvivesSceneLoad();
    step();
    journal.clear();

    world().loadScene("Game");
    step();
    world().loadScene("Menu");
    step();
    // The survivor woke before the journal was cleared, so its absence here shows that loads do
    // not wake it again.
    EXPECT_EQ(only(journal, "awake"),
              (Journal{"board.awake", "player.awake", "menuRoot.awake", "menuChild.awake"}));
    EXPECT_EQ(only(journal, "destroy"),
              (Journal{"menuRoot.destroy", "menuChild.destroy", "board.destroy", "player.destroy"}));
    // The survivor updates after the roots of the new scene, although it was created before them.
    EXPECT_EQ(only(journal, "update"), (Journal{"menuRoot.update", "menuChild.update", "music.update",
                                                "board.update", "player.update", "music.update"}));
    // Compared by address: it has to be the same node, not an equal copy.
    ASSERT_EQ(world().find("music"), &music);
    EXPECT_EQ(world().find("track"), music.child(0));
    EXPECT_EQ(music.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(music.survivesSceneLoad());
}

TEST_F(SceneChange, AChildMarkedToSurviveBecomesARootOfItsOwnKeepingItsPlace) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    Node& menuRoot = *world().find("menuRoot");
    menuRoot.setLocalPosition({3, 0, 0});
    Node& plate = menuRoot.createChild("plate");
    plate.setLocalPosition({1, 1, 0});
    // Takes effect at once: the node leaves its parent now and not at the next load.
    plate.markSurvivesSceneLoad();

    EXPECT_EQ(plate.parent(), nullptr);
    EXPECT_EQ(menuRoot.childCount(), 1u);
    // The parent's (3, 0, 0) plus the local (1, 1, 0) gives (4, 1, 0), which stays the world
    // position after the parent is gone.
    EXPECT_EQ(plate.position(), (Vec3{4, 1, 0}));
    EXPECT_TRUE(plate.survivesSceneLoad());
    EXPECT_FALSE(menuRoot.survivesSceneLoad());
    world().loadScene("Game");
    step();
    EXPECT_EQ(world().find("plate"), &plate);
}

TEST_F(SceneChange, ANodeBelowASurvivorSurvivesToo) {
    Node& keeper = world().createNode("keeper");
    keeper.markSurvivesSceneLoad();
    Node& moved = world().createNode("moved");
    moved.setParent(&keeper);
    // This node was never marked itself; it survives because its parent does.
    EXPECT_TRUE(moved.survivesSceneLoad());
    world().loadScene("Game");
    step();
    EXPECT_EQ(world().find("moved"), &moved);
}

TEST_F(SceneChange, LoadingNowInsideAFrameWaitsForItsEnd) {
    ASSERT_TRUE(world().loadSceneNow("Menu"));
    step();
    world().find("menuRoot")->get<HookRecorder>()->onUpdate = [this](HookRecorder&) {
        // False here means postponed and not failed, since the scene does change when the frame
        // ends.
        EXPECT_FALSE(world().loadSceneNow("Game")); // not now: the walk is still on this tree
        EXPECT_EQ(world().currentSceneName(), "Menu");
    };
    step();
    EXPECT_EQ(world().currentSceneName(), "Game");
}

TEST_F(SceneChange, AwakeRunsOnceTheWholeSceneIsBuiltAndNotOnInactiveNodes) {
    Node* foundAtAwake = nullptr;
    world().registerScene("Ordered", [&](World& w) {
        // The action is assigned after the component has been added, which works only because
        // awake waits until the builder has finished. "last" is created later still, so finding it
        // proves the wait.
        record(w.createNode("first"), "first").onAwake = [&](HookRecorder&) {
            foundAtAwake = world().find("last");
        };
        Node& off = w.createNode("off");
        // Made inactive before its component is added, so that component must not wake with the
        // others.
        off.setActive(false);
        record(off, "off");
        record(w.createNode("last"), "last");
    });
    ASSERT_TRUE(world().loadSceneNow("Ordered"));
    EXPECT_NE(foundAtAwake, nullptr);
    EXPECT_EQ(only(journal, "awake"), (Journal{"first.awake", "last.awake"}));
}

TEST_F(SceneChange, WhatABuilderAddsToSurvivorsWakesWithTheScene) {
    Node& keeper = world().createNode("keeper");
    keeper.markSurvivesSceneLoad();
    world().registerScene("Keeping", [this, &keeper](World& w) {
        // The component goes onto a node that existed before this load, yet it has to wake along
        // with the nodes built here.
        record(keeper, "added");
        Node& music = w.createNode("music");
        record(music, "music");
        // Marking a node while its scene is still being built must not make it miss its awake.
        music.markSurvivesSceneLoad();
    });
    ASSERT_TRUE(world().loadSceneNow("Keeping"));
    EXPECT_EQ(only(journal, "awake"), (Journal{"added.awake", "music.awake"}));
    step();
    EXPECT_EQ(only(journal, "start"), (Journal{"added.start", "music.start"}));
}

} // namespace
} // namespace lg::test
