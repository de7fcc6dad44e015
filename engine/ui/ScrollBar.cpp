/*
 * Converts between a value in 0..1 and a point on the bar's track, in both directions. Pointer
 * presses and drags go through followPointer() to setValue(), which clamps, moves the handle and
 * then tells the listeners. setValueWithoutNotify() does the same without the last step.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace lg {

void ScrollBar::describe(FieldList<ScrollBar>& f) {
    f.field("value", &ScrollBar::value_);
    f.field("handle", &ScrollBar::handle);
    f.field("length", &ScrollBar::length);
    f.field("vertical", &ScrollBar::vertical);
}

void ScrollBar::setValue(float value) {
    float old = value_;
    setValueWithoutNotify(value);
    // Compared after clamping: setting 1.5 when the value is already 1 tells no one.
    if (value_ == old) return;
    // Copied: a listener may add or remove listeners.
    auto calls = listeners_;
    for (auto& [id, call] : calls)
        call(value_);
}

void ScrollBar::setValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    placeHandle();
}

int ScrollBar::addValueListener(ValueListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void ScrollBar::removeValueListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ScrollBar::start() {
    // A described field is written straight to value_, so the clamp and the handle's first
    // placement happen here.
    setValueWithoutNotify(value_);
}

void ScrollBar::onPointerDown() {
    followPointer();
}

void ScrollBar::onPointerDrag() {
    followPointer();
}

void ScrollBar::followPointer() {
    Affine m = node().worldMatrix();
    // A zero determinant (a node scaled to nothing) has no inverse, and a zero length would divide
    // by zero below.
    if (length <= 0 || m.a * m.d - m.b * m.c == 0) return;
    Vec2 local = m.inverse().apply(world().input().pointerWorld());
    float along = vertical ? local.y : local.x;
    // The reverse of placeHandle(): with length 4, a pointer at 1 gives 1 / 4 + 0.5 = 0.75, and
    // 0.75 puts the handle back at 1.
    setValue(along / length + 0.5f);
}

void ScrollBar::placeHandle() {
    Node* handleNode = handle.get();
    if (!handleNode) return;
    float along = (value_ - 0.5f) * length;
    Vec2 onTrack = vertical ? Vec2{0, along} : Vec2{along, 0};
    Vec2 world = node().worldMatrix().apply(onTrack);
    handleNode->setPosition({world.x, world.y, handleNode->position().z});
}

} // namespace lg
