#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/HitTest.h"
#include "engine/input/Input.h"

namespace lg {

void Button::describe(FieldList<Button>& f) {
    f.field("interactable", &Button::interactable_);
    f.field("pressedScale", &Button::pressedScale);
}

bool Button::pressable() const {
    return interactable_ && isActiveAndEnabled();
}

void Button::onPointerDown() {
    if (!pressable()) return;
    held_ = true;
    clickCancelled_ = false;
    showPressed();
    world().input().setSelectedObject(&node());
    fire(press_);
}

void Button::onPointerUp() {
    if (!held_) return;
    held_ = false;
    showReleased();
    fire(release_);
    if (!clickCancelled_ && pressable() && releasedOverThis()) fire(click_);
}

// Over what the player sees there: a panel that has come up over the button takes the release.
// A finger that slipped off but stayed within the drag slop of its press still clicks.
bool Button::releasedOverThis() const {
    const Input& input = world().input();
    if (isTopmostAt(input.pointerWorld())) return true;
    return input.dragSlop() > 0 && input.heldStill() && isTopmostAt(input.pressWorld());
}

bool Button::isTopmostAt(Vec2 point) const {
    Node* top = HitTest::topmostAt(world(), point).node;
    return top && (top == &node() || node().isAncestorOf(*top));
}

void Button::cancelClick() {
    if (!held_) return;
    clickCancelled_ = true;
    showReleased();
}

void Button::onDisable() {
    held_ = false;
    showReleased();
}

void Button::showPressed() {
    restScale_ = node().localScale();
    pressedLook_ = restScale_ * pressedScale;
    node().setLocalScale(pressedLook_);
    pressedLookShown_ = true;
}

// Only undoes our own scaling: when a tween or script has set the scale meanwhile, theirs wins.
void Button::showReleased() {
    if (!pressedLookShown_) return;
    pressedLookShown_ = false;
    if (node().localScale() == pressedLook_) node().setLocalScale(restScale_);
}

// Copies first: a listener may add listeners to this very button.
void Button::fire(const std::vector<Listener>& listeners) {
    std::vector<Listener> calls = listeners;
    for (const Listener& call : calls)
        call();
}

} // namespace lg
