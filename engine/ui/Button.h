#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace lg {

// A pressable on-screen button. Its hit area is the node's BoxCollider, or else its sprite.
// Press listeners fire on pointer-down, release listeners on pointer-up, click listeners on
// release over the same button (its own hit area, with nothing on top of it there). The pressed button
// becomes the input's selected object.
class Button : public Component {
  public:
    static constexpr const char* kTypeName = "Button";
    static void describe(FieldList<Button>& f);

    using Listener = std::function<void()>;
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    // Enabled, interactable, node active: can take a press now.
    bool pressable() const;
    bool isHeld() const { return held_; }

    void addClickListener(Listener l) { click_.push_back(std::move(l)); }
    void addPressListener(Listener l) { press_.push_back(std::move(l)); }
    void addReleaseListener(Listener l) { release_.push_back(std::move(l)); }

    // The current press will not end in a click (a scroll view took the gesture over); the
    // button looks released at once, its release listeners still fire on pointer-up.
    void cancelClick();

    void onPointerDown() override;
    void onPointerUp() override;
    void onDisable() override;
    bool takesPointerOnSprite() const override { return pressable(); }
    bool takesPressesNearby() const override { return pressable(); }

    // Press feedback: scale while held.
    float pressedScale = 0.92f;

  private:
    bool releasedOverThis() const;
    bool isTopmostAt(Vec2 point) const;
    void showPressed();
    void showReleased();
    void fire(const std::vector<Listener>& listeners);

    std::vector<Listener> click_, press_, release_;
    bool interactable_ = true;
    bool held_ = false;
    bool clickCancelled_ = false;
    bool pressedLookShown_ = false;
    Vec3 restScale_{1, 1, 1};
    Vec3 pressedLook_{1, 1, 1};
};

} // namespace lg
