#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Notification.h"
#include "engine/tween/Tween.h"

#include <string>

namespace lg {

class Making;

// Makes one tool of the station draggable while it is that tool's turn. It follows the
// finger and hands the tool over the moment it reaches its target, while the finger is still
// down: it removes itself and the tool's collider, plays the hit particles and calls the
// station's step handler. Released early, the tool glides back home.
class Making_Drag : public Component {
  public:
    static constexpr const char* kTypeName = "Making_Drag";
    static void describe(FieldList<Making_Drag>& f);

    enum class Tool { RawPiece, SauceBottle, Pepper, Salt, Match, Net, OnionPlate, RoastedPiece, Unknown };
    // By tag for the pieces, by name for the rest, in this order.
    static Tool identify(const Node& node);
    // The two target areas, bounds excluded.
    static bool inWorkArea(Vec2 p);
    static bool inMatchBoxArea(Vec2 p);

    Vec3 offset{};
    Vec3 pos{}; // home, restored on release
    ComponentHandle<Making> makingScripting;
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void awake() override;
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

  private:
    // Returns whether the tool arrived.
    bool tryArrive(Tool tool);
    bool arriveRawPiece();
    bool arriveMatch();
    bool arriveRoastedPiece();
    // Steps (a) to (c) of every arrival.
    void handOver(bool hitParticles);
    void pickUp(Tool tool);
    void putBack(Tool tool);

    bool held_ = false; // drag and up only follow a down this controller saw
    Tween homeGlide_;
    std::string restingLayer_ = "Default"; // a roasted piece's, put back where it lay
};

} // namespace lg
