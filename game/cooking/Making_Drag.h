#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Notification.h"
#include "game/cooking/StationStages.h"

#include <string>

namespace lg {

class Making;

// Makes one tool of the station draggable while it is that tool's turn. It follows the
// finger and hands the tool over the moment it reaches its target, while the finger is still
// down: it removes itself and the tool's collider, plays the hit particles and calls the
// station's step handler. What it does at each stage is that stage's row of station::stages().
// Released early, the tool is back home at once.
class Making_Drag : public Component {
  public:
    static constexpr const char* kTypeName = "Making_Drag";
    static void describe(FieldList<Making_Drag>& f);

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
    // The row of the stage the tool is at now (null for a tool the station does not know).
    const station::Stage* stageNow();
    station::DragContext context();
    // Returns whether the tool arrived.
    bool tryArrive(const station::Stage& stage);
    // Steps (a) to (c) of every arrival.
    void handOver(bool hitParticles);
    void pickUp(const station::Stage& stage);
    void putBack(const station::Stage& stage);
    Node* liftedLook(const station::Stage& stage);

    bool held_ = false;                    // drag and up only follow a down this controller saw
    std::string restingLayer_ = "Default"; // the lifted look's, put back where it lay
};

} // namespace lg
