#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lg {

class GameManager;
class Making;
class Node;
class World;

// The cooking station's 21 stages, in the order every dish runs through them, as one table
// (docs/cooking-station.md). The tool drag controller, the hints, the built-in player and the
// stubborn child all read their stage's row instead of telling the tools apart themselves.
namespace station {

// What the child does at a stage.
enum class Gesture { None, Drag, Tap, Rub, Grate, Press };

// Where a dragged item is handed over; the two rectangles exclude their edges.
enum class TargetArea { None, WorkArea, MatchBoxArea, PlateInsideItem };

// The sprite a held item lifts onto its pick-up layer: its own, or its roasted look.
enum class LiftedLook { Item, RoastedLook };

[[nodiscard]] bool inWorkArea(Vec2 p);
[[nodiscard]] bool inMatchBoxArea(Vec2 p);

// What a drag stage's steps work on: the held item, the station and the round's record.
struct DragContext {
    World& world;
    Node& item;
    Making* station; // null until the controller has found the station
    GameManager& round;
    std::string& restingLayer; // the lifted look's layer before the pick-up
};

struct Stage {
    int number = 0;
    const char* childDoes = nullptr;
    // The scene object moved, tapped or pressed (by name), or the tag of the pieces.
    const char* item = nullptr;
    bool byTag = false;
    Gesture gesture = Gesture::None;
    // Where the hint's way ends (for taps, rubbing and grating: the item itself).
    std::optional<Vec2> (*hintEnd)(World& world, const Making& station, const Node& item) = nullptr;
    // Who handles the stage, in words.
    const char* handledBy = nullptr;

    // Drag stages only, from here on.
    const char* pickUpLayer = nullptr;
    LiftedLook lifted = LiftedLook::Item;
    TargetArea target = TargetArea::None;
    // Which of the item's stages this is, told by the round's flags (null: its only one).
    bool (*isNow)(const GameManager& round) = nullptr;
    // Where the built-in player takes the item.
    Vec2 (*aim)(World& world) = nullptr;
    // The hints and looks of the pick-up, after the lifted look's layer is set.
    void (*pickedUp)(DragContext& drag) = nullptr;
    // Whether the item may be handed over now, besides lying in its target.
    bool (*canHandOver)(DragContext& drag) = nullptr;
    // Whether the arrival plays the hit particles (null: it does).
    bool (*hitParticles)(const GameManager& round) = nullptr;
    // The item's own arrival steps, after the hand-over and before the handler.
    void (*arrived)(DragContext& drag) = nullptr;
    // The station's step handler, with the item.
    void (Making::*handler)(Node& item) = nullptr;
    // The hints and looks of a release outside the target, after the item is home.
    void (*putBack)(DragContext& drag) = nullptr;
};

// All 21 stages, stage 1 first.
[[nodiscard]] std::span<const Stage> stages();
// The row of a stage number, or null.
[[nodiscard]] const Stage* stageNumbered(int number);
// The drag stage of an item that carries a tool drag controller now: the item is told by its
// tag or name (the pieces' tag first, the roasted pieces' last), the stage by the round's
// flags; null for an item the station does not know.
[[nodiscard]] const Stage* dragStageOf(const Node& item, const GameManager& round);
// The grating now: the first while the crusher has not been used, else the second.
[[nodiscard]] const Stage& gratingStage(const GameManager& round);

// Whether the dragged item lies in its stage's target.
[[nodiscard]] bool reachedTarget(const Stage& stage, const Node& item, World& world);

// What the station waits for the child to do now, and where: the public view of the stage
// the game is at, for the hints and any other way of playing.
struct StageNow {
    const Stage* stage = nullptr; // null while the station goes on by itself
    Node* item = nullptr;
    std::optional<Vec2> target; // where the item goes (for taps and presses: the item)
    std::vector<Vec2> hintPath; // world points from the item to its target; empty for taps
};
[[nodiscard]] StageNow currentStage(World& world, const Making& station);

} // namespace station
} // namespace lg
