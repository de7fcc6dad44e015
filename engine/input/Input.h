#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace lg {

class World;

// The single pointer (mouse or first touch), the back key and the navigation keys, and
// dispatch of pointer events to the topmost hit target (frame step 3).
class Input {
  public:
    explicit Input(World& world);

    // Platform or test: the input of the coming frame.
    void setNextFrame(const platform::InputFrame& frame) { next_ = frame; }
    const platform::InputFrame& nextFrame() const { return next_; }
    // Frame step 1 and 3.
    void beginFrame();
    void dispatchPointer();

    bool pointerHeld() const { return current_.pointerDown; }
    bool pointerWentDown() const { return current_.pointerDown && !previousDown_; }
    bool pointerWentUp() const { return !current_.pointerDown && previousDown_; }
    Vec2 pointerScreen() const { return {current_.pointerX, current_.pointerY}; }
    Vec2 pointerWorld() const;
    // Following the finger: the offset of a grabbed thing's position from the pointer when
    // it is grabbed, and where the thing goes to keep that offset as the pointer moves.
    Vec3 grabOffset(Vec3 position) const;
    Vec2 followingGrab(Vec3 offset) const { return pointerWorld() + offset.xy(); }
    // The same, for a thing that should not shake with an unsteady finger: it stays where it
    // was grabbed until the pointer has first gone further than the drag slop from its press.
    Vec2 steadyGrab(Vec3 offset) const { return (travelled_ ? pointerWorld() : pressWorld_) + offset.xy(); }
    // How far (world units) a pointer may wander from its press and still count as held
    // still: a steady grab does not move, and a button takes the release as its click. 0: no
    // slop (a release must be over the button, a grab follows at once).
    void setDragSlop(float units) { dragSlop_ = units; }
    float dragSlop() const { return dragSlop_; }
    // The pointer has stayed within the drag slop of its press since it went down.
    bool heldStill() const { return !travelled_; }
    // Where the pointer went down for the current or last gesture.
    Vec2 pressWorld() const { return pressWorld_; }
    bool backPressed() const { return current_.backPressed; }
    // The navigation keys: held now, or gone down during this frame.
    bool keyHeld(platform::NavKey key) const { return (current_.keysHeld & platform::navKeyBit(key)) != 0; }
    bool keyPressed(platform::NavKey key) const {
        return (current_.keysPressed & platform::navKeyBit(key)) != 0;
    }
    bool anyKeyPressed() const { return current_.keysPressed != 0; }

    // How far (world units) beyond its hit area a button still takes a press (bigger touch
    // areas; HitTest::topmostAt). 0: only on it.
    void setPressReach(float units) { pressReach_ = units; }
    float pressReach() const { return pressReach_; }

    // The node of the button pressed last (the input system's selected object).
    Node* selectedObject() const { return selected_.get(); }
    void setSelectedObject(Node* node) { selected_ = NodeHandle(node); }
    // The node the current gesture went to, if any.
    Node* gestureTarget() const { return target_.get(); }
    // The game's multi-touch switch. Dispatch follows one pointer (the first touch) either
    // way, so switching it off changes nothing but what multiTouch() reports.
    void setMultiTouch(bool enabled) { multiTouch_ = enabled; }

    // A scripted finger (the built-in player). While set, it stands in for the platform's
    // pointer from the next frame on, and goes through the same dispatch as a real one.
    struct ScriptedPointer {
        bool down = false;
        Vec2 screen{};
    };
    void setScriptedPointer(std::optional<ScriptedPointer> pointer) { scripted_ = pointer; }
    bool scripted() const { return scripted_.has_value(); }
    // A scripted back key press, reported in the coming frame as the platform's would be.
    void pressScriptedBack() { scriptedBack_ = true; }
    // Scripted navigation keys (the built-in player by switch): while set, the keys held
    // stand in for the platform's from the next frame on; a key goes down when it first
    // appears among them.
    void setScriptedKeys(std::optional<std::uint8_t> held) { scriptedKeys_ = held; }
    bool multiTouch() const { return multiTouch_; }

    // The screen as one big switch: while set, a real press that `takes` (asked with the
    // world point where it went down) holds the Choose key from its press until it lifts and
    // is never dispatched; a press it turns down goes to the game as usual. A scripted
    // finger is never taken. Null: every press is the pointer's again (one taken already
    // stays the key until it lifts).
    using PressFilter = std::function<bool(Vec2 world)>;
    void setPressAsChoose(PressFilter takes) { pressAsChoose_ = std::move(takes); }
    bool pressAsChoose() const { return static_cast<bool>(pressAsChoose_); }

  private:
    void beginGesture();
    void endGesture();
    void noteTravel();
    // The platform's pointer held as the Choose key, where the filter took its press.
    bool takePressAsChoose();
    void sendToTarget(void (Component::*event)());
    // The target is still there for this gesture: alive, active and, when it was hit
    // through a collider, that collider is still on it and enabled.
    bool gestureStillHeld() const;

    World& world_;
    platform::InputFrame next_{};
    platform::InputFrame current_{};
    bool previousDown_ = false;
    NodeHandle selected_;
    NodeHandle target_;
    ComponentId targetCollider_ = 0;
    bool multiTouch_ = true;
    float dragSlop_ = 0;
    float pressReach_ = 0;
    Vec2 pressWorld_{};
    bool travelled_ = false;
    std::optional<ScriptedPointer> scripted_;
    bool scriptedBack_ = false;
    std::optional<std::uint8_t> scriptedKeys_;
    PressFilter pressAsChoose_;
    bool platformDownBefore_ = false;
    bool pressTaken_ = false;
};

} // namespace lg
