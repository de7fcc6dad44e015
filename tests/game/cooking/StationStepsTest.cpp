// The station's steps one at a time, on its real scene, through the real pointer path.
#include "engine/audio/SoundSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making_Drag.h"
#include "tests/game/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// Times are read once a frame, so an event can be seen up to one frame late; the timing checks
// allow for that, plus a little for rounding.
constexpr double kFrame = GameFixture::kFrame;
// Well within the work area, whose edges are -6.21 and -0.35 in x and -4.06 and -0.63 in y.
constexpr Vec2 kInBowl{-3.2f, -2.4f};

float alpha(const Node& node) {
    return node.get<SpriteRenderer>()->color().a;
}
const std::string& layerOf(const Node& node) {
    return node.get<SpriteRenderer>()->sortingLayer();
}

class StationStepsTest : public ::testing::Test {
  protected:
    // The scene with the dish laid out and the raw pieces draggable.
    void openStation(int dish = 1) {
        ASSERT_TRUE(fx.startScene("Making", dish));
        // Covers the 1.4 s after which the pieces get their drag controllers.
        fx.runFor(1.5);
    }
    Vec2 at(const char* name) { return fx.get(name).position().xy(); }
    // Drops both raw pieces in the bowl; returns the time of the frame the second arrived.
    double dropBothPieces() {
        fx.pressAndMove(at("piece1"), kInBowl);
        fx.release();
        Node* bowl = fx.find("bowl");
        Node& second = fx.get("piece2");
        // The second piece goes frame by frame because the callers measure from the exact frame it
        // changes parent. The result is -1 if it never arrives.
        double arrived = dragUntil(at("piece2"), kInBowl, [&] { return second.parent() == bowl; });
        fx.release();
        return arrived;
    }
    // Presses at `from` and moves towards `to` a little every frame, still held, until
    // `arrived`; returns the game time of the frame it became true (-1 if it never did).
    double dragUntil(Vec2 from, Vec2 to, const std::function<bool()>& arrived, int frames = 40) {
        fx.pointer(true, from);
        fx.step();
        for (int i = 1; i <= frames; ++i) {
            // With 40 frames, frame 10 points a quarter of the way along and frame 40 exactly at
            // `to`. Small steps let a target area on the way be noticed.
            fx.pointer(true, from + (to - from) * (float(i) / float(frames)));
            fx.step();
            // Returns with the pointer still down, so letting go is left to the caller.
            if (arrived()) return fx.world().time();
        }
        return -1;
    }
    // The piece as the rubbing stage has it: inside its rectangle, with a rubbing controller
    // and no tool drag controller.
    // The other piece is laid aside, clear of this one's drawing, which takes the presses.
    void rubOnly(Node& piece) {
        // With both controllers on the piece, the same finger would drive two kinds of drag at
        // once.
        if (auto* drag = piece.get<Making_Drag>()) drag->remove();
        piece.setLocalPosition({0, 0.5f, 0});
        piece.addComponent<BBQDrag>();
        fx.get(piece.name() == "piece1" ? "piece2" : "piece1").setLocalPosition({6, 0.5f, 0});
    }
    // A drag controller put on a tool by hand, as the step before it would.
    void makeDraggable(const char* name) {
        fx.get(name).addComponent<Making_Drag>();
        // Gives the new controller a frame of its own before the test presses on the tool.
        fx.step();
    }

    GameFixture fx;
};

TEST_F(StationStepsTest, TheDishPicksItsGrillAndDressesThePieces) {
    struct Case {
        int dish;
        int grill; // 0-based, -1 for none
        Vec3 coating;
    };
    // The grills repeat every three dishes: dish 5 gives (5 - 1) % 3 = 1, the second grill, the
    // same as dish 2.
    const Case cases[] = {{1, 0, {0, 0, 0}}, {2, 1, {0, -1.02f, 0}}, {3, 2, {0, 0, 0}},
                          {4, 0, {0, 0, 0}}, {5, 1, {0, 0, 0}},      {6, 2, {0, -0.73f, 0}}};
    for (const Case& c : cases) {
        GameFixture run;
        ASSERT_TRUE(run.startScene("Making", c.dish));
        run.step();
        const Making& making = run.making();
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(making.grills[std::size_t(g)]->activeSelf(), g == c.grill)
                << "dish " << c.dish << " grill " << g;
        // Each dish owns three sprites in a row, so dish 2 uses 3, 4 and 5: the raw piece, its
        // coating and the roasted look.
        auto sprite = [&](int k) { return making.BBQSprites[std::size_t(3 * (c.dish - 1) + k)]; };
        for (const char* name : {"piece1", "piece2"}) {
            Node& piece = run.get(name);
            EXPECT_EQ(piece.get<SpriteRenderer>()->sprite(), sprite(0)) << c.dish;
            EXPECT_EQ(run.get(std::string(name) + "b").get<SpriteRenderer>()->sprite(), sprite(0)) << c.dish;
            // The layers are reached by position, not by name: the coating must stay the first
            // child of the piece, and the roasted look the first child of the coating.
            Node& coating = *piece.child(0);
            EXPECT_EQ(coating.get<SpriteRenderer>()->sprite(), sprite(1)) << c.dish;
            EXPECT_EQ(coating.child(0)->get<SpriteRenderer>()->sprite(), sprite(2)) << c.dish;
            // The coating's place is compared for dishes 2 and 6 only; the zeros in the other rows
            // are not checked.
            if (c.dish == 2 || c.dish == 6) {
                EXPECT_EQ(coating.localPosition(), c.coating) << c.dish;
            }
        }
    }
}

TEST_F(StationStepsTest, ADishOfZeroLaysOutNothingButTheBowlStillComes) {
    ASSERT_TRUE(fx.startScene("Making", 0));
    // Two frames short of 1.4 s there is no controller yet; the three frames that follow end one
    // frame past it, which pins the moment from both sides.
    fx.runFor(1.4 - 2 * kFrame);
    EXPECT_EQ(fx.get("piece1").get<Making_Drag>(), nullptr);
    fx.step(3);
    for (const auto& grill : fx.making().grills)
        EXPECT_FALSE(grill->activeSelf());
    EXPECT_NEAR(fx.get("bowl").position().x, -3.21f, 1e-4);
    EXPECT_NE(fx.get("piece1").get<Making_Drag>(), nullptr) << "draggable 1.4 s after the start";
    EXPECT_NE(fx.get("piece2").get<Making_Drag>(), nullptr);
    EXPECT_EQ(alpha(fx.get("pointer")), 1.0f);
}

TEST_F(StationStepsTest, APieceLetGoEarlyIsHomeAtOnceWithASoftSound) {
    openStation();
    Node& piece = fx.get("piece1");
    Vec3 home = piece.localPosition();
    Vec2 away = at("piece1") + Vec2{-1.5f, 1.0f};
    // Still held when this returns, so the layer checked next is the one used during the drag.
    fx.pressAndMove(at("piece1"), away);
    EXPECT_EQ(layerOf(piece), "dragLayer");
    fx.release();
    // Checked straight after the release and for exact equality, so a piece that slid home over
    // several frames would be caught on its way.
    EXPECT_EQ(piece.localPosition(), home);
    EXPECT_EQ(layerOf(piece), "Default");
    EXPECT_EQ(alpha(fx.get("pointer")), 1.0f);
    EXPECT_TRUE(fx.get("slide home").get<SoundSource>()->isPlaying());
    EXPECT_NE(piece.get<Making_Drag>(), nullptr) << "it can be tried again";
    // Pressed again at once, it follows the finger from home.
    Vec2 start = at("piece1");
    // If the first drag had left an offset behind, the piece would not end exactly 1 above home.
    fx.pressAndMove(start, start + Vec2{0, 1}, 5);
    EXPECT_NEAR(at("piece1").x, start.x, 1e-4);
    EXPECT_NEAR(at("piece1").y, start.y + 1, 1e-4);
}

TEST_F(StationStepsTest, APieceArrivesWhileTheFingerIsStillDown) {
    openStation();
    Node& piece = fx.get("piece1");
    fx.pressAndMove(at("piece1"), kInBowl);
    EXPECT_EQ(piece.parent(), fx.find("bowl")) << "handed over during the drag";
    EXPECT_EQ(alpha(fx.get("pointer")), 0.0f);
    fx.runFor(0.7);
    // Letting go after the piece has arrived must not send it home like one dropped early.
    fx.release();
    EXPECT_EQ(piece.parent(), fx.find("bowl"));
    Vec3 marker = fx.get("piece1a").localPosition();
    EXPECT_NEAR(piece.localPosition().x, marker.x, 1e-4);
    EXPECT_NEAR(piece.localPosition().y, marker.y, 1e-4);
    EXPECT_EQ(piece.get<Making_Drag>(), nullptr);
}

TEST_F(StationStepsTest, ASettledPieceGoesBackToTheDefaultLayerHalfASecondAfterItArrived) {
    openStation();
    Node& piece = fx.get("piece1");
    Node* bowl = fx.find("bowl");
    double arrived = dragUntil(at("piece1"), kInBowl, [&] { return piece.parent() == bowl; });
    ASSERT_GT(arrived, 0);
    EXPECT_EQ(layerOf(piece), "dragLayer");
    ASSERT_TRUE(fx.runUntil([&] { return layerOf(piece) == "Default"; }, 2));
    EXPECT_NEAR(fx.world().time() - arrived, 0.5, kFrame + 1e-6);
}

TEST_F(StationStepsTest, BothPiecesInTheBowlOpenTheSauceCover2Point4SecondsLater) {
    openStation();
    double arrived = dropBothPieces();
    EXPECT_TRUE(fx.making().checkBBQPiecesDone());
    Button& cover = *fx.get("saucecover").get<Button>();
    // If the cover never opened, the wait would run its full 5 s and the time check below would
    // fail.
    fx.runUntil([&] { return cover.enabled(); }, 5);
    EXPECT_NEAR(fx.world().time() - arrived, 2.4, kFrame + 1e-6);
    EXPECT_FALSE(fx.round().checkGrillPieces);
    EXPECT_EQ(alpha(fx.get("pointer2")), 1.0f);
}

TEST_F(StationStepsTest, TheCoverFliesOffOnceAndNoLongerFollowsTheBottle) {
    openStation();
    dropBothPieces();
    // The cover takes taps 2.4 s after the second piece arrived, so 2.5 s is just enough.
    fx.runFor(2.5);
    fx.tap(at("saucecover"));
    // The second tap comes while the cover is already on its way and must not start the flight
    // again.
    fx.tap(at("saucecover"));
    EXPECT_FALSE(fx.get("saucecover").get<Button>()->enabled());
    fx.runFor(0.8);
    Node& cover = fx.get("saucecover");
    // The cover now hangs under the station, so dragging the bottle can no longer carry it along.
    EXPECT_EQ(cover.parent(), fx.find("Making"));
    Vec3 resting = cover.position();
    ASSERT_NE(fx.get("sauce bottle").get<Making_Drag>(), nullptr);
    fx.pressAndMove(at("sauce bottle"), at("sauce bottle") + Vec2{0.5f, 1});
    EXPECT_EQ(cover.position(), resting);
}

TEST_F(StationStepsTest, TheTargetAreasLeaveTheirEdgesOut) {
    struct Case {
        Vec2 p;
        bool work, matchBox;
    };
    // Both areas are open rectangles: x = -0.35 is outside the work area while -0.3501 is inside.
    // The match box spans -0.27 to 2.48 in x and -1.08 to 0.93 in y.
    const Case cases[] = {
        {{-3, -2}, true, false},      {{-0.35f, -2}, false, false}, {{-0.3501f, -2}, true, false},
        {{-6.21f, -2}, false, false}, {{-3, -0.63f}, false, false}, {{-3, -4.06f}, false, false},
        {{1, 0}, false, true},        {{-0.27f, 0}, false, false},  {{2.48f, 0}, false, false},
        {{1, 0.93f}, false, false},   {{1, -1.08f}, false, false},  {{1, -1.0799f}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(station::inWorkArea(c.p), c.work) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(station::inMatchBoxArea(c.p), c.matchBox) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(StationStepsTest, TheMatchTiltsWhileHeldAndStrikesOnlyOnTheBox) {
    openStation();
    Node& match = fx.get("stick");
    match.setLocalPosition({3.86f, -3.73f, 0});
    makeDraggable("stick");
    fx.pressAndMove(at("stick"), at("stick") + Vec2{0.3f, 0.5f}, 5);
    EXPECT_EQ(match.localRotation().z, 60.0f);
    fx.release();
    EXPECT_EQ(match.localRotation().z, 0.0f) << "not struck yet: it straightens";
    // Across the work area first: nothing; then onto the box: struck.
    fx.pressAndMove(at("stick"), {-3, -2});
    EXPECT_NE(match.get<Making_Drag>(), nullptr);
    // The finger is already down at (-3, -2), so this carries on the same drag. Losing the
    // controller is the sign that the match was struck.
    double struck = dragUntil({-3, -2}, {1.1f, -0.1f}, [&] { return match.get<Making_Drag>() == nullptr; });
    ASSERT_GT(struck, 0);
    EXPECT_FALSE(fx.round().matchStickCheck);
    fx.release();
    // The strike chain gives it a new controller 2 s after it began.
    ASSERT_TRUE(fx.runUntil([&] { return match.get<Making_Drag>() != nullptr; }, 4));
    EXPECT_NEAR(fx.world().time() - struck, 2.0, kFrame + 1e-6);
    fx.pressAndMove(at("stick"), at("stick") + Vec2{0.3f, 0.3f}, 5);
    fx.release();
    EXPECT_EQ(match.localRotation().z, 60.0f) << "struck: it stays tilted";
}

TEST_F(StationStepsTest, OnlyTheSecondGrillsNetLandsWithoutHitParticles) {
    // Dishes 2 and 5 share the second grill; 1 and 3 stand for the other two.
    for (int dish : {1, 2, 3, 5}) {
        GameFixture run;
        ASSERT_TRUE(run.startScene("Making", dish));
        run.runFor(0.1);
        Node& net = *run.find("net");
        // As the fire leaves them: the grill at full size, the net grown.
        run.making().dishGrill()->setLocalScale({1, 1, 1});
        net.setLocalScale({1, 1, 1});
        net.addComponent<Making_Drag>();
        run.step();
        // The drop happens while the finger is down, so the particles are looked at right after
        // the move.
        run.pressAndMove(net.position().xy(), {-3, -2});
        bool hits = run.get("hit1").get<ParticleSystem>()->isPlaying();
        EXPECT_EQ(hits, dish != 2 && dish != 5) << "dish " << dish;
        EXPECT_EQ(layerOf(net), "Default");
    }
}

TEST_F(StationStepsTest, RubbingTakesTenMovementsAndCountsThePieceOnTheEleventh) {
    openStation();
    Node& piece = fx.get("piece1");
    rubOnly(piece);
    fx.step();
    Vec2 start = at("piece1");
    fx.pointer(true, start);
    fx.step();
    // Holding still makes no progress.
    fx.step(10);
    EXPECT_EQ(alpha(*piece.child(0)), 0.0f);
    int frames = 0;
    while (piece.get<BBQDrag>() && frames < 100) {
        ++frames;
        // The pointer swings between two sides of the start, so the piece moves in every frame. 22
        // frames at one movement for every two make eleven movements.
        fx.pointer(true, start + Vec2{frames % 2 ? 0.1f : -0.1f, 0});
        fx.step();
    }
    // A movement counts every second drag frame: ten raise the coating, the eleventh ends.
    EXPECT_EQ(frames, 22);
    EXPECT_FLOAT_EQ(alpha(*piece.child(0)), 1.0f);
    EXPECT_EQ(fx.round().piecesCount, 1);
    EXPECT_TRUE(fx.logged("placement count1"));
}

TEST_F(StationStepsTest, RubbingKeepsThePieceInsideItsRectangle) {
    openStation();
    Node& piece = fx.get("piece1");
    rubOnly(piece);
    fx.step();
    Vec2 start = at("piece1");
    fx.pressAndMove(start, start + Vec2{5, 5}, 4);
    EXPECT_EQ(piece.localPosition(), (Vec3{BBQDrag::kMaxX, BBQDrag::kMaxY, 0}));
    // A movement counts only every second drag frame, so two frames let the last one be counted
    // before the coating is read.
    fx.step(2);
    float reached = alpha(*piece.child(0));
    for (int i = 1; i <= 6; ++i) {
        // The finger goes on outwards, from 5.2 to 6.2 in x, while the piece stays clamped.
        // Progress must come from the piece's movement, not the finger's.
        fx.pointer(true, start + Vec2{5.0f + 0.2f * float(i), 5.0f + 0.1f * float(i)});
        fx.step();
    }
    EXPECT_EQ(alpha(*piece.child(0)), reached) << "pinned to the edge, it does not move: no progress";
}

TEST_F(StationStepsTest, GratingShrinksTheBlockInEightyOneSteps) {
    openStation();
    Node& cheese = fx.get("cheese");
    cheese.setLocalScale({0.8f, 0.8f, 1});
    cheese.addComponent<CheeseDrag>();
    fx.step();
    Vec2 start = at("cheese");
    fx.pointer(true, start);
    fx.step();
    int progress = 0, frames = 0;
    float previous = cheese.localScale().x;
    while (cheese.get<CheeseDrag>() && frames < 400) {
        ++frames;
        // The sideways swing is far larger than the 0.2 up and down, to show that the block keeps
        // to its rail whatever the finger does.
        fx.pointer(true, start + Vec2{frames % 2 ? 3.0f : -3.0f, frames % 2 ? 0.2f : -0.2f});
        fx.step();
        // The frame that removes the controller is not counted, so 81 is the number of shrinking
        // steps seen before the end.
        if (cheese.get<CheeseDrag>() && cheese.localScale().x < previous) {
            ++progress;
            previous = cheese.localScale().x;
            EXPECT_EQ(cheese.localScale().z, 0.0f);
            EXPECT_EQ(cheese.localPosition().x, CheeseDrag::kRailX) << "it moves only up and down";
        }
    }
    EXPECT_EQ(progress, 81);
    EXPECT_EQ(cheese.get<CheeseDrag>(), nullptr);
}

TEST_F(StationStepsTest, ACountLeftByAnEarlierVisitDoesNotEndTheRubbing) {
    // Set before the scene starts, since the station has to clear it on opening. Two is the count
    // of a finished rubbing, so a leftover would end the stage with nothing rubbed.
    fx.round().piecesCount = 2;
    openStation();
    EXPECT_EQ(fx.round().piecesCount, 0);
    EXPECT_FALSE(fx.making().mixingDone());
    EXPECT_FALSE(fx.logged("mixing done"));
}

TEST_F(StationStepsTest, TheNextButtonStoresTheUnlockOfLockableDishesAndHandsOffToDecor) {
    const std::pair<int, const char*> cases[] = {{1, nullptr},      {2, nullptr},      {3, nullptr},
                                                 {4, "adShownOne"}, {5, "adShownTwo"}, {6, "adShownthree"}};
    for (auto [dish, key] : cases) {
        GameFixture run;
        ASSERT_TRUE(run.startScene("Making", dish));
        run.step();
        run.making().nextButtonDown();
        run.making().nextButtonUp();
        // Counts everything stored, so a dish without a lock must write nothing and a lockable one
        // only its own key.
        EXPECT_EQ(run.prefs.all().size(), key ? 1u : 0u) << "dish " << dish;
        if (key) {
            EXPECT_EQ(run.prefs.getInt(key), 1) << "dish " << dish;
        }
        EXPECT_EQ(run.round().SceneName, "Decor");
        EXPECT_TRUE(run.find("onionPlate")->survivesSceneLoad());
    }
}

TEST_F(StationStepsTest, HomeLeavesForTheMainMenuWithoutKeepingThePlate) {
    openStation();
    fx.making().homeBtn();
    EXPECT_EQ(fx.round().SceneName, "MainMenu");
    EXPECT_FALSE(fx.get("onionPlate").survivesSceneLoad());
    // Leaving early must not store an unlock.
    EXPECT_TRUE(fx.prefs.all().empty());
}

TEST_F(StationStepsTest, TheFireGrowsFlameByFlameThenTheNetCanBeDragged) {
    openStation(1);
    Node& fire = fx.get("fire layer");
    std::size_t flames = fire.childCount();
    // The steps that would bring the grill to full size are skipped here, so its scale is set by
    // hand.
    fx.making().dishGrill()->setLocalScale({1, 1, 1});
    fx.making().grillFire(fx.get("stick"));
    double fireStarts = fx.world().time() + 0.7;
    ASSERT_TRUE(fx.runUntil([&] { return fx.logged("break fire"); }, 5));
    EXPECT_NEAR(*fx.timeOf("break fire") - fireStarts, 0.1 * double(flames), kFrame + 1e-6);
    // The net is looked up afresh each frame and tested for null, so the wait also holds while it
    // cannot be found.
    ASSERT_TRUE(fx.runUntil([&] { return fx.find("net") && fx.find("net")->get<Making_Drag>(); }, 5));
    EXPECT_NEAR(fx.world().time() - *fx.timeOf("break fire"), 0.7 + 0.3, kFrame + 1e-6);
    EXPECT_FALSE(fx.making().slot(Making::kMatch)->activeSelf()) << "after the fire the match is put away";
    EXPECT_EQ(alpha(fx.get("fired")), 1.0f);
    fx.runFor(2.6);
    EXPECT_EQ(alpha(fire), 0.0f);
}

} // namespace
} // namespace lg
